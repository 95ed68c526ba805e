// The window of the program as elements of the page, placed and sized as designed inside a
// framed window with its caption, and in the page in the order the eye reads them (top to
// bottom, left to right along a row), which is the order a screen reader reads; the Tab order
// is the designed one, kept by the window's own Tab handling (a positive tabindex would put the
// window's controls before everything else of the page and reorder them for assistive tools). The whole desktop (window and boxes) is scaled down evenly where the
// browser's window is smaller, never up, and never below the scale at which its smallest text
// is still kSmallestText CSS pixels: below that the page scrolls. Button presses queue until
// the program asks for the next one; the second click of a double click presses nothing, nor
// does a held key's repeat. A press, or what is typed in an edit, is a step of the attempt,
// told to the page as the event "attempt-step". Whenever the program waits, the texts that changed are announced politely.
// Until the window is shown (its opening boxes, the question before it) a box stands alone, at its
// designed size in the middle of the area. The page makes the window (PageWindow.of) and may show
// the program's first box before the program has come (drawFirstScreen below); the program takes
// both over.
const kWindowFont = '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, Arial, "Liberation Sans", '
    + '"DejaVu Sans", sans-serif';
// Room that a button's frame and a group box's caption margins take from their texts.
const kButtonInset = 6;
const kGroupCaptionInset = 16;
const kLineHeight = 1.2;
// The frame's border and caption bar around the client area (see PageWindow.css).
const kFrameBorder = 1;
const kCaptionHeight = 26;
const kSmallestText = 9;

class PageWindow {
    constructor(area) {
        this.area = area;
        this.stage = document.createElement('div');
        this.stage.className = 'window-stage';
        this.desktop = document.createElement('div');
        this.desktop.className = 'window-desktop';
        this.stage.append(this.desktop);
        area.prepend(this.stage);
        this.fit = new TextFit(kWindowFont);
        this.boxes = new PageBoxes(this.desktop, kWindowFont);
        this.elements = [null];
        this.form = null;
        this.tabOrder = [];
        this.dirty = new Set();
        this.unbuiltGrids = new Set();
        this.presses = [];
        this.waiting = null;
        this.smallestPixels = Infinity;
        this.lastPress = -Infinity;
        // Labels whose text changed, or that came into view, since the program last waited.
        this.news = new Set();
        this.announcer = document.createElement('div');
        this.announcer.className = 'visually-hidden';
        this.announcer.setAttribute('aria-live', 'polite');
        area.append(this.announcer);
        const rescale = () => this.rescale();
        new ResizeObserver(rescale).observe(area);
        window.addEventListener('resize', rescale);
        // A held Enter or Space presses once: its repeats would press the focused button again,
        // or the one the focus goes on to when the box it closed is gone. Space still repeats
        // in an edit.
        window.addEventListener('keydown', (event) => {
            const pressing = event.key === 'Enter' || (event.key === ' ' && event.target.tagName !== 'INPUT');
            if (event.repeat && pressing) {
                event.preventDefault();
                event.stopImmediatePropagation();
            }
        }, true);
        this.rescale();
    }

    // The window of `area`: the one the page made before the program came, or a new one.
    static of(area) {
        area.pageWindow ??= new PageWindow(area);
        return area.pageWindow;
    }

    // The element record `id` as the program made it.
    // `options` of a grid: {sunken, fixedColumns}.
    create(kind, parentId, name, bounds, pixels, caption, options) {
        const parent = this.elements[parentId] ?? null;
        const record = {id: this.elements.length, kind, parent, bounds: Object.assign({}, bounds), pixels,
                        visible: true, children: []};
        this.elements.push(record);
        this.noteFont(pixels);
        const maker = {form: this.makeForm, label: this.makeLabel, edit: this.makeEdit,
                       button: this.makeButton, group: this.makeGroup, grid: this.makeGrid}[kind];
        maker.call(this, record, name, caption, options);
        if (parent) {
            record.node.id = name;
            parent.children.push(record);
            const following = parent.children.find((other) => other !== record && readsBefore(record, other));
            parent.content.insertBefore(record.node, following ? following.node : null);
            this.place(record);
        }
        return record.id;
    }

