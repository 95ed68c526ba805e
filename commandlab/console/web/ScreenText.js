// The cell screen as text: 25 rows kept in the page, visually hidden (for tests, and hidden
// from screen readers too, as they hold the drawing characters), and whenever the program
// waits for a key after the screen changed, what changed announced politely in words: the
// question being asked with the caption on its frame's border and what has been typed, the
// answer a yes/no chooser has chosen, and any other text that came or went (banners, messages,
// the verdict). In an array of bits the caret moves along, each move says the element and its
// value («элемент 5 из 10: 1»); the whole array is said when its edit opens. Practice's
// explanation, the frame captioned «ПОДСКАЗКА», is said whole, in place of everything else that
// changed.

// Characters that only draw: lines, blocks, shades, squares, the caret's heart.
const kDrawing = /[\u2500-\u25FF\u2665\u00A0]/g;
const kVerticalLines = '│║';
const kTopCorners = '┌╔╓╒';
const kBottomCorners = '└╚╙╘';

// The words of a text: its drawing gone, and with it the frame's close box "[■]".
function words(text) {
    return text.replace(kDrawing, ' ').replace(/\[\s*\]/g, ' ').replace(/\s+/g, ' ').trim();
}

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
        this.cells = null;
        // The screen as it was announced last, to tell what changed since.
        this.announcedCells = new Uint8Array(kColumns * kRows * 2);
        this.announcements = 0;
        // The array of bits the caret was in when the screen was last announced.
        this.announcedArray = null;
    }

    update(cells) {
        for (let row = 0; row < kRows; ++row) {
            const text = this.rowText(row, 0, kColumns - 1, cells);
            if (this.rows[row].textContent !== text) {
                this.rows[row].textContent = text;
            }
        }
        this.cells = cells;
    }

    rowText(row, from, to, cells = this.cells) {
        let text = '';
        for (let column = from; column <= to; ++column) {
            text += this.glyphs[cells[(row * kColumns + column) * 2]];
        }
        return text;
    }

    glyph(row, column) {
        return this.glyphs[this.cells[(row * kColumns + column) * 2]];
    }

    attribute(row, column) {
        return this.cells[(row * kColumns + column) * 2 + 1];
    }

    // Called whenever the program waits for a key.
    announce() {
        if (!this.cells) {
            return;
        }
        const changed = this.changedRows();
        if (changed.length === 0) {
            return;
        }
        this.announcedCells.set(this.cells);
        const note = this.note();
        if (note) {
            this.say(note);
            return;
        }
        const caret = this.caret();
        const chooser = this.chooser();
        const focus = caret ?? chooser;
        const frame = focus ? this.frameAround(focus.row, focus.column) : null;
        const array = caret ? this.bitArray(caret) : null;
        const sameArray = array && this.announcedArray && array.row === this.announcedArray.row
            && array.first === this.announcedArray.first;
        this.announcedArray = array;
        const parts = [];
        for (const row of changed) {
            if (!frame || row < frame.top || row > frame.bottom) {
                parts.push(words(this.rowText(row, 0, kColumns - 1)));
            }
        }
        if (frame && !sameArray) {
            parts.push(this.frameWords(frame, focus.row));
        }
        if (array) {
            parts.push(`элемент ${array.index} из ${array.count}: ${array.value}`);
        }
        if (chooser) {
            parts.push(`выбрано: ${chooser.chosen}`);
        }
        const text = parts.filter((part) => part !== '').join('. ');
        if (text !== '') {
            this.say(text);
        }
    }

    changedRows() {
        const rows = [];
        for (let row = 0; row < kRows; ++row) {
            for (let i = row * kColumns * 2; i < (row + 1) * kColumns * 2; ++i) {
                if (this.cells[i] !== this.announcedCells[i]) {
                    rows.push(row);
                    break;
                }
            }
        }
        return rows;
    }

    // A new element each time, so that the same words said again are said again.
    say(text) {
        const line = document.createElement('p');
        line.textContent = text;
        this.announceElement.replaceChildren(line);
        this.announceElement.dataset.count = String(++this.announcements);
    }

    // The caret blinks where the answer is typed.
    caret() {
        for (let cell = 0; cell < kColumns * kRows; ++cell) {
            if (this.cells[cell * 2 + 1] & 0x80) {
                return {row: Math.floor(cell / kColumns), column: cell % kColumns};
            }
        }
        return null;
    }

    // The words of the explanation's frame, after "Подсказка:"; null when none is shown.
    note() {
        for (let row = 1; row < kRows - 1; ++row) {
            const column = this.rowText(row, 0, kColumns - 1).indexOf(' ПОДСКАЗКА ');
            if (column < 0 || !kTopCorners.includes(this.glyph(row, this.frameLeft(row + 1, column)))) {
                continue;
            }
            const frame = this.frameAround(row + 1, column + 1);
            const lines = [];
            for (let inner = frame.top + 1; inner < frame.bottom; ++inner) {
                lines.push(words(this.rowText(inner, frame.left + 1, frame.right - 1)));
            }
            // A line may go on from the one above: the rows are read as one text.
            return `Подсказка: ${lines.filter((line) => line !== '').join(' ')}`;
        }
        return null;
    }

    // The column of the frame's left border on `row`, left of `column`.
    frameLeft(row, column) {
        let left = column;
        while (left > 0 && !kVerticalLines.includes(this.glyph(row, left))) {
            --left;
        }
        return left;
    }

    // The array of bits "0 1 1 0 ..." (one column apart) whose element the caret is on, if it is
    // on one: its row, first column, length, and the element's place and value.
    bitArray(caret) {
        const row = caret.row;
        const column = caret.column;
        const isBit = (at) => at >= 0 && at < kColumns && /[01]/.test(this.glyph(row, at));
        const apart = (at) => !/[0-9]/.test(this.glyph(row, at));
        if (!isBit(column)) {
            return null;
        }
        let first = column;
        while (isBit(first - 2) && apart(first - 1)) {
            first -= 2;
        }
        let last = column;
        while (isBit(last + 2) && apart(last + 1)) {
            last += 2;
        }
        const count = (last - first) / 2 + 1;
        if (count < 2) {
            return null;
        }
        return {row: row, first: first, count: count, index: (column - first) / 2 + 1,
                value: this.glyph(row, column)};
    }

    // A row of two or more choices "< ... >", the chosen one set off from the row by its
    // background.
    chooser() {
        for (let row = 0; row < kRows; ++row) {
            const text = this.rowText(row, 0, kColumns - 1);
            const choices = [...text.matchAll(/<([^<>]+)>/g)];
            if (choices.length < 2) {
                continue;
            }
            const background = (column) => (this.attribute(row, column) >> 4) & 7;
            const chosen = choices.find((choice) => choice.index > 0
                && background(choice.index) !== background(choice.index - 1));
            if (chosen) {
                return {row, column: chosen.index, chosen: words(chosen[1])};
            }
        }
        return null;
    }

    // The frame whose inside holds (row, column): its border's rows and columns.
    frameAround(row, column) {
        let left = column;
        while (left >= 0 && !kVerticalLines.includes(this.glyph(row, left))) {
            --left;
        }
        let right = column;
        while (right < kColumns && !kVerticalLines.includes(this.glyph(row, right))) {
            ++right;
        }
        if (left < 0 || right >= kColumns) {
            return {top: row, bottom: row, left: -1, right: kColumns};
        }
        let top = row;
        while (top > 0 && !kTopCorners.includes(this.glyph(top, left))) {
            --top;
        }
        let bottom = row;
        while (bottom < kRows - 1 && !kBottomCorners.includes(this.glyph(bottom, left))) {
            ++bottom;
        }
        return {top, bottom, left, right};
    }

    // The caption on the frame's top border, its inside down to the focus row, and what its
    // bottom border says (the range of the answer).
    frameWords(frame, lastRow) {
        const rows = [];
        for (let row = frame.top; row <= lastRow; ++row) {
            rows.push(row);
        }
        if (frame.bottom > lastRow) {
            rows.push(frame.bottom);
        }
        return rows.map((row) => words(this.rowText(row, frame.left + 1, frame.right - 1)))
            .filter((line) => line !== '').join('. ');
    }
}
