// Modal message boxes over the window. While one is open the window is inert; OK boxes close
// with their button, Enter or Esc; a Yes/No question only by its buttons ("Да", "Нет"); Tab
// stays among the box's buttons and Enter presses the focused one. For kDoublePressMs after a
// box appears its buttons take no click: one that comes up under the pointer must not be
// answered by the rest of the click that brought it. Keys are taken at once. The box the program
// opens first may be shown by the page before the program has come (showAhead): the program then
// takes it over as it stands, or the answer given to it meanwhile.
const kDoublePressMs = 300;
const kWidestBox = 860;
const kBoxIconNames = {1: 'Вопрос', 2: 'Ошибка'};
const kBoxIcons = {
    1: '<svg viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#1c5fb8"/>'
        + '<path d="M11.5 12a4.5 4.5 0 1 1 6.6 4c-1.4.8-2.1 1.6-2.1 3.2v1" fill="none" stroke="#fff" '
        + 'stroke-width="3" stroke-linecap="round"/><circle cx="16" cy="25" r="1.9" fill="#fff"/></svg>',
    2: '<svg viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#d3222a"/>'
        + '<path d="M10.5 10.5l11 11M21.5 10.5l-11 11" stroke="#fff" stroke-width="3.2" '
        + 'stroke-linecap="round"/></svg>',
};

class PageBoxes {
    // `layerParent` holds the boxes; `window` is made inert while one is open.
    constructor(layerParent, fontFamily) {
        this.layerParent = layerParent;
        this.fontFamily = fontFamily;
        this.window = null;
        this.open = null;
        this.ahead = null;
    }

    // request: {caption, text, icon (0 none, 1 question, 2 error), yesNo}; `done` gets 1 for Yes,
    // 0 for No or OK. False when the box was answered before the program asked for it: `done` has
    // had the answer, and nothing is shown.
    show(request, done) {
        const ahead = this.ahead;
        this.ahead = null;
        if (ahead && sameBox(ahead.request, request)) {
            if (ahead.answered) {
                done(ahead.answer);
                return false;
            }
            this.open.done = done;
            // Where the program puts it, as for a box it opens.
            if (!this.open.buttons.includes(document.activeElement)) {
                this.open.buttons[0].focus({preventScroll: true});
            }
            return true;
        }
        // Not the box the page showed: it gives way to the program's.
        if (ahead && !ahead.answered) {
            this.take();
        }
        this.display(request, done);
        return true;
    }

    // Shows `request` before the program has come, for its first request (see show). Keys pressed
    // before it was on view waited while the page loaded: they are not for it.
    showAhead(request) {
        const ahead = {request, answered: false, answer: 0};
        this.display(request, (answer) => Object.assign(ahead, {answered: true, answer}));
        this.open.keysFrom = this.open.shownAt;
        this.ahead = ahead;
    }

    display(request, done) {
        const layer = document.createElement('div');
        layer.className = 'box-layer';
        const box = document.createElement('div');
        box.className = 'message-box';
        box.style.fontFamily = this.fontFamily;
        box.setAttribute('role', request.yesNo ? 'alertdialog' : 'dialog');
        box.setAttribute('aria-modal', 'true');
        const caption = document.createElement('div');
        caption.className = 'box-caption';
        caption.id = 'box-caption';
        caption.textContent = request.caption;
        const body = document.createElement('div');
        body.className = 'box-body';
        if (kBoxIcons[request.icon]) {
            const icon = document.createElement('span');
            icon.className = 'box-icon';
            icon.setAttribute('role', 'img');
            icon.setAttribute('aria-label', kBoxIconNames[request.icon]);
            icon.innerHTML = kBoxIcons[request.icon];
            body.append(icon);
        }
        const text = document.createElement('p');
        text.className = 'box-text';
        text.id = 'box-text';
        text.textContent = request.text;
        body.append(text);
        const row = document.createElement('div');
        row.className = 'box-buttons';
        const choices = request.yesNo ? [['Да', 1], ['Нет', 0]] : [['OK', 0]];
        const shownAt = performance.now();
        const buttons = choices.map(([label, answer]) => {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = label;
            button.addEventListener('click', (event) => {
                // A click of the pointer has a count; one made by a key has none.
                if (event.detail === 0 || event.timeStamp - shownAt >= kDoublePressMs) {
                    this.answer(answer);
                }
            });
            row.append(button);
            return button;
        });
        box.setAttribute('aria-labelledby', request.caption ? 'box-caption' : 'box-text');
        box.setAttribute('aria-describedby', 'box-text');
        box.append(caption, body, row);
        layer.append(box);
        // A click beside the box's buttons keeps the focus on them.
        layer.addEventListener('mousedown', (event) => {
            if (!buttons.includes(event.target)) {
                event.preventDefault();
            }
        });

        const keys = (event) => this.key(event);
        this.open = {layer, buttons, yesNo: request.yesNo, done, keys, shownAt, keysFrom: -Infinity,
                     previous: document.activeElement};
        document.addEventListener('keydown', keys, true);
        if (this.window) {
            this.window.inert = true;
        }
        this.layerParent.append(layer);
        // On a screen narrower than the box its lines wrap, at the scale the window is drawn in; on
        // one lower than the box (a phone held sideways, a zoomed page) its text scrolls between
        // its caption and its buttons, which stay in view.
        const designed = this.layerParent.offsetWidth;
        const scale = designed ? this.layerParent.getBoundingClientRect().width / designed : 1;
        const view = this.layerParent.closest('.window-area') ?? document.documentElement;
        box.style.maxWidth = `${Math.min(kWidestBox, (document.documentElement.clientWidth - 16) / scale)}px`;
        box.style.maxHeight = `${(Math.min(view.clientHeight, innerHeight) - 8) / scale}px`;
        // Where the window is larger than the browser's and scrolls, the box is brought whole into
        // view: focusing its button alone would scroll only as far as the button.
        box.scrollIntoView({block: 'center', inline: 'center'});
        buttons[0].focus({preventScroll: true});
    }

    get showing() {
        return this.open !== null;
    }

    key(event) {
        const {buttons, yesNo, keysFrom} = this.open;
        const focused = buttons.indexOf(document.activeElement);
        if (event.timeStamp < keysFrom) {
            event.preventDefault();
            event.stopPropagation();
        } else if (event.key === 'Escape') {
            event.preventDefault();
            event.stopPropagation();
            if (!yesNo) {
                this.answer(0);
            }
        } else if (event.key === 'Enter') {
            event.preventDefault();
            event.stopPropagation();
            (buttons[focused] ?? buttons[0]).click();
        } else if (event.key === 'Tab') {
            event.preventDefault();
            const step = event.shiftKey ? buttons.length - 1 : 1;
            buttons[((focused < 0 ? 0 : focused) + step) % buttons.length].focus();
        }
    }

    answer(value) {
        const {done} = this.open;
        this.take();
        done(value);
    }

    // Takes the open box away, the focus back where it was.
    take() {
        const {layer, keys, previous} = this.open;
        this.open = null;
        document.removeEventListener('keydown', keys, true);
        layer.remove();
        if (this.window) {
            this.window.inert = false;
        }
        if (previous && previous.isConnected) {
            previous.focus();
        }
    }
}

function sameBox(a, b) {
    return a.caption === b.caption && a.text === b.text && a.icon === b.icon && a.yesNo === b.yesNo;
}
