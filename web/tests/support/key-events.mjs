// Keys as a keyboard sends them, through the DevTools protocol on one session so that they stay
// in order: typed ahead at a steady pace without waiting for the program, held down with the
// keyboard's own repeats (autoRepeat), or pressed long ago and delivered late.

const kArrows = {ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40};

// The protocol's description of a key by its name (Digit1, Numpad1 with Num Lock on, Enter,
// NumpadEnter, Space, Backspace, the arrows).
export function keyEvent(name) {
    const digit = /^(Digit|Numpad)([0-9])$/.exec(name);
    if (digit) {
        const keypad = digit[1] === 'Numpad';
        return {code: name, key: digit[2], text: digit[2], location: keypad ? 3 : 0,
                windowsVirtualKeyCode: (keypad ? 96 : 48) + Number(digit[2])};
    }
    if (name in kArrows) {
        return {code: name, key: name, windowsVirtualKeyCode: kArrows[name]};
    }
    const named = {
        Enter: {code: 'Enter', key: 'Enter', text: '\r', windowsVirtualKeyCode: 13},
        NumpadEnter: {code: 'NumpadEnter', key: 'Enter', text: '\r', location: 3, windowsVirtualKeyCode: 13},
        Space: {code: 'Space', key: ' ', text: ' ', windowsVirtualKeyCode: 32},
        Backspace: {code: 'Backspace', key: 'Backspace', windowsVirtualKeyCode: 8},
    }[name];
    if (!named) {
        throw new Error(`no key event for ${name}`);
    }
    return named;
}

const sessions = new WeakMap();
async function sessionOf(page) {
    if (!sessions.has(page)) {
        sessions.set(page, await page.createCDPSession());
    }
    return sessions.get(page);
}

function until(time) {
    return new Promise((done) => setTimeout(done, Math.max(0, time - Date.now())));
}

async function release(session, event) {
    const {text, ...up} = event;
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...up});
}

// Each key pressed and released `every` ms after the one before, whether the program has
// taken the ones before or not.
export async function typeAhead(page, names, every) {
    const session = await sessionOf(page);
    const start = Date.now();
    for (let i = 0; i < names.length; ++i) {
        await until(start + i * every);
        const event = keyEvent(names[i]);
        await session.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
        await release(session, event);
    }
}

// A key held down for `milliseconds`: the press, then after the keyboard's delay a repeat every
// `every` ms, then the release.
export async function holdKey(page, name, milliseconds, {delay = 500, every = 33} = {}) {
    const session = await sessionOf(page);
    const event = keyEvent(name);
    const start = Date.now();
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
    for (let at = delay; at < milliseconds; at += every) {
        await until(start + at);
        await session.send('Input.dispatchKeyEvent', {type: 'keyDown', autoRepeat: true, ...event});
    }
    await release(session, event);
}

// A key pressed at `secondsSinceEpoch` whose events reach the page only now, as those pressed
// while the page was busy loading do.
export async function pressedEarlier(page, name, secondsSinceEpoch) {
    const session = await sessionOf(page);
    const event = keyEvent(name);
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', timestamp: secondsSinceEpoch, ...event});
    await release(session, {...event, timestamp: secondsSinceEpoch});
}