    makeForm(record, name, caption) {
        const frame = document.createElement('div');
        frame.className = 'form-window';
        const bar = document.createElement('div');
        bar.className = 'form-caption';
        const title = document.createElement('span');
        title.textContent = caption;
        const closeBox = document.createElement('button');
        closeBox.type = 'button';
        closeBox.className = 'form-close';
        closeBox.tabIndex = -1;
        closeBox.setAttribute('aria-label', 'Закрыть');
        closeBox.addEventListener('click', () => this.press(record.id));
        bar.append(title, closeBox);
        const client = document.createElement('div');
        client.className = 'form-client';
        client.id = name;
        client.style.width = `${record.bounds.width}px`;
        client.style.height = `${record.bounds.height}px`;
        client.style.fontFamily = kWindowFont;
        client.style.fontSize = `${record.pixels}px`;
        client.addEventListener('keydown', (event) => this.tab(event, record));
        frame.setAttribute('role', 'region');
        frame.setAttribute('aria-label', caption);
        frame.append(bar, client);
        // Under a box the page may have shown already.
        this.desktop.prepend(frame);
        record.node = frame;
        record.content = client;
        this.form = record;
        this.boxes.window = frame;
        frame.inert = this.boxes.showing;
        this.size = {width: record.bounds.width + 2 * kFrameBorder,
                     height: record.bounds.height + kCaptionHeight + 2 * kFrameBorder};
        this.rescale();
    }

    makeLabel(record) {
        record.node = document.createElement('label');
        record.node.className = 'ctl ctl-label';
        record.node.style.lineHeight = String(kLineHeight);
        record.text = '';
    }

    makeEdit(record) {
        record.node = document.createElement('input');
        record.node.type = 'text';
        record.node.className = 'ctl ctl-edit';
        record.node.autocomplete = 'off';
        record.node.spellcheck = false;
        // What is typed is part of an answer.
        record.node.addEventListener('input', () => document.dispatchEvent(new CustomEvent('attempt-step')));
    }

    makeButton(record, name, caption) {
        record.node = document.createElement('button');
        record.node.type = 'button';
        record.node.className = 'ctl ctl-button';
        record.node.textContent = caption;
        record.node.addEventListener('click', (event) => {
            // The second click of a double click has a count above 1; a key's click has none.
            if (event.detail < 2 || event.timeStamp - this.lastPress >= kDoublePressMs) {
                this.lastPress = event.timeStamp;
                this.press(record.id);
            }
        });
        record.node.style.fontSize = `${this.fittedFont(caption, record.pixels,
                                                        record.bounds.width - kButtonInset)}px`;
    }

    makeGroup(record, name, caption) {
        record.node = document.createElement('div');
        record.node.className = 'ctl ctl-group';
        record.node.setAttribute('role', 'group');
        const title = document.createElement('span');
        title.className = 'ctl-group-caption';
        title.id = `${name}-caption`;
        title.textContent = caption;
        title.style.fontSize = `${this.fittedFont(caption, record.pixels,
                                                  record.bounds.width - kGroupCaptionInset)}px`;
        record.node.setAttribute('aria-labelledby', title.id);
        record.node.append(title);
        record.content = record.node;
    }

    // A table that takes no input (a plain table, which no one edits: aria-readonly belongs to
    // grids that can be); its first `fixedColumns` columns are row headings.
    makeGrid(record, name, caption, {sunken, fixedColumns}) {
        record.node = document.createElement('div');
        record.node.className = `ctl ctl-grid ${sunken ? 'sunken' : 'flat'}`;
        record.table = document.createElement('table');
        record.node.append(record.table);
        record.fixedColumns = fixedColumns;
        record.shape = {rows: 0, columns: 0, rowHeight: 0, columnWidth: 0};
        record.texts = [];
        record.cells = [];
    }

    place(record) {
        const style = record.node.style;
        style.left = `${record.bounds.left}px`;
        style.top = `${record.bounds.top}px`;
        style.fontSize = style.fontSize || `${record.pixels}px`;
        if (record.kind !== 'label') {
            style.width = `${record.bounds.width}px`;
            style.height = `${record.bounds.height}px`;
        }
    }

    changed(record) {
        if (record.parent) {
            this.dirty.add(record.parent);
        }
        if (record.children.length) {
            this.dirty.add(record);
        }
    }

    setVisible(id, visible) {
        const record = this.elements[id];
        if (visible && !record.visible) {
            this.noteNews(record);
        }
        record.visible = visible;
        record.node.hidden = !visible;
        this.changed(record);
        if (record === this.form) {
            this.rescale();
        }
        if (record.kind === 'form' && visible) {
            this.focusFirst(record);
        }
    }

    noteNews(record) {
        if (record.kind === 'label') {
            this.news.add(record);
        }
        record.children.forEach((child) => child.visible && this.noteNews(child));
    }

    isShown(id) {
        return this.elements[id].node.checkVisibility();
    }

    hasFocus(id) {
        return document.activeElement === this.elements[id].node;
    }

    focus(id) {
        this.elements[id].node.focus();
    }

    // The shown controls of the window's tab order, in that order.
    tabStops(form) {
        return this.tabOrder.filter((node) => form.content.contains(node) && node.checkVisibility());
    }

