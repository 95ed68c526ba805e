// Keyboard events as a PC keyboard gave them: digits by the key's position (main row
// and keypad, whatever the layout), Enter, Backspace, Esc, the extended keys by their
// scan code, any other typed character as itself. Presses queue up until the program
// reads them, a bounded few; the browser's own use of these keys (scrolling, going
// back) is stopped. Tab is the page's: it leaves the screen for the page's controls, and
// keys typed there are theirs. A held digit, Enter or Space types once (each of them
// answers or goes on); Backspace and the arrows repeat, but a pause takes only a key
// pressed anew. Keys typed ahead of the program all wait for it, in order: each is an answer
// the student gave. Keys pressed before the first screen was shown (while the page loaded)
// go nowhere. Touch screens get a row of
// buttons with the exercise's keys, and a click or tap on the screen is a Space, a key
// that only goes on at a pause and that every input ignores. Each key the program takes is
// a step of the attempt, told to the page as the event "attempt-step".

const kScanCodes = {
    ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80,
    Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
};
const kControlKeys = {Enter: 13, NumpadEnter: 13, Backspace: 8, Escape: 27};
const kRepeatingCodes = new Set([8]);
const kRepeatingScans = new Set([72, 75, 77, 80]);
const kSpace = 32;

class PcKeyboard {
    // `extendedKey` is added to a scan code to tell it from a character.
    // `screen` is the element whose focus the keys go with (the page itself counts too).
    constructor(extendedKey, screen, onPress) {
        this.extendedKey = extendedKey;
        this.screen = screen;
        this.onPress = onPress;
        this.queue = [];
        this.waiter = null;
        this.newPressWanted = false;
        // When the first screen was painted; no key pressed before counts.
        this.shownAt = null;
        this.listener = (event) => this.keyDown(event);
        window.addEventListener('keydown', this.listener, true);
        this.tap = (event) => {
            if (event.button === 0) {
                event.preventDefault();
                screen.focus();
                this.press(kSpace, event);
            }
        };
        screen.addEventListener('pointerdown', this.tap);
        for (const button of document.querySelectorAll('[data-key-code]')) {
            button.addEventListener('pointerdown', (event) => {
                event.preventDefault();
                this.press(this.pressOf({code: button.dataset.keyCode, key: button.dataset.key}), event);
            });
        }
    }

    // What the program is handed for the key, or null for a key without a PC meaning.
    pressOf({code, key}) {
        const digit = /^(?:Digit|Numpad)([0-9])$/.exec(code);
        // A keypad digit with Num Lock off is the arrow or editing key it carries.
        if (digit && (code.startsWith('Digit') || /^[0-9]$/.test(key))) {
            return digit[1].charCodeAt(0);
        }
        if (code in kControlKeys) {
            return kControlKeys[code];
        }
        if (key in kScanCodes) {
            return this.extendedKey + kScanCodes[key];
        }
        const characters = [...key];
        return characters.length === 1 ? characters[0].codePointAt(0) : null;
    }

    keyDown(event) {
        if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) {
            return;
        }
        const focused = document.activeElement;
        if (focused && focused !== this.screen && focused !== document.body) {
            return;
        }
        const pressed = this.pressOf(event);
        if (pressed === null) {
            return;
        }
        event.preventDefault();
        if (event.repeat && !this.repeats(pressed)) {
            return;
        }
        this.press(pressed, event);
    }

    repeats(pressed) {
        return kRepeatingCodes.has(pressed) || kRepeatingScans.has(pressed - this.extendedKey);
    }

    // The first screen is painted (on view with the next frame): keys pressed from now on count.
    screenPainted() {
        this.shownAt ??= performance.now();
    }

    // `event` is the key or pointer event of the press (a repeat when it is a held key's).
    press(pressed, event) {
        // An event made before the screen was on view waited while the page loaded.
        if (pressed === null || this.shownAt === null || event.timeStamp < this.shownAt) {
            return;
        }
        this.onPress();
        const repeat = event.repeat === true;
        if (this.waiter && !(repeat && this.newPressWanted)) {
            const waiter = this.waiter;
            this.waiter = null;
            this.hand(waiter, pressed);
        } else if (!this.waiter) {
            this.queue.push({pressed, repeat});
        }
    }

    hand(resume, pressed) {
        this.newPressWanted = false;
        document.dispatchEvent(new CustomEvent('attempt-step'));
        resume(pressed);
    }

    // Calls `resume` with the next press: at once when one is waiting.
    next(resume) {
        if (this.newPressWanted) {
            while (this.queue.length > 0 && this.queue[0].repeat) {
                this.queue.shift();
            }
        }
        if (this.queue.length > 0) {
            this.hand(resume, this.queue.shift().pressed);
        } else {
            this.waiter = resume;
        }
    }

    // The next press handed on must be pressed anew (a pause waits for it): the repeats of a
    // key held since before are passed over.
    expectNewPress() {
        this.newPressWanted = true;
    }

    stop() {
        window.removeEventListener('keydown', this.listener, true);
        this.screen.removeEventListener('pointerdown', this.tap);
        this.waiter = null;
    }
}
