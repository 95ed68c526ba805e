// The check page with the files an instructor is handed: bytes that are not UTF-8 fail as they
// do on the desktop, a file far larger than any record is refused line by line while the page
// stays responsive (the check runs in a worker) and tells its progress, and the class table
// gathers both trainers' records, sorts by any column and saves as CSV.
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
        assert.match(report, /^запись 1 \(строка 1\): не запись commandlab или inputlab$/);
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
            assert.equal(all[i], `запись ${i + 1} (строка ${i + 1}): не прочитана: ${line.length - 1} байта, длиннее любой записи (1048576)`);
        }
        assert.match(all[4], /сходится: оценка ОТЛИЧНО/);
        await page.close();
    });

    test('the class table holds both trainers, sorts by a column and saves as CSV', async () => {
        const page = await openCheckPage();
        const edited = kInputlabRecord.replace('"errors":1,', '"errors":0,');
        await choose(page, [['one.jsonl', kInputlabRecord + kCommandlabRecord],
                            ['two.jsonl', edited]]);
        await page.waitForSelector('body[data-checked]');
        const table = () => page.$$eval('#class-rows tr', (rows) => rows.map(
            (row) => [...row.cells].map((cell) => cell.textContent)));
        const rows = await table();
        assert.deepEqual(rows.map((row) => [row[0], row[1], row[2], row[7]]), [
            ['Иванов И.', 'commandlab', '1', 'да'],
            ['Сидоров Пётр, ЦСК-41', 'inputlab', '2', 'нет'],
        ]);
        await page.click('th[data-key="errors"] button');
        await page.click('th[data-key="errors"] button');
        assert.equal((await table())[0][1], 'commandlab', 'most errors first');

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
        assert.ok(text.startsWith('\ufeffstudent,trainer,attempts,'), text);
        assert.match(text, /\r\n"Сидоров Пётр, ЦСК-41","inputlab",2,"grade ОТЛИЧНО, 1 error in 22 answers",/);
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
        assert.equal(all[2], 'запись 3 (строка 3): не запись commandlab или inputlab');
        assert.match(await page.$eval('.check-file h2', (title) => title.textContent), /^both\\x1b\[1A\.jsonl: /);
        assert.match(await page.$eval('#limits', (limits) => limits.textContent), /не то, кто этот ввод набирал/);
        await page.close();
    });
});
