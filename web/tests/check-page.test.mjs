// The check page with the files an instructor is handed: bytes that are not UTF-8 fail as they
// do on the desktop, a file far larger than any record is refused line by line while the page
// stays responsive (the check runs in a worker) and tells its progress, a file of a million
// broken lines costs the page a few lines of text, and the class table gathers both trainers'
// records by account, flags a name under two accounts, sorts by any column and saves as CSV.
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {browserForTests, siteDir} from './support/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const kInputlabRecord = readFileSync(join(here, '../../inputlab/tests/program/attempt.jsonl'), 'utf8');
const kCommandlabRecord = readFileSync(
    join(here, '../../commandlab/tests/attempts/fixtures/commandlab-1.0.2.2.jsonl'), 'utf8');

const {chromium, site, scratch} = browserForTests({scratch: 'labs-check-page-'});

async function openCheckPage(address = `${site.origin}/check/`) {
    const page = await chromium.browser.newPage();
    await page.goto(address);
    await page.waitForSelector('body[data-ready]');
    return page;
}

async function choose(page, files) {
    const paths = files.map(([name, bytes]) => {
        const path = join(scratch, name);
        writeFileSync(path, bytes);
        return path;
    });
    await (await page.$('#files')).uploadFile(...paths);
}

// 1048576 as the catalog writes it in Russian: «1 048 576».
const grouped = (count) => String(count).replace(/\B(?=(\d{3})+(?!\d))/g, ' ');

async function reports(page) {
    return page.$$eval('.check-results li', (items) => items.map((item) => item.textContent));
}

