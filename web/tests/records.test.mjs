// Attempt records in the browser: the commandlab page offers the record of a finished
// exercise for download, and the check page replays it, accepting it as it was saved
// and refusing it once its outcome is edited.
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {serveSite, startBrowser} from './support/browser.mjs';
import {keyNames, openTrainer, pressKey, waitForText} from './support/cell-screen.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// One request with one wrong link number; see commandlab.test.mjs.
const kOneRequestKeys = readFileSync(join(here, 'fixtures/commandlab-one-request.keys'));

let chromium;
let site;
let scratch;
before(async () => {
    chromium = await startBrowser();
    site = await serveSite();
    scratch = mkdtempSync(join(tmpdir(), 'labs-records-'));
});
after(async () => {
    await chromium?.close();
    await site?.close();
    rmSync(scratch, {recursive: true, force: true});
});

// The record the page offers after the whole one-request exercise.
async function recordOfAnExercise() {
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument('Date.now = () => 1;');
    await openTrainer(page, `${site.origin}/commandlab/?student=${encodeURIComponent('Иванов И.')}`);
    const names = keyNames(kOneRequestKeys);
    for (let i = 0; i < names.length; ++i) {
        if (i === names.length - 1) {
            await waitForText(page, 10, 23, ' ЧИСЛО ОШИБОК- 1');
        }
        await pressKey(page, names[i]);
    }
    await page.waitForSelector('#save-record:not([hidden])');
    const offer = await page.$eval('#save-record', (link) => ({
        text: link.textContent, download: link.download, href: link.href,
    }));
    const saved = await page.evaluate((href) => fetch(href).then((r) => r.text()), offer.href);
    await page.close();
    return {offer, saved};
}

async function checkOnThePage(name, text) {
    const file = join(scratch, name);
    writeFileSync(file, text);
    const page = await chromium.browser.newPage();
    await page.goto(`${site.origin}/check/`);
    await page.waitForSelector('body[data-ready]');
    const input = await page.$('#files');
    await input.uploadFile(file);
    await page.waitForSelector('body[data-checked]');
    const result = await page.evaluate(() => ({
        checked: document.body.dataset.checked,
        reports: [...document.querySelectorAll('.check-results li')].map((li) => li.textContent),
    }));
    await page.close();
    return result;
}

describe('records in the browser', () => {
    let saved;
    test('the end offers the record, which holds the keys typed', async () => {
        const {offer, saved: text} = await recordOfAnExercise();
        saved = text;
        assert.equal(offer.text, 'Сохранить результат');
        assert.match(offer.download, /^commandlab-Иванов И\.-\d{4}-\d\d-\d\d\.jsonl$/);
        assert.ok(text.endsWith('\n') && text.indexOf('\n') === text.length - 1, 'one line');
        const record = JSON.parse(text);
        assert.equal(record.trainer, 'commandlab');
        assert.equal(record.student, 'Иванов И.');
        assert.equal(record.end, 'verdict');
        assert.equal(record.errors, 1);
        assert.equal(record.draws.length, 6);
        assert.deepEqual(record.keys, [...kOneRequestKeys]);
        assert.equal(record.screens.length, record.keys.length + 1);
    });

    test('the check page accepts the record as saved', async () => {
        const result = await checkOnThePage('saved.jsonl', saved);
        assert.equal(result.checked, 'holds');
        assert.equal(result.reports.length, 1);
        assert.match(result.reports[0], /holds: verdict, 1 error$/);
    });

    test('the check page refuses it with its outcome or a key edited', async () => {
        const fewer = saved.replace('"errors":1', '"errors":0');
        const result = await checkOnThePage('edited.jsonl', fewer);
        assert.equal(result.checked, 'fails');
        assert.match(result.reports[0], /DOES NOT HOLD: recorded verdict, 0 errors, replayed verdict, 1 error/);

        const record = JSON.parse(saved);
        // The first structure value, NA: another digit.
        record.keys[1] = record.keys[1] === 0x32 ? 0x33 : 0x32;
        const keyEdited = await checkOnThePage('key.jsonl', JSON.stringify(record) + '\n');
        assert.equal(keyEdited.checked, 'fails');
        assert.match(keyEdited.reports[0], new RegExp(`at key 2 of ${record.keys.length}`));
    });
});
