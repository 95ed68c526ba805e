// The 80x25 cell screen on a canvas: PC colours, blink at the PC's rate, and only the
// cells that changed redrawn. The canvas is sized in whole device pixels per cell so
// that it stays sharp at any zoom; lines, shades and blocks are drawn as shapes so that
// they join at any size, other characters come from a monospace font every system has.

const kColumns = 80;
const kRows = 25;
// The PC text mode's 9x16 cell.
const kCellAspect = 16 / 9;
// The cell's width in CSS pixels where the page has room: twice the PC's, so that the screen
// reads well at 100 % and grows with the browser's zoom until it fills the page.
const kRoomyCellWidth = 18;
// Each blink phase lasts 16 frames of a 70 Hz VGA screen.
const kBlinkPhaseMs = 16000 / 70;
const kFont = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, "Courier New", monospace';
const kPcColours = [
    '#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
    '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF',
];

// Box-drawing glyphs as the weight of their arm towards each side: 0 none, 1 single line,
// 2 double line; order up, right, down, left.
const kBoxArms = {
    '│': [1, 0, 1, 0], '─': [0, 1, 0, 1], '┼': [1, 1, 1, 1],
    '┌': [0, 1, 1, 0], '┐': [0, 0, 1, 1], '└': [1, 1, 0, 0], '┘': [1, 0, 0, 1],
    '├': [1, 1, 1, 0], '┤': [1, 0, 1, 1], '┬': [0, 1, 1, 1], '┴': [1, 1, 0, 1],
    '║': [2, 0, 2, 0], '═': [0, 2, 0, 2], '╬': [2, 2, 2, 2],
    '╔': [0, 2, 2, 0], '╗': [0, 0, 2, 2], '╚': [2, 2, 0, 0], '╝': [2, 0, 0, 2],
    '╠': [2, 2, 2, 0], '╣': [2, 0, 2, 2], '╦': [0, 2, 2, 2], '╩': [2, 2, 0, 2],
    '╒': [0, 2, 1, 0], '╓': [0, 1, 2, 0], '╕': [0, 0, 1, 2], '╖': [0, 0, 2, 1],
    '╘': [1, 2, 0, 0], '╙': [2, 1, 0, 0], '╛': [1, 0, 0, 2], '╜': [2, 0, 0, 1],
    '╞': [1, 2, 1, 0], '╟': [2, 1, 2, 0], '╡': [1, 0, 1, 2], '╢': [2, 0, 2, 1],
    '╤': [0, 2, 1, 2], '╥': [0, 1, 2, 1], '╧': [1, 2, 0, 2], '╨': [2, 1, 0, 1],
    '╪': [1, 2, 1, 2], '╫': [2, 1, 2, 1],
};

// Blocks as the part of the cell they fill: left, top, right, bottom in cell fractions.
const kBlocks = {
    '█': [0, 0, 1, 1], '▄': [0, 0.5, 1, 1], '▀': [0, 0, 1, 0.5],
    '▌': [0, 0, 0.5, 1], '▐': [0.5, 0, 1, 1], '■': [0.125, 0.25, 0.875, 0.6875],
};

// Shades as the density of their dot pattern, as the PC font drew them.
const kShades = {'░': 1, '▒': 2, '▓': 3};

class CellCanvas {
    // `glyphs`: the character shown for each of the 256 codes.
    constructor(canvas, glyphs) {
        this.canvas = canvas;
        this.context = canvas.getContext('2d', {alpha: false});
        this.glyphs = glyphs;
        this.shown = new Uint8Array(kColumns * kRows * 2);
        this.drawn = false;
        this.blinkVisible = true;
        this.blinkTimer = 0;
        this.blinkingCells = 0;
        this.cellWidth = 0;
        this.cellHeight = 0;
        this.font = '';
        this.glyphWidening = 1;
        this.shadePatterns = new Map();
    }