describe('the check page', () => {
    test('bytes that are not UTF-8 fail the record, as on the desktop', async () => {
        const page = await openCheckPage();
        const bytes = Buffer.from(kInputlabRecord.replace('Сидоров', 'Сид\u0000ров'), 'utf8');
        // A lone continuation byte in place of the NUL.
        bytes[bytes.indexOf(0)] = 0x80;
        await choose(page, [['bad.jsonl', bytes]]);
        await page.waitForSelector('body[data-checked]');
        assert.equal(await page.$eval('body', (body) => body.dataset.checked), 'fails');
        const [report] = await reports(page);
        assert.match(report, /^запись 1 \(строка 1\): не запись commandlab или inputlab: не JSON: ошибка на байте \d+$/);
        await page.close();
    });

    test('a 40 MB file is refused line by line, with progress, and the page stays responsive', async () => {
        const page = await openCheckPage();
        const line = '[' + '0,'.repeat(5 << 20) + '0]\n';
        await choose(page, [['huge.jsonl', line.repeat(4)], ['good.jsonl', kInputlabRecord]]);
        const seen = new Set();
        const started = Date.now();
        while (!(await page.$('body[data-checked]'))) {
            // The page answers at once although the check is under way.
            const asked = Date.now();
            seen.add(await page.$eval('#status', (status) => status.textContent));
            assert.ok(Date.now() - asked < 1000, 'the page did not answer within a second');
            assert.ok(Date.now() - started < 120000, 'the check did not end');
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        assert.ok([...seen].some((text) => /^Проверяется huge\.jsonl: \d+ %$/.test(text)), [...seen].join(' | '));
        const all = await reports(page);
        assert.equal(all.length, 5);
        for (let i = 0; i < 4; ++i) {
            assert.equal(all[i], `запись ${i + 1} (строка ${i + 1}): не прочитана: ${grouped(line.length - 1)} байта, `
                + 'длиннее любой записи (1 048 576)');
        }
        assert.match(all[4], /сходится: оценка ОТЛИЧНО/);
        await page.close();
    });

    test('a million broken lines are counted, not listed, and the page stays light', async () => {
        const page = await openCheckPage();
        await choose(page, [['broken.jsonl', '{}\n'.repeat(300000) + kInputlabRecord]]);
        const started = Date.now();
        while (!(await page.$('body[data-checked]'))) {
            const asked = Date.now();
            await page.$eval('#status', (status) => status.textContent);
            assert.ok(Date.now() - asked < 1000, 'the page did not answer within a second');
            assert.ok(Date.now() - started < 120000, 'the check did not end');
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        const all = await reports(page);
        assert.equal(all.length, 22, 'the first 20 of the kind, the count of them all, the record');
        assert.equal(all[0], 'запись 1 (строка 1): не запись commandlab или inputlab: нет текста «trainer»');
        assert.match(all[20], /сходится: оценка ОТЛИЧНО/);
        assert.equal(all[21], '300 000 строк: не записи; показаны первые 20');
        assert.match(await page.$eval('.check-file h2', (title) => title.textContent), /\(300001\)$/);
        const {JSHeapUsedSize} = await page.metrics();
        assert.ok(JSHeapUsedSize < 64 << 20, `the page holds ${JSHeapUsedSize} bytes`);
        await page.close();
    });

    test('a practice record says so in its line and has its own row, marked in the column «Режим»', async () => {
        const page = await openCheckPage();
        const practice = kCommandlabRecord.replace('"end":', '"mode":"practice","end":');
        await choose(page, [['one.jsonl', kCommandlabRecord + practice]]);
        await page.waitForSelector('body[data-checked]');
        const lines = await reports(page);
        assert.equal(lines.length, 2);
        assert.doesNotMatch(lines[0], /тренировка/);
        assert.match(lines[1], /; тренировка$/);
        const modes = await page.$$eval('#class-rows td[data-key="mode"]', (cells) => cells.map((c) => c.textContent));
        assert.deepEqual(modes, ['экзамен', 'тренировка']);
        await page.close();
    });

    test('the class table holds both trainers by account, sorts by a column and saves as CSV', async () => {
        const page = await openCheckPage();
        const edited = kInputlabRecord.replace('"errors":1,', '"errors":0,');
        // Another account that gives Сидоров's name.
        const another = kInputlabRecord.replace('"student":', '"login":"petrov","student":');
        await choose(page, [['one.jsonl', kInputlabRecord + kCommandlabRecord],
                            ['two.jsonl', edited], ['three.jsonl', another]]);
        await page.waitForSelector('body[data-checked]');
        const table = () => page.$$eval('#class-rows tr', (rows) => rows.map(
            (row) => [...row.cells].map((cell) => cell.textContent)));
        const rows = await table();
        assert.deepEqual(rows.map((row) => [row[0], row[1], row[2], row[3], row[5], row[9]]), [
            ['', 'Иванов И.', 'commandlab', '1', 'итог, 2 ошибки', 'да'],
            // The edited record is the last: its outcome is not taken for one.
            ['', 'Сидоров Пётр, ЦСК-41', 'inputlab', '2', 'не сходится', 'нет'],
            ['petrov', 'Сидоров Пётр, ЦСК-41', 'inputlab', '1', 'оценка ОТЛИЧНО, 1 ошибка в 22 ответах', 'да'],
        ]);
        assert.deepEqual(await page.$$eval('#class-rows tr.shared-name', (shared) => shared.length), 2);
        assert.deepEqual(await page.$$eval('#shared-names li', (items) => items.map((item) => item.textContent)),
            ['ИМЯ ПОД НЕСКОЛЬКИМИ УЧЁТНЫМИ ЗАПИСЯМИ: Сидоров Пётр, ЦСК-41: —, petrov']);
        await page.click('th[data-key="errors"] button');
        await page.click('th[data-key="errors"] button');
        assert.equal((await table())[0][2], 'commandlab', 'most errors first');

        const csv = await page.evaluate(() => new Promise((resolve) => {
            const click = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
                HTMLAnchorElement.prototype.click = click;
                fetch(this.href).then((response) => response.arrayBuffer())
                    .then((buffer) => resolve([this.download, [...new Uint8Array(buffer)]]));
            };
            document.getElementById('csv').click();
        }));
        assert.equal(csv[0], 'class.csv');
        const text = Buffer.from(csv[1]).toString('utf8');
        assert.ok(text.startsWith('\ufeffУчётная запись,Студент,Тренажёр,Попыток,'), text);
        assert.match(text, /\r\n"","Сидоров Пётр, ЦСК-41","inputlab",2,"оценка ОТЛИЧНО, 1 ошибка в 22 ответах","не сходится",/);
        assert.ok(text.endsWith('\r\n'), 'the last row ends with a line break');
        await page.close();
    });

    test('the page opened from disk, where no worker starts, checks the same', async () => {
        const page = await openCheckPage(pathToFileURL(join(siteDir, 'check.html')).href);
        // A name with an escape code, as a student could write it into the record.
        const named = kInputlabRecord.replace('"student":"Сидоров', '"student":"\\u001b[2KСидоров');
        await choose(page, [['both\u001b[1A.jsonl', named + kCommandlabRecord + '\u001b[2J\n']]);
        await page.waitForSelector('body[data-checked]');
        const all = await reports(page);
        assert.equal(all.length, 3);
        assert.match(all[0], /^запись 1 \(строка 1\), \\x1b\[2KСидоров Пётр, ЦСК-41, начата .*: сходится: оценка ОТЛИЧНО/);
        assert.match(all[1], /сходится: итог, 2 ошибки/);
        assert.equal(all[2], 'запись 3 (строка 3): не запись commandlab или inputlab: не JSON: ошибка на байте 1');
        assert.match(await page.$eval('.check-file h2', (title) => title.textContent), /^both\\x1b\[1A\.jsonl: /);
        assert.match(await page.$eval('#limits', (limits) => limits.textContent), /не то, кто этот ввод набирал/);
        await page.close();
    });
});
