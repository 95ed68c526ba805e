// Reading commandlab's cell screen in the page, the way a screen reader does (the text
// rows) and the way the eye does (the pixels of a screenshot), and typing PC key bytes
// as real key events.

// Row texts, 25 of 80 characters.
export function rows(page) {
    return page.$$eval('#screen-text > div', (divs) => divs.map((div) => div.textContent));
}

// `length` characters from (row, column), both from 1.
export async function textAt(page, row, column, length) {
    return (await rows(page))[row - 1]?.substr(column - 1, length) ?? '';
}

export async function waitForText(page, row, column, text, timeout = 5000) {
    await page.waitForFunction(
        (r, c, t) => document.querySelectorAll('#screen-text > div')[r - 1]?.textContent.substr(c - 1, t.length) === t,
        {timeout}, row, column, text);
}

// Opens a trainer page and waits for its first screen.
export async function openTrainer(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('screen-painted').length > 0);
}

// Each colour found in the cell's pixels of a screenshot, with its share of the cell.
export async function cellColours(page, row, column) {
    const canvas = await page.$('#screen');
    const box = await canvas.boundingBox();
    const shot = await page.screenshot({encoding: 'base64', clip: box});
    return page.evaluate(async (png, r, c, columns, rowsCount) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const scratch = new OffscreenCanvas(image.width, image.height);
        const context = scratch.getContext('2d');
        context.drawImage(image, 0, 0);
        const w = image.width / columns;
        const h = image.height / rowsCount;
        const x = Math.round((c - 1) * w);
        const y = Math.round((r - 1) * h);
        const pixels = context.getImageData(x, y, Math.floor(w), Math.floor(h)).data;
        const counts = {};
        for (let i = 0; i < pixels.length; i += 4) {
            const hex = '#' + [0, 1, 2].map((k) => pixels[i + k].toString(16).padStart(2, '0')).join('').toUpperCase();
            counts[hex] = (counts[hex] ?? 0) + 1;
        }
        const total = pixels.length / 4;
        return Object.fromEntries(Object.entries(counts).map(([hex, n]) => [hex, n / total]));
    }, shot, row, column, 80, 25);
}

// Key names for PC key bytes: digits alternate between the main row and the keypad,
// Enter between its two keys; an extended key is 0 followed by its scan code.
const kExtended = {75: 'ArrowLeft', 77: 'ArrowRight', 72: 'ArrowUp', 80: 'ArrowDown'};
export function keyNames(bytes) {
    const names = [];
    let digits = 0;
    let enters = 0;
    for (let i = 0; i < bytes.length; ++i) {
        const b = bytes[i];
        if (b === 0) {
            names.push(kExtended[bytes[++i]]);
        } else if (b >= 0x30 && b <= 0x39) {
            names.push(`${digits++ % 2 ? 'Numpad' : 'Digit'}${b - 0x30}`);
        } else if (b === 13) {
            names.push(enters++ % 2 ? 'NumpadEnter' : 'Enter');
        } else if (b === 8) {
            names.push('Backspace');
        } else if (b === 32) {
            names.push('Space');
        } else {
            throw new Error(`no key for byte ${b}`);
        }
    }
    return names;
}

// Presses a key and waits until the program waits for the next one: as fast as the program
// takes keys, and never more ahead of it than a typist is.
export async function pressKeyTaken(page, name) {
    const before = await page.evaluate(() => performance.now());
    await pressKey(page, name);
    await page.waitForFunction(
        (t) => performance.getEntriesByName('key-awaited')[0]?.startTime > t, {timeout: 5000}, before);
}

// Types PC key bytes as key events, each once the program waits for it; the last one (which
// may end the program) is only pressed. `after(index, name)` runs after each taken key.
export async function typeTaken(page, names, after = async () => {}) {
    for (let i = 0; i < names.length - 1; ++i) {
        await pressKeyTaken(page, names[i]);
        await after(i, names[i]);
    }
    await pressKey(page, names.at(-1));
}

// Presses a key by name through the browser's input pipeline. Keypad digits go as with
// Num Lock on (a headless browser has it off, and there they are arrows, as on a PC).
const keypadSessions = new WeakMap();
export async function pressKey(page, name) {
    const keypadDigit = /^Numpad([0-9])$/.exec(name);
    if (!keypadDigit) {
        await page.keyboard.press(name);
        return;
    }
    const digit = keypadDigit[1];
    if (!keypadSessions.has(page)) {
        keypadSessions.set(page, await page.createCDPSession());
    }
    const session = keypadSessions.get(page);
    const event = {code: name, key: digit, windowsVirtualKeyCode: 96 + Number(digit), location: 3};
    await session.send('Input.dispatchKeyEvent', {type: 'keyDown', text: digit, ...event});
    await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
}
