// commandlab's browser edition in headless chromium: the title screen as text and as
// pixels, a whole one-request exercise typed with real key events and announced in words,
// the tones, the end offer and leaving the page, the keys, the screen for screen readers, at
// every zoom and on a phone, and the single-file page opened from disk.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {asksBeforeLeaving, denyDownloads, browserForTests, misdecodedAccessibleTexts, siteDir} from './support/browser.mjs';
import {cellColours, keyNames, openTrainer, pressKey, pressKeyTaken, rows, textAt, typeTaken,
        waitForText} from './support/cell-screen.mjs';
import {holdKey, pressedEarlier, typeAhead} from './support/key-events.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// The keys the scenario suite's scripted student typed for a one-request exercise on the
// memory console seeded with 1, with one wrong link number: network 2-2-2-2, one set of
// each kind, request count 1, then every question of both programs to the verdict.
const kOneRequestKeys = readFileSync(join(here, 'fixtures/commandlab-one-request.keys'));

// The page's clock seeds the generator: stopped at 1 it draws what MemoryConsole(1) drew.
const kStoppedClock = 'Date.now = () => 1;';
// Every tone the page starts, by frequency.
const kToneLog = `
    window.tonesStarted = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
        window.tonesStarted.push({hertz: this.frequency.value, type: this.type});
        return start.apply(this, args);
    };`;

const {chromium, site} = browserForTests();

async function newPage(...scripts) {
    const page = await chromium.browser.newPage();
    await denyDownloads(page);
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    for (const script of scripts) {
        await page.evaluateOnNewDocument(script);
    }
    return {page, problems};
}