    // Sizes the canvas to the largest whole cell, up to the roomy one, that fits `width` x
    // `height` CSS pixels and draws every cell again.
    fit(width, height) {
        const ratio = window.devicePixelRatio || 1;
        const byWidth = Math.floor((width * ratio) / kColumns);
        const byHeight = Math.floor((height * ratio) / kRows / kCellAspect);
        const roomy = Math.round(kRoomyCellWidth * ratio);
        this.cellWidth = Math.max(4, Math.min(byWidth, byHeight, roomy));
        this.cellHeight = Math.round(this.cellWidth * kCellAspect);
        this.shadePatterns = new Map();
        this.canvas.width = this.cellWidth * kColumns;
        this.canvas.height = this.cellHeight * kRows;
        this.canvas.style.width = `${this.canvas.width / ratio}px`;
        this.canvas.style.height = `${this.canvas.height / ratio}px`;
        // The PC font fills its cell; a system font's glyphs are narrower, so they are
        // widened to about the same share of the cell.
        this.font = `${Math.round(this.cellHeight * 0.8)}px ${kFont}`;
        this.context.font = this.font;
        const natural = this.context.measureText('Ж').width;
        this.glyphWidening = natural > 0 ? Math.min(1.4, Math.max(1, (this.cellWidth * 0.85) / natural)) : 1;
        if (this.drawn) {
            this.drawCells(() => true);
        }
    }

    // Draws the cells of `cells` (4000 bytes, character and attribute per cell) that
    // differ from what is shown.
    paint(cells) {
        const shown = this.shown;
        const first = !this.drawn;
        this.drawn = true;
        let blinking = 0;
        for (let i = 0; i < cells.length; i += 2) {
            if (cells[i + 1] & 0x80) {
                ++blinking;
            }
            if (first || shown[i] !== cells[i] || shown[i + 1] !== cells[i + 1]) {
                shown[i] = cells[i];
                shown[i + 1] = cells[i + 1];
                this.drawCell(i >> 1);
            }
        }
        this.blinkingCells = blinking;
        this.keepBlinking();
    }

    keepBlinking() {
        if (this.blinkingCells > 0 && this.blinkTimer === 0) {
            this.blinkTimer = setInterval(() => this.toggleBlink(), kBlinkPhaseMs);
        } else if (this.blinkingCells === 0 && this.blinkTimer !== 0) {
            clearInterval(this.blinkTimer);
            this.blinkTimer = 0;
            this.blinkVisible = true;
        }
    }

    toggleBlink() {
        this.blinkVisible = !this.blinkVisible;
        this.drawCells((attribute) => (attribute & 0x80) !== 0);
    }

    drawCells(wanted) {
        for (let cell = 0; cell < kColumns * kRows; ++cell) {
            if (wanted(this.shown[cell * 2 + 1])) {
                this.drawCell(cell);
            }
        }
    }

    drawCell(cell) {
        const code = this.shown[cell * 2];
        const attribute = this.shown[cell * 2 + 1];
        const w = this.cellWidth;
        const h = this.cellHeight;
        const x = (cell % kColumns) * w;
        const y = Math.floor(cell / kColumns) * h;
        const context = this.context;
        context.fillStyle = kPcColours[(attribute >> 4) & 7];
        context.fillRect(x, y, w, h);
        if ((attribute & 0x80) && !this.blinkVisible) {
            return;
        }
        context.fillStyle = kPcColours[attribute & 15];
        const glyph = this.glyphs[code];
        if (glyph in kBoxArms) {
            this.drawBox(x, y, kBoxArms[glyph]);
        } else if (glyph in kBlocks) {
            const [left, top, right, bottom] = kBlocks[glyph];
            const x1 = x + Math.round(left * w);
            const y1 = y + Math.round(top * h);
            context.fillRect(x1, y1, x + Math.round(right * w) - x1, y + Math.round(bottom * h) - y1);
        } else if (glyph in kShades) {
            this.drawShade(x, y, kShades[glyph]);
        } else if (glyph === '♥') {
            this.drawHeart(x, y);
        } else if (glyph !== ' ' && glyph !== '\u00A0') {
            context.font = this.font;
            context.textAlign = 'center';
            context.textBaseline = 'middle';
            context.setTransform(this.glyphWidening, 0, 0, 1, x + w / 2, y + h * 0.54);
            context.fillText(glyph, 0, 0, w / this.glyphWidening);
            context.setTransform(1, 0, 0, 1, 0, 0);
        }
    }