    // A window that shows gives the focus to the first control of its tab order.
    focusFirst(form) {
        const [first] = this.tabStops(form);
        if (first) {
            first.focus();
        }
    }

    // Tab and Shift+Tab go round the window's own controls, as in a desktop window.
    tab(event, form) {
        if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        const stops = this.tabStops(form);
        if (stops.length === 0) {
            return;
        }
        event.preventDefault();
        const at = stops.indexOf(document.activeElement);
        const step = event.shiftKey ? stops.length - 1 : 1;
        stops[((at < 0 ? 0 : at) + step) % stops.length].focus();
    }

    setWidth(id, pixels) {
        const record = this.elements[id];
        record.bounds.width = pixels;
        record.node.style.width = `${pixels}px`;
        this.changed(record);
    }

    setText(id, text) {
        const record = this.elements[id];
        if (record.kind === 'edit') {
            record.node.value = text;
            // The start of the text stays in view, as when the box was filled on the desktop.
            record.node.scrollLeft = 0;
        } else {
            if (record.text !== text) {
                this.news.add(record);
            }
            record.text = text;
            record.node.textContent = text;
            this.changed(record);
        }
    }

    editText(id) {
        return this.elements[id].node.value;
    }

    setReadOnly(id, readOnly) {
        this.elements[id].node.readOnly = readOnly;
    }

    labelFor(labelId, editId) {
        this.elements[labelId].node.htmlFor = this.elements[editId].node.id;
    }

    headingOf(labelId, gridId) {
        this.elements[gridId].table.setAttribute('aria-labelledby', this.elements[labelId].node.id);
    }

    preferDigits(id) {
        this.elements[id].node.inputMode = 'numeric';
    }

    setTabOrder(ids) {
        this.tabOrder = ids.map((id) => this.elements[id].node);
    }

    // A grid's cells are made only when it is in view as the program waits: the hidden grids'
    // cells would be most of the page, and an exercise reshapes each grid several times before
    // it shows. The texts are kept meanwhile.
    shapeGrid(id, rows, columns, rowHeight, columnWidth) {
        const record = this.elements[id];
        record.shape = {rows, columns, rowHeight, columnWidth};
        const old = record.texts;
        record.texts = Array.from({length: rows}, (_, row) => Array.from({length: columns},
            (_, column) => (row < old.length && column < old[row].length ? old[row][column] : '')));
        this.unbuiltGrids.add(record);
    }

    setCell(id, column, row, text) {
        const record = this.elements[id];
        record.texts[row][column] = text;
        if (!this.unbuiltGrids.has(record)) {
            this.showCell(record, column, row);
        }
    }

    showCell(record, column, row) {
        const cell = record.cells[row][column];
        const text = record.texts[row][column];
        cell.textContent = text;
        const pixels = this.fittedFont(text, record.pixels, record.shape.columnWidth - 3,
                                       column < record.fixedColumns);
        cell.style.fontSize = pixels === record.pixels ? '' : `${pixels}px`;
    }

    buildShownGrids() {
        for (const record of this.unbuiltGrids) {
            if (record.visible) {
                this.unbuiltGrids.delete(record);
                this.buildGrid(record);
            }
        }
    }

    buildGrid(record) {
        const {rows, columns, rowHeight, columnWidth} = record.shape;
        record.cells = [];
        const body = document.createElement('tbody');
        for (let row = 0; row < rows; ++row) {
            const line = document.createElement('tr');
            line.style.height = `${rowHeight}px`;
            const cells = [];
            for (let column = 0; column < columns; ++column) {
                const heading = column < record.fixedColumns;
                const cell = document.createElement(heading ? 'th' : 'td');
                if (heading) {
                    cell.scope = 'row';
                }
                cell.style.width = `${columnWidth}px`;
                cell.style.height = `${rowHeight}px`;
                line.append(cell);
                cells.push(cell);
            }
            body.append(line);
            record.cells.push(cells);
        }
        record.table.replaceChildren(body);
        record.table.style.width = `${columns * columnWidth}px`;
        record.texts.forEach((texts, row) => texts.forEach((text, column) => {
            if (text) {
                this.showCell(record, column, row);
            }
        }));
    }

    close(id) {
        this.setVisible(id, false);
    }

    // The font size at which `text` fits; the window's scale keeps the smallest one readable.
    fittedFont(text, designed, limit, bold) {
        const pixels = this.fit.size(text, designed, limit, bold);
        this.noteFont(pixels);
        return pixels;
    }

    noteFont(pixels) {
        if (pixels > 0 && pixels < this.smallestPixels) {
            this.smallestPixels = pixels;
            this.rescale();
        }
    }

