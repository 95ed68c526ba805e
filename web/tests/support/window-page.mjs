// Reading inputlab's window in the page as a student (or a screen reader) does: the open
// message box, the grids' cells, the questions of the task box with the boxes they label;
// and acting on it with real clicks and keys.

// Every time the program yields to the browser (the window waits for a press, or a box has
// opened) the page marks it; an action is done when the next mark is there.
const kYields = "performance.getEntriesByName('window-ready').length + performance.getEntriesByName('box-shown').length";

export async function act(page, action) {
    const before = await page.evaluate(kYields);
    await action();
    await page.waitForFunction(`${kYields} > ${before}`, {timeout: 5000});
}

// Opens the page and waits for its first box, with the program there to answer it (the page may
// show the box before the program has come).
export async function openWindowPage(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0, {timeout: 5000});
}

// Holds the program's script (either form of it) back until the function returned is called: the
// page as it stands while the program is on its way.
export async function holdProgram(page) {
    let release;
    const released = new Promise((done) => { release = done; });
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
        if (/\/inputlab(-resuming)?\.js$/.test(new URL(request.url()).pathname)) {
            await released;
        }
        await request.continue();
    });
    return release;
}

export const firstScreenDrawn = (page) =>
    page.waitForFunction(() => performance.getEntriesByName('first-screen').length > 0, {timeout: 5000});

// The open box: caption, text, icon ('question', 'error' or ''), button labels; null if none.
export function openBox(page) {
    return page.evaluate(() => {
        const box = document.querySelector('.message-box');
        if (!box) {
            return null;
        }
        const svg = box.querySelector('.box-icon svg circle');
        const icon = !svg ? '' : svg.getAttribute('fill') === '#d3222a' ? 'error' : 'question';
        return {
            caption: box.querySelector('.box-caption').textContent,
            text: box.querySelector('.box-text').textContent,
            icon,
            buttons: [...box.querySelectorAll('.box-buttons button')].map((b) => b.textContent),
            focused: document.activeElement?.textContent ?? '',
        };
    });
}

// A box takes no click in its first moments (a click then belongs to the one before it): the
// student reads it first.
export const kBoxSettleMs = 300;
export async function boxSettled(page) {
    await page.waitForFunction((ms) => {
        const shown = performance.getEntriesByName('box-shown').at(-1);
        return shown && performance.now() - shown.startTime >= ms;
    }, {polling: 25}, kBoxSettleMs);
}

export async function pressBoxButton(page, label) {
    await boxSettled(page);
    const buttons = await page.$$('.message-box .box-buttons button');
    for (const button of buttons) {
        if (await button.evaluate((b) => b.textContent) === label) {
            await act(page, () => button.click());
            return;
        }
    }
    throw new Error(`no box button ${label}`);
}

// Closes the two opening boxes with their OK buttons.
export async function passOpeningBoxes(page) {
    await pressBoxButton(page, 'OK');
    await pressBoxButton(page, 'OK');
}

export async function pressButton(page, name) {
    await act(page, () => page.click(`#${name}`));
}

export async function typeInto(page, name, text) {
    await page.$eval(`#${name}`, (edit) => { edit.value = ''; });
    await page.type(`#${name}`, text);
}

export function shown(page, name) {
    return page.$eval(`#${name}`, (node) => node.checkVisibility());
}

export function textOf(page, name) {
    return page.$eval(`#${name}`, (node) => ('value' in node ? node.value : node.textContent));
}

// The cell texts of a grid, row by row.
export function gridRows(page, name) {
    return page.$$eval(`#${name} tr`, (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
}

// The questions shown in the task box: the label's text and the edit it names.
export function taskQuestions(page) {
    return page.$$eval('#GroupBox2 label', (labels) => labels
        .filter((label) => label.checkVisibility() && label.htmlFor)
        .map((label) => ({text: label.textContent, box: label.htmlFor,
                          answered: document.getElementById(label.htmlFor).value !== '',
                          readOnly: document.getElementById(label.htmlFor).readOnly})));
}

// Every visible text of the window that does not lie whole inside its own box, or that runs
// into another shown control: [] when every text can be read.
export function unreadableTexts(page) {
    return page.evaluate(() => {
        const slack = 0.5;
        const inside = (inner, outer) => inner.left >= outer.left - slack && inner.right <= outer.right + slack
            && inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
        const overlap = (a, b) => a.left < b.right - slack && b.left < a.right - slack
            && a.top < b.bottom - slack && b.top < a.bottom - slack;
        const textRect = (node) => {
            const range = document.createRange();
            range.selectNodeContents(node);
            return range.getBoundingClientRect();
        };
        const problems = [];
        const client = document.querySelector('.form-client');
        const controls = [...client.querySelectorAll('.ctl')].filter((node) => node.checkVisibility());
        for (const node of controls) {
            if (node.classList.contains('ctl-label') && node.textContent) {
                const text = textRect(node);
                const box = node.parentElement.getBoundingClientRect();
                if (!inside(text, box)) {
                    problems.push(`${node.id} "${node.textContent}" leaves its box`);
                }
                for (const other of controls) {
                    if (other !== node && other.parentElement === node.parentElement
                        && overlap(text, other.getBoundingClientRect())) {
                        problems.push(`${node.id} "${node.textContent}" runs into ${other.id}`);
                    }
                }
            } else if (node.classList.contains('ctl-button')) {
                if (!inside(textRect(node), node.getBoundingClientRect())) {
                    problems.push(`${node.id} "${node.textContent}" is cut`);
                }
            } else if (node.classList.contains('ctl-group')) {
                const caption = node.querySelector('.ctl-group-caption');
                if (!inside(textRect(caption), node.getBoundingClientRect())) {
                    problems.push(`${node.id} caption "${caption.textContent}" is cut`);
                }
            } else if (node.classList.contains('ctl-grid')) {
                for (const cell of node.querySelectorAll('td, th')) {
                    if (cell.textContent && !inside(textRect(cell), cell.getBoundingClientRect())) {
                        problems.push(`${node.id} cell "${cell.textContent}" is cut`);
                    }
                }
            } else if (node.classList.contains('ctl-edit') && node.readOnly && node.id !== 'Edit9') {
                if (node.scrollWidth > node.clientWidth) {
                    problems.push(`${node.id} "${node.value}" is cut`);
                }
            }
        }
        return problems;
    });
}
