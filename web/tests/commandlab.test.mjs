// commandlab's browser edition in headless chromium: the title screen as text and as
// pixels, a whole one-request exercise typed with real key events, the tones, and the
// single-file page opened from disk.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {serveSite, siteDir, startBrowser} from './support/browser.mjs';
import {cellColours, keyNames, openTrainer, pressKey, rows, textAt, waitForText} from './support/cell-screen.mjs';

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

let chromium;
let site;
before(async () => {
    chromium = await startBrowser();
    site = await serveSite();
});
after(async () => {
    await chromium?.close();
    await site?.close();
});

async function newPage(...scripts) {
    const page = await chromium.browser.newPage();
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
    test('one request, keypad digits and arrows, one wrong answer, to the verdict', async () => {
        const {page, problems} = await newPage(kStoppedClock, kToneLog);
        await openTrainer(page, `${site.origin}/commandlab/`);
        const names = keyNames(kOneRequestKeys);
        assert.ok(names.includes('Numpad1') && names.includes('NumpadEnter') && names.includes('ArrowRight'));

        // The banner may come and go between two looks of the test, so the page itself
        // notes each time row 1 shows it.
        await page.evaluate(() => {
            window.bannersShown = 0;
            const row = document.querySelectorAll('#screen-text > div')[0];
            new MutationObserver(() => {
                if (row.textContent.substr(4, 14) === ' НЕПРАВИЛЪНО !') {
                    ++window.bannersShown;
                }
            }).observe(row, {childList: true, characterData: true, subtree: true});
        });
        const noIsHighlighted = async () => {
            const no = await cellColours(page, 10, 41);
            const yes = await cellColours(page, 10, 33);
            // The highlighted choice is yellow on light grey.
            return no['#AAAAAA'] > 0.5 && !yes['#AAAAAA'];
        };
        let chooserMoved = false;
        for (let i = 0; i < names.length; ++i) {
            if (i === names.length - 1) {
                // Before the last key: the verdict with the one error counted.
                await waitForText(page, 10, 23, ' ЧИСЛО ОШИБОК- 1');
            }
            await pressKey(page, names[i]);
            if (!chooserMoved && names[i] === 'ArrowRight' && (await textAt(page, 10, 33, 6)) === '< Да >') {
                // The key may still be on its way to the program: look until it has moved.
                for (let look = 0; look < 20 && !chooserMoved; ++look) {
                    chooserMoved = await noIsHighlighted();
                }
            }
        }
        assert.ok((await page.evaluate(() => window.bannersShown)) > 0,
                  'the error banner showed after the wrong answer');
        assert.ok(chooserMoved, 'an arrow moved the yes/no choice');

        // The end: the screen blank in yellow on blue, and the offer to start again.
        await page.waitForSelector('#end:not([hidden])');
        assert.ok((await rows(page)).every((row) => row.trim() === ''));
        assert.deepEqual(Object.keys(await cellColours(page, 12, 40)), ['#0000AA']);
        assert.equal(await page.$eval('#restart', (b) => b.textContent), 'Начать заново');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');

        // Tones as square waves: the entry tone of the bits and the wrong answer's alarm.
        const tones = await page.evaluate(() => window.tonesStarted);
        assert.ok(tones.some((t) => t.hertz === 4000 && t.type === 'square'), JSON.stringify(tones));
        assert.ok(tones.some((t) => t.hertz === 1500 && t.type === 'square'), JSON.stringify(tones));
        assert.deepEqual(problems, []);

        await page.click('#restart');
        await waitForText(page, 17, 37, '  OK  ');
        await page.close();
    });

    test('the mute switch keeps the tones silent', async () => {
        const {page} = await newPage(kToneLog);
        await openTrainer(page, `${site.origin}/commandlab/`);
        await page.click('#mute');
        assert.equal(await page.$eval('#mute', (b) => b.getAttribute('aria-pressed')), 'true');
        // Past the title, then one digit too many for the one-digit structure question.
        for (const key of ['Space', 'Digit1', 'Digit2']) {
            await page.keyboard.press(key);
        }
        await page.waitForFunction(() => performance.getEntriesByName('screen-painted').length > 0);
        assert.deepEqual(await page.evaluate(() => window.tonesStarted), []);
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
});
