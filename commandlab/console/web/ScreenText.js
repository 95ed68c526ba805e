// The cell screen as text for screen readers (and for tests): 25 rows kept in the page,
// visually hidden, in reading order, and the row of the question being asked announced
// politely whenever the program waits for a key.

class ScreenText {
    constructor(rowsElement, announceElement, glyphs) {
        this.glyphs = glyphs;
        this.announceElement = announceElement;
        this.rows = [];
        for (let row = 0; row < kRows; ++row) {
            const element = document.createElement('div');
            rowsElement.appendChild(element);
            this.rows.push(element);
        }
        this.changedRows = new Set();
        this.announced = '';
    }

    update(cells) {
        for (let row = 0; row < kRows; ++row) {
            let text = '';
            for (let column = 0; column < kColumns; ++column) {
                text += this.glyphs[cells[(row * kColumns + column) * 2]];
            }
            if (this.rows[row].textContent !== text) {
                this.rows[row].textContent = text;
                this.changedRows.add(row);
            }
        }
        this.cells = cells;
    }

    // The question's row is the one holding the blinking caret, or else the topmost row
    // that changed since the last key.
    announceQuestion() {
        let row = -1;
        for (let cell = 0; this.cells && cell < kColumns * kRows; ++cell) {
            if (this.cells[cell * 2 + 1] & 0x80) {
                row = Math.floor(cell / kColumns);
                break;
            }
        }
        if (row < 0 && this.changedRows.size > 0) {
            row = Math.min(...this.changedRows);
        }
        this.changedRows.clear();
        const text = row < 0 ? '' : this.rows[row].textContent.replace(/[\s\u00A0]+/g, ' ').trim();
        if (text !== '' && text !== this.announced) {
            this.announced = text;
            this.announceElement.textContent = text;
        }
    }
}