    // Each arm runs from the edge to the centre; a double arm is two lines `gap` either
    // side of the centre line, each ending where it meets the arm across it.
    drawBox(x, y, arms) {
        const w = this.cellWidth;
        const h = this.cellHeight;
        const t = Math.max(1, Math.round(w / 8));
        const gap = Math.max(t + 1, Math.round(w / 5));
        const cx = x + Math.floor((w - t) / 2);
        const cy = y + Math.floor((h - t) / 2);
        const context = this.context;
        const hLine = (x1, x2, yy) => context.fillRect(Math.min(x1, x2), yy, Math.abs(x2 - x1) + t, t);
        const vLine = (y1, y2, xx) => context.fillRect(xx, Math.min(y1, y2), t, Math.abs(y2 - y1) + t);
        // Indexed rather than destructured: Emscripten's optimiser drops the latter here.
        const up = arms[0];
        const right = arms[1];
        const down = arms[2];
        const left = arms[3];
        const across = Math.max(up, down);
        const along = Math.max(left, right);
        // Where a line of an arm stops at the centre: at the near line of a double arm
        // across it, at the centre otherwise, or at the far side when there is none on
        // its own side (the outer line of a corner).
        const stop = (sideArm, otherArm, sign) =>
            sideArm === 2 ? sign * gap : sideArm === 1 || otherArm === 0 ? 0 : -sign * gap;
        const horizontal = (weight, edge, sign) => {
            if (weight === 1) {
                hLine(edge, cx + (across === 2 ? sign * gap : 0), cy);
            } else if (weight === 2) {
                hLine(edge, cx + stop(up, down, sign), cy - gap);
                hLine(edge, cx + stop(down, up, sign), cy + gap);
            }
        };
        const vertical = (weight, edge, sign) => {
            if (weight === 1) {
                vLine(edge, cy + (along === 2 ? sign * gap : 0), cx);
            } else if (weight === 2) {
                vLine(edge, cy + stop(left, right, sign), cx - gap);
                vLine(edge, cy + stop(right, left, sign), cx + gap);
            }
        };
        horizontal(right, x + w - t, 1);
        horizontal(left, x, -1);
        vertical(down, y + h - t, 1);
        vertical(up, y, -1);
    }

    // Dots on a grid of `unit` pixels: 1 in 4 for light, 2 in 4 for medium, 3 in 4 for
    // dark, alternate rows shifted as in the PC font. The dots are a pattern fixed to the
    // canvas, made once per colour and density, so that a screen of shade is one fill
    // per cell and neighbouring cells continue each other's dots.
    drawShade(x, y, density) {
        const key = `${density} ${this.context.fillStyle}`;
        if (!this.shadePatterns.has(key)) {
            const unit = Math.max(1, Math.round(this.cellWidth / 8));
            const tile = document.createElement('canvas');
            tile.width = 4 * unit;
            tile.height = 2 * unit;
            const context = tile.getContext('2d');
            context.fillStyle = this.context.fillStyle;
            for (let row = 0; row < 2; ++row) {
                for (let column = 0; column < 4; ++column) {
                    const phase = (column + row * 2) % 4;
                    const lit = density === 2 ? (column + row) % 2 === 0 : density === 1 ? phase === 0 : phase !== 2;
                    if (lit) {
                        context.fillRect(column * unit, row * unit, unit, unit);
                    }
                }
            }
            this.shadePatterns.set(key, this.context.createPattern(tile, 'repeat'));
        }
        this.context.fillStyle = this.shadePatterns.get(key);
        this.context.fillRect(x, y, this.cellWidth, this.cellHeight);
    }

    drawHeart(x, y) {
        const w = this.cellWidth;
        const h = this.cellHeight;
        const r = w * 0.22;
        const top = y + h * 0.36;
        const context = this.context;
        context.beginPath();
        context.moveTo(x + w / 2, y + h * 0.72);
        context.lineTo(x + w / 2 - 2 * r, top + r * 0.3);
        context.arc(x + w / 2 - r, top, r, Math.PI * 0.85, 0, false);
        context.arc(x + w / 2 + r, top, r, Math.PI, Math.PI * 0.15, false);
        context.closePath();
        context.fill();
    }
}