    // Fits every shown label to the space up to the next shown control on its right (or the
    // edge of its box) in the boxes where something changed.
    fitTexts() {
        for (const container of this.dirty) {
            // A group box's frame takes its edge from the space.
            const width = container.bounds.width - (container.kind === 'group' ? 2 * kFrameBorder : 0);
            for (const label of container.children) {
                if (label.kind !== 'label' || !label.visible) {
                    continue;
                }
                const lines = label.text.split('\n').length;
                const top = label.bounds.top;
                const bottom = top + Math.max(label.bounds.height, lines * label.pixels * kLineHeight);
                let limit = width;
                for (const other of container.children) {
                    const beside = other !== label && other.visible
                        && other.bounds.left > label.bounds.left
                        && other.bounds.top < bottom && other.bounds.top + other.bounds.height > top;
                    if (beside) {
                        limit = Math.min(limit, other.bounds.left);
                    }
                }
                const pixels = this.fittedFont(label.text, label.pixels, limit - label.bounds.left);
                label.node.style.fontSize = `${pixels}px`;
            }
        }
        this.dirty.clear();
    }

    rescale() {
        if (!this.form?.visible) {
            this.placeDesktop(this.area.clientWidth, this.area.clientHeight, 1);
            return;
        }
        const {width, height} = this.size;
        const fitting = Math.min(this.area.clientWidth / width, this.area.clientHeight / height);
        const readable = kSmallestText / this.smallestPixels;
        this.placeDesktop(width, height, Math.min(1, Math.max(fitting, readable)));
    }

    placeDesktop(width, height, scale) {
        this.desktop.style.width = `${width}px`;
        this.desktop.style.height = `${height}px`;
        this.desktop.style.transform = scale < 1 ? `scale(${scale})` : '';
        this.stage.style.width = `${width * scale}px`;
        this.stage.style.height = `${height * scale}px`;
    }

    press(id) {
        if (this.boxes.showing) {
            return;
        }
        document.dispatchEvent(new CustomEvent('attempt-step'));
        this.presses.push(id);
        if (this.waiting) {
            const wakeUp = this.waiting;
            this.waiting = null;
            wakeUp(this.presses.shift());
        }
    }

    // Each label that changed, shown, with the unchanged label before it on its row (the
    // count's caption before the count), in reading order.
    announceNews() {
        const said = [];
        for (const label of this.news) {
            if (!label.visible || !label.text || !label.node.checkVisibility()) {
                continue;
            }
            const caption = label.parent.children.find((other) => other.kind === 'label' && other.visible
                && !this.news.has(other) && sameRow(other, label) && other.bounds.left < label.bounds.left);
            said.push({label, text: caption ? `${caption.text} ${label.text}` : label.text});
        }
        this.news.clear();
        said.sort((a, b) => (a.label.node.compareDocumentPosition(b.label.node)
                             & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
        if (said.length > 0) {
            const line = document.createElement('p');
            line.textContent = said.map((item) => item.text.replace(/\s+/g, ' ')).join('. ');
            this.announcer.replaceChildren(line);
        }
    }

    // The program waits for the next press: the window shows its new state first.
    nextPress(wakeUp) {
        this.buildShownGrids();
        this.fitTexts();
        if (!this.boxes.showing && !this.stage.hidden && this.size) {
            this.announceNews();
        }
        performance.mark('window-ready');
        if (this.presses.length) {
            wakeUp(this.presses.shift());
        } else {
            this.waiting = wakeUp;
        }
    }

    showBox(request, wakeUp) {
        this.buildShownGrids();
        this.fitTexts();
        if (this.boxes.show(request, wakeUp)) {
            performance.mark('box-shown');
        }
    }

    end(failed) {
        this.stage.hidden = true;
        document.dispatchEvent(new CustomEvent('trainer-end', {detail: {failed}}));
    }
}

// Two controls on one row: their heights overlap.
function sameRow(a, b) {
    return a.bounds.top < b.bounds.top + b.bounds.height && b.bounds.top < a.bounds.top + a.bounds.height;
}

// Whether the eye reads `a` before `b`: along a row from the left, else from the top.
function readsBefore(a, b) {
    return sameRow(a, b) ? a.bounds.left < b.bounds.left : a.bounds.top < b.bounds.top;
}

// The window's first box drawn by the page before the program has come, where the page is sure the
// program opens with it (site.js): the page holds it as the program will ask for it, in
// <script type="application/json" id="first-box"> ({caption, text, icon, yesNo}).
globalThis.drawFirstScreen = () => {
    const request = JSON.parse(document.getElementById('first-box').textContent);
    PageWindow.of(document.getElementById('window-area')).boxes.showAhead(request);
    performance.mark('first-screen');
};
