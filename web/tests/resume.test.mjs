// An attempt in a trainer's page outlives the page: kept in the browser as it goes, under its
// trainer and page, and gone once the attempt reaches its end.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {browserForTests, denyDownloads} from './support/browser.mjs';
import {keyNames, openTrainer, typeTaken} from './support/cell-screen.mjs';
import {report} from './support/figures.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {openWindowPage, passOpeningBoxes} from './support/window-page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const kOneRequestKeys = keyNames(readFileSync(join(here, 'fixtures/commandlab-one-request.keys')));
// The page's clock seeds the generator: stopped at 1 it draws what the fixture's keys answer.
const kStoppedClock = 'Date.now = () => 1;';
// How long the page took to keep the attempt after each input ("attempt-kept").
const kKeepingTimed = `window.keepingMs = [];
    new PerformanceObserver((list) => window.keepingMs.push(...list.getEntriesByName('attempt-kept')
        .map((entry) => entry.duration))).observe({entryTypes: ['measure']});`;
// The last record as it stood that the trainer told its page.
const kProgressSeen = "document.addEventListener('trainer-progress', (e) => { window.progressSeen = e.detail.text; });";

const {chromium, site} = browserForTests();

async function newPage() {
    const page = await chromium.browser.newPage();
    await denyDownloads(page);
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    for (const script of [kStoppedClock, kKeepingTimed, kProgressSeen]) {
        await page.evaluateOnNewDocument(script);
    }
    return {page, problems};
}

// Everything the page's browser keeps for its origin, as records.
const keptRecords = (page) => page.evaluate(() => Object.values(localStorage).map((text) => JSON.parse(text)));

describe('an attempt kept as it goes', () => {
    test('each trainer\'s attempt under its own key, after every input; an end leaves nothing', async () => {
        const {page, problems} = await newPage();
        await openTrainer(page, `${site.origin}/commandlab/`);
        const typed = kOneRequestKeys.slice(0, 60);
        await typeTaken(page, typed);
        await page.waitForFunction((n) => window.progressSeen && JSON.parse(window.progressSeen).keys.length === n,
                                   {}, typed.length + typed.filter((name) => name.startsWith('Arrow')).length);
        const [commandlab] = await keptRecords(page);
        assert.deepEqual(commandlab, JSON.parse(await page.evaluate(() => window.progressSeen)));
        assert.equal(commandlab.end, 'abandoned');
        assert.equal(commandlab.errors, 1);
        report('keeping commandlab\'s attempt after a key', await page.evaluate(() => window.keepingMs));

        // inputlab in the same browser: its own key beside commandlab's.
        const inputlab = await page.browserContext().newPage();
        await denyDownloads(inputlab);
        await inputlab.evaluateOnNewDocument(kKeepingTimed);
        await openWindowPage(inputlab, `${site.origin}/inputlab/`);
        await passOpeningBoxes(inputlab);
        const student = new ScanStudent(inputlab);
        await student.start(3, 3, 'Петрова Анна');
        const kept = await keptRecords(inputlab);
        assert.deepEqual(kept.map((record) => record.trainer).sort(), ['commandlab', 'inputlab']);
        assert.deepEqual(kept.find((record) => record.trainer === 'commandlab'), commandlab);
        assert.equal(kept.find((record) => record.trainer === 'inputlab').student, 'Петрова Анна');
        await student.playToGrade();
        report('keeping inputlab\'s attempt after an action', await inputlab.evaluate(() => window.keepingMs));
        assert.deepEqual((await keptRecords(inputlab)).map((record) => record.trainer), ['commandlab']);

        await page.bringToFront();
        await typeTaken(page, kOneRequestKeys.slice(typed.length));
        await page.waitForSelector('#end:not([hidden])');
        assert.deepEqual(await keptRecords(page), []);
        assert.deepEqual(problems, []);
        await inputlab.close();
        await page.close();
    });
});
