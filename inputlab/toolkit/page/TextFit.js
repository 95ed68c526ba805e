// Texts are measured in the browser with the font they really get; one that does not fit the
// space its design gives it is drawn smaller, just enough to fit.
// A fitted text keeps this much clear of its limit: rendering may place glyphs a fraction of a
// pixel off their measured advance.
const kFitClearance = 1;

class TextFit {
    constructor(fontFamily) {
        this.measurer = document.createElement('span');
        this.measurer.className = 'text-measure';
        this.measurer.style.fontFamily = fontFamily;
        this.measurer.setAttribute('aria-hidden', 'true');
        document.body.append(this.measurer);
        this.widths = new Map();
    }

    // The width of the widest line of `text` at `pixels`.
    width(text, pixels, bold) {
        const key = `${bold ? 'b' : 'n'}${pixels}|${text}`;
        let width = this.widths.get(key);
        if (width === undefined) {
            this.measurer.style.fontSize = `${pixels}px`;
            this.measurer.style.fontWeight = bold ? 'bold' : 'normal';
            this.measurer.textContent = text;
            width = this.measurer.getBoundingClientRect().width;
            this.widths.set(key, width);
        }
        return width;
    }

    // The font size at which `text` fits `limit` pixels: the designed one where it fits, else
    // the largest smaller one that does.
    size(text, designed, limit, bold = false) {
        const space = limit - kFitClearance;
        const natural = this.width(text, designed, bold);
        if (natural <= space || space <= 0) {
            return designed;
        }
        let pixels = Math.floor(designed * space / natural * 10) / 10;
        while (pixels > 1 && this.width(text, pixels, bold) > space) {
            pixels = Math.round((pixels - 0.1) * 10) / 10;
        }
        return pixels;
    }
}