describe('title screen', () => {
    test('shows the desktop, the title frame and its button as text', async () => {
        const {page, problems} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        const cases = [
            [1, 27, 'Лабораторная работа No. 3'],
            [9, 31, 'Лабораторная работа'],
            [11, 36, 'по курсу:'],
            [13, 27, 'Цифровые системы коммутации'],
            [17, 37, '  OK  '],
            [25, 3, 'Программная организация процессов'],
            [25, 37, 'формирования и выдачи периферийных команд.'],
            [7, 22, '╔═[■]'],
            [19, 22, '╚'],
            [19, 58, '╝'],
        ];
        for (const [row, column, text] of cases) {
            assert.equal(await textAt(page, row, column, [...text].length), text, `row ${row} column ${column}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a screenshot shows the PC colours at its cells', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        // Cells filled by one colour: [row, column, colour].
        const plain = [
            [17, 37, '#00AA00'], // the button's label, white on green
            [8, 23, '#AAAAAA'], // inside the title frame, 0x7F
            [1, 1, '#AAAAAA'], // the menu bar, 0x70
        ];
        for (const [row, column, colour] of plain) {
            const colours = await cellColours(page, row, column);
            assert.equal(colours[colour], 1, `(${row}, ${column}): ${JSON.stringify(colours)}`);
        }
        // The close box ■ in light green on light grey, drawn as a square.
        const closeBox = await cellColours(page, 7, 25);
        assert.ok(closeBox['#55FF55'] > 0.3 && closeBox['#AAAAAA'] > 0.2, JSON.stringify(closeBox));
        // The desktop's light shade: a quarter of blue dots on light grey.
        const desktop = await cellColours(page, 3, 3);
        assert.deepEqual(Object.keys(desktop).sort(), ['#0000AA', '#AAAAAA']);
        assert.ok(desktop['#0000AA'] > 0.15 && desktop['#0000AA'] < 0.35, JSON.stringify(desktop));
        // The frame's shadow keeps the shade in blue on black.
        const shadow = await cellColours(page, 12, 59);
        assert.deepEqual(Object.keys(shadow).sort(), ['#000000', '#0000AA']);
        await page.close();
    });
});

describe('a whole exercise through real key events', () => {
    test('one request, keypad digits and arrows, one wrong answer, to the verdict, announced in words', async () => {
        const {page, problems} = await newPage(kStoppedClock, kToneLog);
        await openTrainer(page, `${site.origin}/commandlab/`);
        const names = keyNames(kOneRequestKeys);
        assert.ok(names.includes('Numpad1') && names.includes('NumpadEnter') && names.includes('ArrowRight'));

        const announced = () => page.$eval('#screen-announce', (region) => ({
            count: Number(region.dataset.count ?? 0), text: region.textContent}));
        const said = [];
        const silent = [];
        let chooserMoved = false;
        let before = {rows: await rows(page), announcement: await announced()};
        await typeTaken(page, names, async (i, name) => {
            const now = {rows: await rows(page), announcement: await announced()};
            const spoke = now.announcement.count > before.announcement.count;
            if (spoke) {
                said.push(now.announcement.text);
            }
            if (!spoke && now.rows.join('') !== before.rows.join('')) {
                silent.push(`key ${i + 1} (${name})`);
            }
            if (name === 'ArrowRight' && before.rows[9].substr(32, 6) === '< Да >') {
                const no = await cellColours(page, 10, 41);
                const yes = await cellColours(page, 10, 33);
                // The highlighted choice is yellow on light grey; it is said in words.
                chooserMoved = no['#AAAAAA'] > 0.5 && !yes['#AAAAAA'];
                assert.ok(spoke && now.announcement.text.endsWith('выбрано: Нет'), now.announcement.text);
            }
            before = now;
        });
        assert.ok(chooserMoved, 'an arrow moved the yes/no choice');
        assert.deepEqual(silent, [], 'every key that changed the screen is announced');
        for (const text of said) {
            assert.doesNotMatch(text, /[\u2500-\u25FF\u2665]/, 'no drawing characters');
        }
        // The question with its frame's caption and range, with what was typed.
        assert.ok(said.some((text) => /Число входов в коммутатор звена А:\. NA= 2\. \(от 1 до 16\)/.test(text)),
                  said.slice(0, 5).join('\n'));
        assert.ok(said.some((text) => text.includes('НЕПРАВИЛЪНО !')), 'the error banner is announced');
        assert.ok(said.some((text) => text.includes('выбрано: Да')));

        // The end: the screen blank in yellow on blue, and the end offer naming the outcome.
        await page.waitForSelector('#end:not([hidden])');
        assert.ok((await rows(page)).every((row) => row.trim() === ''));
        assert.deepEqual(Object.keys(await cellColours(page, 12, 40)), ['#0000AA']);
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа закончена: 1 ошибка.');
        assert.equal(await page.$eval('#end-message', (m) => m.getAttribute('role')), 'status');

        // Tones as square waves: the entry tone of the bits and the wrong answer's alarm.
        const tones = await page.evaluate(() => window.tonesStarted);
        assert.ok(tones.some((t) => t.hertz === 4000 && t.type === 'square'), JSON.stringify(tones));
        assert.ok(tones.some((t) => t.hertz === 1500 && t.type === 'square'), JSON.stringify(tones));
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('practice: the title says so, the explanation after the banner is said whole, the verdict is marked', async () => {
        const {page, problems} = await newPage(kStoppedClock);
        await openTrainer(page, `${site.origin}/commandlab/?practice=1`);
        assert.equal(await textAt(page, 15, 32, 16), 'Режим тренировки');
        const announced = () => page.$eval('#screen-announce', (region) => region.textContent);
        const explanations = [];
        await typeTaken(page, keyNames(kOneRequestKeys), async () => {
            if ((await rows(page)).some((row) => row.includes(' ПОДСКАЗКА '))) {
                explanations.push(await announced());
                await pressKeyTaken(page, 'Space');
            }
        });
        assert.equal(explanations.length, 1);
        assert.match(explanations[0], /^Подсказка: .*ПЛ-АБ между ними: \(A-1\)·MA \+ B = .* Правильный ответ: \d+ <PRESS ANY KEY>$/);
        await page.waitForSelector('#end:not([hidden])');
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа закончена: 1 ошибка.');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the mute switch keeps the tones silent', async () => {
        const {page} = await newPage(kToneLog);
        await openTrainer(page, `${site.origin}/commandlab/`);
        await page.click('#mute');
        assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'true');
        // Past the title, then one digit too many for NA's two, which sounds the entry tone.
        await page.focus('#screen');
        for (const key of ['Space', 'Digit1', 'Digit1', 'Digit1']) {
            await pressKeyTaken(page, key);
        }
        assert.deepEqual(await page.evaluate(() => window.tonesStarted), []);
        // Sound on again: the same at the next question sounds.
        await page.click('#mute');
        await page.focus('#screen');
        for (const key of ['Digit1', 'Digit1', 'Digit1']) {
            await pressKeyTaken(page, key);
        }
        assert.deepEqual(await page.evaluate(() => window.tonesStarted.map((t) => t.hertz)), [4000]);
        await page.close();
    });

    test('the page keeps the keys: Backspace and arrows neither scroll nor go back', async () => {
        const {page} = await newPage();
        await page.goto(`${site.origin}/`);
        await openTrainer(page, `${site.origin}/commandlab/`);
        for (const key of ['Space', 'Digit7', 'Backspace', 'Backspace', 'ArrowDown', 'Space']) {
            await page.keyboard.press(key);
        }
        assert.match(page.url(), /\/commandlab\/$/);
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        await page.close();
    });
});

// The whole one-request exercise typed to its end; the page is left at the end offer.
async function finishedExercise(query = '') {
    const {page, problems} = await newPage(kStoppedClock);
    await openTrainer(page, `${site.origin}/commandlab/${query}`);
    await typeTaken(page, keyNames(kOneRequestKeys));
    await page.waitForSelector('#end:not([hidden])');
    return {page, problems};
}

describe('the end offer', () => {
    test('keys after the end save nothing away: two Enters, a held Enter, then the restart only when meant', async () => {
        const {page, problems} = await finishedExercise(`?student=${encodeURIComponent('Петров П., ИКТ-32')}`);
        await page.evaluate(() => { window.sameAttempt = true; });
        // The record is offered first, under the name from the address.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'save-record');
        assert.equal(await page.$eval('#student-name', (field) => field.value), 'Петров П., ИКТ-32');
        assert.equal(await page.$eval('#restart', (button) => button.checkVisibility()), true);
        await page.keyboard.press('Enter');
        await new Promise((done) => setTimeout(done, 150));
        await page.keyboard.press('Enter');
        // Enter held on the restart: its first press comes too early, its repeats press nothing.
        await page.focus('#restart');
        await page.keyboard.down('Enter');
        for (let i = 0; i < 20; ++i) {
            await page.keyboard.down('Enter'); // auto-repeat
            await new Promise((done) => setTimeout(done, 50));
        }
        await page.keyboard.up('Enter');
        assert.equal(await page.evaluate(() => window.sameAttempt), true, 'the page was not started again');
        // A deliberate press once it has been in view starts again.
        await new Promise((done) => setTimeout(done, 1000));
        await Promise.all([page.waitForNavigation(), page.click('#restart')]);
        await waitForText(page, 17, 37, '  OK  ');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the record is saved under the name typed and the local date', async () => {
        const {page} = await finishedExercise();
        // No name in the address: the name box is asked first, and saving waits for a name.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'student-name');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'student-name');
        await page.keyboard.type('Сидоров С., ИКТ-33');
        const saved = await page.evaluate(() => new Promise((done) => {
            const link = document.getElementById('save-record');
            link.addEventListener('click', (event) => {
                event.preventDefault();
                fetch(link.href).then((r) => r.text()).then((text) => done({download: link.download, text}));
            }, {once: true});
            document.getElementById('student-name').dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter'}));
        }));
        const day = await page.evaluate(() => {
            const d = new Date();
            return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
        });
        assert.equal(saved.download, `commandlab-Сидоров С., ИКТ-33-${day}.jsonl`);
        assert.equal(JSON.parse(saved.text).student, 'Сидоров С., ИКТ-33');
        await page.close();
    });

    test('leaving asks first while the attempt goes on or its record is unsaved, not otherwise', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        await page.click('h1');
        await page.keyboard.press('Tab');
        assert.equal(await asksBeforeLeaving(page), false, 'a click on the heading and a Tab');
        await openTrainer(page, `${site.origin}/commandlab/`);
        await pressKeyTaken(page, 'Space');
        assert.equal(await asksBeforeLeaving(page), true, 'during the attempt');
        await page.close();

        const {page: finished} = await finishedExercise(`?student=${encodeURIComponent('Орлов О.')}`);
        assert.equal(await asksBeforeLeaving(finished), true, 'finished, record not saved');
        await finished.evaluate(() => {
            const link = document.getElementById('save-record');
            link.addEventListener('click', (event) => event.preventDefault());
            link.click();
        });
        assert.equal(await asksBeforeLeaving(finished), false, 'record saved');
        await finished.close();
    });
});

describe('keys', () => {
    // Keys from the title to the first question, NA (1 to 16, two digits).
    async function atFirstQuestion() {
        const {page, problems} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        await pressKeyTaken(page, 'Space');
        assert.equal(await textAt(page, 6, 39, 4), 'NA= ');
        return {page, problems};
    }

    test('Backspace takes back the digit before it: 1, Backspace, 2 gives 2', async () => {
        const {page} = await atFirstQuestion();
        for (const key of ['Digit1', 'Backspace', 'Digit2']) {
            await pressKeyTaken(page, key);
        }
        assert.equal(await textAt(page, 6, 39, 7), 'NA= 2♥ ');
        await page.close();
    });

    test('a held digit types once; a held Backspace repeats', async () => {
        const {page} = await atFirstQuestion();
        const session = await page.createCDPSession();
        const hold = async (key, code, text, repeats) => {
            const event = {key, code, windowsVirtualKeyCode: key === 'Backspace' ? 8 : key.charCodeAt(0), text};
            await session.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
            for (let i = 0; i < repeats; ++i) {
                await session.send('Input.dispatchKeyEvent', {type: 'keyDown', autoRepeat: true, ...event});
            }
            await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key, code});
        };
        await hold('1', 'Digit1', '1', 30);
        await pressKeyTaken(page, 'Digit2');
        assert.equal(await textAt(page, 6, 39, 6), 'NA= 12', 'the held 1 typed once');
        await hold('Backspace', 'Backspace', '', 1);
        await pressKeyTaken(page, 'Digit3');
        assert.equal(await textAt(page, 6, 39, 7), 'NA= 3♥ ', 'the held Backspace took both digits');
        await page.close();
    });

    // At the fixture's 126th key a bit array is open, to be walked to its end: the walk's wrong
    // answer is the second error. The held arrow walks on, repeat by repeat, to the banner,
    // which its repeats do not dismiss: no third error.
    test('an arrow held through the error banner walks once and leaves the banner up', async () => {
        const {page, problems} = await newPage(kStoppedClock);
        await openTrainer(page, `${site.origin}/commandlab/`);
        await typeTaken(page, keyNames(kOneRequestKeys).slice(0, 126));
        await pressKeyTaken(page, 'Space');
        await holdKey(page, 'ArrowRight', 2500);
        await new Promise((done) => setTimeout(done, 300));
        assert.match((await rows(page))[0], /НЕПРАВИЛЪНО !\s+У Вас\s+2\s+ошибки\s+<Press Any Key>/);
        assert.deepEqual(problems, []);
        await page.close();
    });

    // The one-request exercise typed ahead at 16 keys a second, and the page stalled for 2 s
    // (a slow computer's pause) while the wrong answer's alarm sounds: the keys typed meanwhile
    // reach it at once, and every one waits its turn. The verdict is the one typed for.
    test('the whole exercise typed ahead at 16 keys a second reaches its verdict', async () => {
        const {page, problems} = await newPage(kStoppedClock);
        await openTrainer(page, `${site.origin}/commandlab/`);
        const typing = typeAhead(page, keyNames(kOneRequestKeys), 1000 / 16);
        await page.waitForFunction(() => document.querySelector('#screen-text > div')?.textContent.includes('НЕПРАВИЛЪНО'),
                                   {polling: 10, timeout: 20000});
        await page.evaluate(() => {
            for (const end = performance.now() + 2000; performance.now() < end;) {
                // busy
            }
        });
        await typing;
        await page.waitForSelector('#end:not([hidden])', {timeout: 10000});
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа закончена: 1 ошибка.');
        assert.deepEqual(problems, []);
        await page.close();
    });

    // A key pressed while the page was still loading, its event handed on only once the first
    // screen is up, goes nowhere: the title stays until a key pressed on it.
    test('keys pressed before the first screen was shown go nowhere', async () => {
        const {page, problems} = await newPage();
        const loading = Date.now() / 1000;
        await openTrainer(page, `${site.origin}/commandlab/`);
        for (const key of ['Digit9', 'Enter', 'Space']) {
            await pressedEarlier(page, key, loading);
        }
        await new Promise((done) => setTimeout(done, 300));
        assert.equal(await textAt(page, 17, 37, 6), '  OK  ', 'the title screen is still up');
        await pressKeyTaken(page, 'Space');
        assert.equal(await textAt(page, 6, 39, 6), 'NA= ♥ ', 'nothing typed into NA');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('Tab leaves the screen for the page controls, which take Space and Enter', async () => {
        const {page} = await atFirstQuestion();
        await page.focus('#screen');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'mute');
        await page.keyboard.press('Space');
        assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'true');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'false');
        // Nothing of it reached the trainer; Tab brings the keys back to the screen.
        assert.equal(await textAt(page, 6, 39, 7), 'NA= ♥  ');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        await pressKeyTaken(page, 'Digit4');
        assert.equal(await textAt(page, 6, 39, 7), 'NA= 4♥ ');
        await page.close();
    });

    test('a click on the screen goes on from a pause, and types nothing into a question', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        await page.click('#screen');
        await waitForText(page, 6, 39, 'NA= ');
        await page.click('#screen');
        await pressKeyTaken(page, 'Digit5');
        assert.equal(await textAt(page, 6, 39, 7), 'NA= 5♥ ');
        await page.close();
    });
});

// The shown elements of `selector` that do not lie wholly within the browser's window.
const controlsOutside = (page, selector) => page.$$eval(selector, (nodes) => nodes
    .filter((node) => node.checkVisibility())
    .filter((node) => {
        const {left, top, right, bottom} = node.getBoundingClientRect();
        return left < 0 || top < 0 || right > innerWidth + 0.5 || bottom > innerHeight + 0.5;
    })
    .map((node) => node.id || node.textContent));

describe('seen and heard', () => {
    test('the screen is named for screen readers and not hidden from them', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        const canvas = await page.$('#screen');
        const node = await page.accessibility.snapshot({root: canvas, interestingOnly: false});
        assert.equal(node?.role, 'application');
        assert.equal(node?.name, 'Экран тренажёра');
        assert.equal(await canvas.evaluate((c) => c.closest('[aria-hidden="true"]')), null);
        await page.close();
    });

    test('what a screen reader is handed reads as Russian, not as mis-decoded bytes', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        assert.deepEqual(await misdecodedAccessibleTexts(page), []);
        await page.close();
    });

    test('in an array of bits each move says the element and its value; the whole array when the edit opens', async () => {
        const {page, problems} = await newPage(kStoppedClock);
        await openTrainer(page, `${site.origin}/commandlab/`);
        const names = keyNames(kOneRequestKeys);
        const announced = () => page.$eval('#screen-announce', (region) => ({
            count: Number(region.dataset.count ?? 0), text: region.textContent}));
        let next = 0;
        let opening = '';
        while (!opening.includes('элемент') && next < names.length - 1) {
            await pressKeyTaken(page, names[next++]);
            const {text} = await announced();
            opening = text.includes('Массив состояний БПК') ? text : '';
        }
        assert.match(opening, /Массив состояний БПК:\. 1 0 0 0 1 1 1 1 1 0\. Поле заявок на выдачу ПК:\. элемент 1 из 10: 1$/);
        // Right takes the element as it is, Left goes back to it; then the exercise's own keys.
        const heard = [];
        for (const name of ['ArrowRight', 'ArrowLeft', ...names.slice(next, next + 3)]) {
            const before = (await announced()).count;
            await pressKeyTaken(page, name);
            const now = await announced();
            heard.push(now.count > before ? now.text : `(${name}: nothing said)`);
        }
        assert.deepEqual(heard, ['элемент 2 из 10: 0', 'элемент 1 из 10: 1', 'элемент 2 из 10: 0',
                                 'элемент 3 из 10: 0', 'элемент 4 из 10: 0']);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the blinking caret keeps its blue background', async () => {
        const {page} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        await pressKeyTaken(page, 'Space');
        assert.equal(await textAt(page, 6, 43, 1), '♥');
        // Both phases of the blink: the background is blue, never the bright blue.
        for (let look = 0; look < 2; ++look) {
            const caret = await cellColours(page, 6, 43);
            assert.ok(caret['#0000AA'] > 0.3 && !caret['#5555FF'], JSON.stringify(caret));
            await new Promise((done) => setTimeout(done, 240));
        }
        await page.close();
    });

    // The canvas's size in device pixels and the bar's height in CSS pixels.
    const screenSize = (page) => page.evaluate(() => ({
        width: document.getElementById('screen').width,
        bar: document.querySelector('.trainer-bar').getBoundingClientRect().height,
        line: parseFloat(getComputedStyle(document.querySelector('.trainer-bar h1')).lineHeight)
            || 1.3 * parseFloat(getComputedStyle(document.querySelector('.trainer-bar h1')).fontSize),
    }));

    test('zooming in makes the screen larger until it fills the page; the bar stays one line', async () => {
        const sizes = [];
        // Browser zoom on a 1920x1080 screen: fewer CSS pixels, more device pixels each.
        for (const zoom of [1, 1.5, 2, 2.5, 3]) {
            const {page} = await newPage();
            await page.setViewport({width: Math.round(1920 / zoom), height: Math.round(1080 / zoom),
                                    deviceScaleFactor: zoom});
            await openTrainer(page, `${site.origin}/commandlab/`);
            sizes.push({zoom, ...(await screenSize(page))});
            await page.close();
        }
        const largest = Math.max(...sizes.map((size) => size.width));
        assert.ok(sizes[1].width > sizes[0].width, JSON.stringify(sizes));
        for (const size of sizes) {
            assert.ok(size.width >= sizes[0].width, `zoom ${size.zoom} shrinks: ${JSON.stringify(sizes)}`);
            assert.ok(size.width >= 0.9 * largest || size.zoom < 1.5, JSON.stringify(sizes));
            assert.ok(size.bar < 2 * size.line, `zoom ${size.zoom}: the bar wraps: ${JSON.stringify(size)}`);
        }
    });

    const kPhone = {isMobile: true, hasTouch: true, deviceScaleFactor: 3};

    // 844x390 (a large phone) and 740x360 (a small one), neither in full screen.
    test('a phone held sideways shows glyphs of 9 CSS pixels and more, with a full-screen button', async () => {
        for (const [width, height] of [[844, 390], [740, 360]]) {
            const {page} = await newPage();
            await page.setViewport({width, height, ...kPhone});
            await openTrainer(page, `${site.origin}/commandlab/`);
            const glyph = await page.evaluate(() => {
                const canvas = document.getElementById('screen');
                return Math.round((canvas.height / 25) * 0.8) / devicePixelRatio;
            });
            assert.ok(glyph >= 9, `${width}x${height}: glyphs of ${glyph} CSS pixels`);
            assert.equal(await page.$eval('#full-screen', (b) => b.checkVisibility()), true);
            assert.equal(await page.$eval('.turn-hint', (hint) => hint.checkVisibility()), false);
            assert.equal(await page.$eval('.touch-keys', (keys) => keys.checkVisibility()), true);
            assert.deepEqual(await controlsOutside(page, '.trainer-bar button, .touch-keys button, #screen'), [],
                             `${width}x${height}`);
            await page.close();
        }
    });

    // 400 % zoom of a 1280x900 window.
    test('at 400 % zoom the bar folds to fit, every control of it in view', async () => {
        const {page} = await newPage();
        await page.setViewport({width: 320, height: 225, deviceScaleFactor: 4});
        await openTrainer(page, `${site.origin}/commandlab/`);
        assert.deepEqual(await controlsOutside(page, '.trainer-bar a, .trainer-bar button'), []);
        const screenHeight = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().height);
        assert.ok(screenHeight > 50, `the screen is ${screenHeight} pixels high`);
        await page.close();
    });

    test('a phone held upright asks to be turned', async () => {
        const {page} = await newPage();
        await page.setViewport({width: 390, height: 844, ...kPhone});
        await openTrainer(page, `${site.origin}/commandlab/`);
        assert.equal(await page.$eval('.turn-hint', (hint) => hint.checkVisibility()), true);
        assert.match(await page.$eval('.turn-hint', (hint) => hint.textContent), /Поверните телефон/);
        // Every control of the bar lies within the screen.
        const cut = await page.$$eval('.trainer-bar a, .trainer-bar button', (controls) => controls
            .filter((control) => control.checkVisibility())
            .filter((control) => control.getBoundingClientRect().right > innerWidth)
            .map((control) => control.textContent));
        assert.deepEqual(cut, []);
        await page.close();
    });
});

describe('single-file page', () => {
    test('opened from disk, it shows the title screen', async () => {
        const {page, problems} = await newPage();
        await openTrainer(page, pathToFileURL(join(siteDir, 'commandlab.html')).href);
        assert.equal(await textAt(page, 17, 37, 6), '  OK  ');
        assert.equal(await textAt(page, 13, 27, 27), 'Цифровые системы коммутации');
        assert.equal(await page.$('a[href="../"]'), null);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('opened from disk with ?practice=1, it says «Режим тренировки»', async () => {
        const {page, problems} = await newPage();
        await openTrainer(page, `${pathToFileURL(join(siteDir, 'commandlab.html')).href}?practice=1`);
        assert.equal(await textAt(page, 15, 32, 16), 'Режим тренировки');
        assert.deepEqual(problems, []);
        await page.close();
    });
});
