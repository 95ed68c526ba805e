// Attempt records in the browser: each trainer's page offers the record of a finished
// exercise for download (inputlab's also of a window closed before the grade), and the one
// check page replays each record with the trainer that wrote it, accepting it as it was
// saved and refusing it once its outcome or one of its keys or actions is edited.
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {browserForTests} from './support/browser.mjs';
import {keyNames, openTrainer, typeTaken} from './support/cell-screen.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {openWindowPage, passOpeningBoxes, pressButton} from './support/window-page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// One request with one wrong link number; see commandlab.test.mjs.
const kOneRequestKeys = readFileSync(join(here, 'fixtures/commandlab-one-request.keys'));

const {chromium, site, scratch} = browserForTests({scratch: 'labs-records-'});

// The record the page offers after the whole one-request exercise.
async function recordOfAnExercise() {
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument('Date.now = () => 1;');
    await openTrainer(page, `${site.origin}/commandlab/?student=${encodeURIComponent('Иванов И.')}`);
    await typeTaken(page, keyNames(kOneRequestKeys));
    const offered = await offeredRecord(page);
    await page.close();
    return offered;
}

// The link the page offers, once it does, and the text it saves.
async function offeredRecord(page) {
    await page.waitForSelector('#save-record:not([hidden])');
    const offer = await page.$eval('#save-record', (link) => ({
        text: link.textContent, download: link.download, href: link.href,
    }));
    const saved = await page.evaluate((href) => fetch(href).then((r) => r.text()), offer.href);
    return {offer, saved};
}

const kInputlabStudent = 'Сидорова Анна, ИКТ-31';

// inputlab's page past its opening boxes, started with a 2x2 matrix.
async function startedInputlab() {
    const page = await chromium.browser.newPage();
    await openWindowPage(page, `${site.origin}/inputlab/`);
    await passOpeningBoxes(page);
    const student = new ScanStudent(page);
    await student.start(2, 2, kInputlabStudent);
    return {page, student};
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
        summary: document.getElementById('summary').textContent,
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
        assert.match(result.reports[0], /^запись 1 \(строка 1\), Иванов И\., начата \S+: сходится: итог, 1 ошибка$/);
        assert.equal(result.summary, '1 запись, из них 1 сходится');
    });

    test('the check page refuses it with its outcome or a key edited', async () => {
        const fewer = saved.replace('"errors":1', '"errors":0');
        const result = await checkOnThePage('edited.jsonl', fewer);
        assert.equal(result.checked, 'fails');
        assert.match(result.reports[0], /НЕ СХОДИТСЯ: записано: итог, 0 ошибок; при повторе: итог, 1 ошибка/);

        const record = JSON.parse(saved);
        // The first structure value, NA: another digit.
        record.keys[1] = record.keys[1] === 0x32 ? 0x33 : 0x32;
        const keyEdited = await checkOnThePage('key.jsonl', JSON.stringify(record) + '\n');
        assert.equal(keyEdited.checked, 'fails');
        assert.match(keyEdited.reports[0], new RegExp(`повтор расходится с записью на клавише 2 из ${record.keys.length}`));
    });
});

describe('inputlab records in the browser', () => {
    let saved;
    test('the grade offers the record of the exercise played on the page', async () => {
        const {page, student} = await startedInputlab();
        const grade = await student.playToGrade();
        // Offered at the grade, with the window still there.
        const {offer, saved: text} = await offeredRecord(page);
        saved = text;
        assert.equal(await page.$eval('.form-window', (frame) => frame.checkVisibility()), true);
        assert.equal(offer.text, 'Сохранить результат');
        assert.match(offer.download, /^inputlab-Сидорова Анна, ИКТ-31-\d{4}-\d\d-\d\d\.jsonl$/);
        assert.ok(text.endsWith('\n') && text.indexOf('\n') === text.length - 1, 'one line');
        const record = JSON.parse(text);
        assert.equal(record.trainer, 'inputlab');
        assert.equal(record.student, kInputlabStudent);
        assert.equal(record.end, 'grade');
        assert.equal(record.errors, 0);
        assert.equal(record.grade, grade.split('\t').at(-1));
        assert.ok(record.answers > 0);
        // The two opening boxes, START with the texts typed, every box answered on the way.
        assert.deepEqual(record.actions.slice(0, 2).map((a) => a.box), ['ok', 'ok']);
        assert.deepEqual(record.actions[2].texts, {Edit1: '2', Edit2: '2', Edit10: kInputlabStudent});
        assert.equal(record.actions.filter((a) => 'box' in a).length, student.boxes.length + 2);
        // Nothing changes it after the grade.
        await page.click('#Button2');
        await page.waitForSelector('#end:not([hidden])');
        assert.equal(await page.evaluate((href) => fetch(href).then((r) => r.text()), offer.href), text);
        await page.close();
    });

    test('the check page accepts it as saved', async () => {
        const result = await checkOnThePage('inputlab.jsonl', saved);
        assert.equal(result.checked, 'holds');
        assert.equal(result.reports.length, 1);
        assert.match(result.reports[0], /^запись 1 \(строка 1\), Сидорова Анна, ИКТ-31, начата .*: сходится: оценка ОТЛИЧНО, 0 ошибок в \d+ ответах?$/);
    });

    test('the check page refuses it with its outcome or one action edited', async () => {
        const fewer = saved.replace('"errors":0', '"errors":1');
        const result = await checkOnThePage('outcome.jsonl', fewer);
        assert.equal(result.checked, 'fails');
        assert.match(result.reports[0], /НЕ СХОДИТСЯ: записано: оценка ОТЛИЧНО, 1 ошибка в \d+ ответах?; при повторе: оценка ОТЛИЧНО, 0 ошибок/);

        // The first answer typed after START, one digit changed.
        const record = JSON.parse(saved);
        const at = record.actions.findIndex((a, i) => i > 2 && a.press
            && Object.entries(a.texts).some(([edit, text]) => !['Edit1', 'Edit2', 'Edit10'].includes(edit) && text !== ''));
        assert.ok(at > 2);
        const [edit, text] = Object.entries(record.actions[at].texts)
            .find(([name, typed]) => !['Edit1', 'Edit2', 'Edit10'].includes(name) && typed !== '');
        record.actions[at].texts[edit] = text.slice(0, -1) + (text.endsWith('1') ? '0' : '1');
        const edited = await checkOnThePage('action.jsonl', JSON.stringify(record) + '\n');
        assert.equal(edited.checked, 'fails');
        assert.match(edited.reports[0], new RegExp(`расходится с записью на действии ${at + 1} из ${record.actions.length} \\(нажатие Button3`));
    });

    test('a window closed before the grade offers its record as abandoned, which holds', async () => {
        const {page, student} = await startedInputlab();
        await pressButton(page, 'Button3');
        await student.answerBoxes();
        await page.click('#Button2');
        await page.waitForSelector('#end:not([hidden])');
        const {saved: text} = await offeredRecord(page);
        await page.close();
        const record = JSON.parse(text);
        assert.equal(record.end, 'abandoned');
        assert.equal(record.grade, '');
        assert.equal(record.actions.at(-1).press, 'Button2');
        const result = await checkOnThePage('abandoned.jsonl', text);
        assert.equal(result.checked, 'holds');
        assert.match(result.reports[0], /сходится: прервана, 0 ошибок в \d+ ответах?$/);
    });

    test('one file with records of both trainers is checked record by record', async () => {
        const {saved: commandlab} = await recordOfAnExercise();
        const result = await checkOnThePage('both.jsonl', saved + commandlab + '{"trainer":"lab2"}\n');
        assert.equal(result.checked, 'fails');
        assert.equal(result.reports.length, 3);
        assert.match(result.reports[0], /сходится: оценка ОТЛИЧНО/);
        assert.match(result.reports[1], /сходится: итог, 1 ошибка$/);
        assert.equal(result.reports[2], 'запись 3 (строка 3): не запись commandlab или inputlab: записана тренажёром lab2');
        assert.equal(result.summary, '3 записи, из них 2 сходятся');
    });

    test('counts take the form of their noun', async () => {
        const page = await chromium.browser.newPage();
        await page.goto(`${site.origin}/check/`);
        const forms = await page.evaluate(() => [0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112]
            .map((n) => countOf(n, 'запись', 'записи', 'записей')));
        assert.deepEqual(forms, ['0 записей', '1 запись', '2 записи', '4 записи', '5 записей', '11 записей',
                                 '12 записей', '14 записей', '21 запись', '22 записи', '25 записей',
                                 '101 запись', '111 записей', '112 записей']);
        await page.close();
    });
});
