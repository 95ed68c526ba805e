// An attempt in a trainer's page outlives the page: kept in the browser as it goes, under its
// trainer and page, and gone once the attempt reaches its end; a reload, or the page opened
// again in the same browser (the served page and the single file from disk alike), asks
// «Продолжить прерванную работу?» and goes on with it where it was left, drawn once, or starts
// afresh and keeps the old record as abandoned.
import assert from 'node:assert/strict';
import {copyFileSync, mkdtempSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {browserForTests, denyDownloads, siteDir} from './support/browser.mjs';
import {keyNames, openTrainer, pressKey, rows, typeTaken} from './support/cell-screen.mjs';
import {report} from './support/figures.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {openBox, openWindowPage, passOpeningBoxes, pressBoxButton, pressButton, typeInto} from './support/window-page.mjs';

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

// Six requests with nine wrong answers, to the verdict: the longest exercise that ends there.
const kSixRequests = readFileSync(join(here, 'fixtures/commandlab-six-requests.jsonl'), 'utf8').trimEnd();
// Marks of the page, counted by name as they come (window.marksSince(names): those counted since
// the last call, the ones not yet handed to the observer too).
const kMarksCounted = `window.marksSeen = [];
    const observer = new PerformanceObserver((list) => { window.marksSeen.push(...list.getEntries()); });
    observer.observe({entryTypes: ['mark']});
    window.marksSince = (names) => {
        const seen = [...window.marksSeen, ...observer.takeRecords()];
        window.marksSeen = [];
        return seen.filter((entry) => names.includes(entry.name)).length;
    };`;

const {chromium, site, scratch} = browserForTests({scratch: 'labs-resume-'});

async function newPage(context = null) {
    const page = await (context ?? chromium.browser).newPage();
    await denyDownloads(page);
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    for (const script of [kStoppedClock, kKeepingTimed, kProgressSeen, kMarksCounted]) {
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

// The page of `trainer` as the student opens it: from the site, or its single file from disk
// (copied alone into a folder of its own).
function pageUrl(trainer, form) {
    if (form === 'served') {
        return `${site.origin}/${trainer}/`;
    }
    const folder = mkdtempSync(join(scratch, 'alone-'));
    copyFileSync(join(siteDir, `${trainer}.html`), join(folder, `${trainer}.html`));
    return pathToFileURL(join(folder, `${trainer}.html`)).href;
}

// The page comes again, by a reload or as a new tab in the same browser, the old one closed;
// the browser's question before leaving is answered yes. The page, as it now is.
async function comeBack(page, how, url, open) {
    if (how === 'reload') {
        page.on('dialog', (dialog) => dialog.accept());
        await page.reload();
        return {page, problems: []};
    }
    const context = page.browserContext();
    await page.close({runBeforeUnload: false});
    const again = await newPage(context);
    await again.page.goto(url);
    await open(again.page);
    return again;
}

const kAsked = 'Продолжить прерванную работу?';
const screenHolds = (page, text) => page.waitForFunction(
    (t) => [...document.querySelectorAll('#screen-text > div')].some((row) => row.textContent.includes(t)), {}, text);
// Keys taken by the program so far, as the page was last told.
const keysTaken = (page) => page.evaluate(() => (window.progressSeen ? JSON.parse(window.progressSeen).keys.length : 0));
const keyBytes = (names) => names.length + names.filter((name) => name.startsWith('Arrow')).length;

// Answers the question (Enter on Да, which is chosen first; the arrow and Enter for Нет) and
// waits until the program wants its next key: the milliseconds that took, and the paints.
async function answer(page, yes) {
    if (!yes) {
        await pressKey(page, 'ArrowRight');
    }
    const before = await page.evaluate(() => { window.marksSince([]); return performance.now(); });
    await pressKey(page, 'Enter');
    await page.waitForFunction((t) => performance.getEntriesByName('key-awaited')[0]?.startTime > t, {}, before);
    return page.evaluate((t) => ({ms: performance.getEntriesByName('key-awaited')[0].startTime - t,
                                  paints: window.marksSince(['screen-painted'])}), before);
}

describe('commandlab taken back', () => {
    for (const [form, how] of [['served', 'reload'], ['served', 'reopen'], ['single', 'reload'], ['single', 'reopen']]) {
        test(`${form === 'served' ? 'the site\'s page' : 'the single file from disk'}, after a ${how}: Да goes on where it was left`, async () => {
            const url = pageUrl('commandlab', form);
            let {page, problems} = await newPage();
            await page.goto(url);
            await openTrainer(page, url);
            const typed = kOneRequestKeys.slice(0, 60);
            await typeTaken(page, typed);
            await page.waitForFunction((n) => window.progressSeen && JSON.parse(window.progressSeen).keys.length === n,
                                       {}, keyBytes(typed));
            const screenBefore = await rows(page);

            ({page} = await comeBack(page, how, url, (again) => openTrainer(again, url)));
            await screenHolds(page, kAsked);
            const {paints} = await answer(page, true);
            assert.deepEqual(await rows(page), screenBefore);
            assert.equal(paints, 1, 'the replay is drawn once');

            await typeTaken(page, kOneRequestKeys.slice(60));
            await page.waitForSelector('#end:not([hidden])');
            const record = JSON.parse(await page.evaluate(
                () => fetch(document.getElementById('save-record').href).then((r) => r.text())));
            assert.deepEqual({end: record.end, errors: record.errors, keys: record.keys.length,
                              interruptions: record.interruptions?.length},
                             {end: 'verdict', errors: 1, keys: keyBytes(kOneRequestKeys), interruptions: 1});
            assert.deepEqual(await keptRecords(page), []);
            assert.deepEqual(problems, []);
            await page.close();
        });
    }

    test('Нет starts afresh; the old record stays, as abandoned', async () => {
        const url = pageUrl('commandlab', 'served');
        let {page} = await newPage();
        await openTrainer(page, url);
        const typed = kOneRequestKeys.slice(0, 20);
        await typeTaken(page, typed);
        await page.waitForFunction((n) => window.progressSeen && JSON.parse(window.progressSeen).keys.length === n,
                                   {}, keyBytes(typed));
        const old = JSON.parse(await page.evaluate(() => window.progressSeen));
        ({page} = await comeBack(page, 'reload', url));
        await screenHolds(page, kAsked);
        await answer(page, false);
        await screenHolds(page, 'Цифровые системы коммутации');
        assert.equal(await keysTaken(page), 0);
        await pressKey(page, 'Space');
        await page.waitForFunction(() => window.progressSeen && JSON.parse(window.progressSeen).keys.length === 1);
        const kept = await keptRecords(page);
        assert.equal(kept.length, 2);
        assert.deepEqual(kept.find((record) => record.keys.length === old.keys.length), old);
        assert.ok(kept.some((record) => record.keys.length === 1 && !record.interruptions));
        await page.close();
    });

    test('six requests, nine errors: the attempt is back in the page, drawn once, and goes on to its verdict', async () => {
        const url = pageUrl('commandlab', 'served');
        let {page, problems} = await newPage();
        await openTrainer(page, url);
        await pressKey(page, 'Space');
        await page.waitForFunction(() => window.progressSeen && JSON.parse(window.progressSeen).keys.length === 1);
        // The attempt cut off 27 key bytes before its end, in its last answers.
        const kTyped = 27;
        const whole = JSON.parse(kSixRequests);
        const cut = {...whole, end: 'abandoned', keys: whole.keys.slice(0, -kTyped), screens: whole.screens.slice(0, -kTyped)};
        await page.evaluate((line) => localStorage.setItem(localStorage.key(0), line), JSON.stringify(cut));
        ({page} = await comeBack(page, 'reload', url));
        await screenHolds(page, kAsked);
        const {ms, paints} = await answer(page, true);
        report('six requests taken back, Да to the next key wanted', [ms]);
        assert.equal(paints, 1);
        await page.evaluate(() => { window.keepingMs = []; });
        await typeTaken(page, keyNames(whole.keys.slice(-kTyped)));
        await page.waitForSelector('#end:not([hidden])');
        report('keeping a six-request attempt after a key', await page.evaluate(() => window.keepingMs));
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа закончена: 9 ошибок.');
        assert.deepEqual(problems, []);
        await page.close();
    });
});

// What inputlab's window shows: every shown control's text, the grids' cells, the open box.
const windowState = (page) => page.evaluate(() => ({
    controls: [...document.querySelectorAll('.form-client .ctl')].filter((node) => node.checkVisibility())
        .map((node) => `${node.id}: ${'value' in node ? node.value : node.textContent}`),
    box: document.querySelector('.message-box .box-text')?.textContent ?? null,
}));

// A student of a `rows` x `columns` exercise who stops (the page then cut off) after `questions`
// typed questions, each answered right, the first after a wrong "9" (never right in a 2x2 or a
// 3x3 exercise's first question: no line state holds a 9).
async function playUntilCut(page, rows, columns, questions) {
    await passOpeningBoxes(page);
    const cut = new Error('cut off');
    let asked = 0;
    const student = new ScanStudent(page, {
        onQuestion: async () => {
            if (++asked > questions) {
                throw cut;
            }
            if (asked === 1) {
                await typeInto(page, 'Edit4', '9');
                await pressButton(page, 'Button3');
                await student.answerBoxes();
            }
        },
    });
    await student.start(rows, columns, 'Петрова Анна');
    await student.playToGrade().catch((error) => {
        if (error !== cut) {
            throw error;
        }
    });
}

const kInputlabAsked = 'Продолжить прерванную работу?';

// Waits for the question and answers it: the milliseconds to the window's next wait, and how
// often the page yielded to the browser on the way (it waits for a press, or a box is open): the
// window is painted only then.
async function answerBox(page, label) {
    await page.waitForFunction((t) => document.querySelector('.message-box .box-text')?.textContent === t,
                               {}, kInputlabAsked);
    assert.deepEqual((await openBox(page)).buttons, ['Да', 'Нет']);
    await page.evaluate(() => { window.marksSince([]); window.answeredAt = performance.now(); });
    await pressBoxButton(page, label);
    return page.evaluate(() => {
        const marks = ['window-ready', 'box-shown'].flatMap((name) => performance.getEntriesByName(name));
        return {ms: Math.max(...marks.map((m) => m.startTime)) - window.answeredAt,
                yields: window.marksSince(['window-ready', 'box-shown'])};
    });
}

describe('inputlab taken back', () => {
    for (const [form, how] of [['served', 'reload'], ['served', 'reopen'], ['single', 'reload'], ['single', 'reopen']]) {
        test(`${form === 'served' ? 'the site\'s page' : 'the single file from disk'}, after a ${how}: Да goes on where it was left`, async () => {
            const url = pageUrl('inputlab', form);
            let {page, problems} = await newPage();
            await openWindowPage(page, url);
            await playUntilCut(page, 3, 3, 3);
            const before = await windowState(page);
            ({page} = await comeBack(page, how, url, (again) => again.waitForSelector('.message-box')));
            const {yields} = await answerBox(page, 'Да');
            assert.equal(yields, 1, 'the replay is drawn once');
            assert.deepEqual(await windowState(page), before);

            // On from the question open when the page was cut off.
            const student = new ScanStudent(page);
            student.columns = 3;
            await student.answerTypedQuestion();
            await student.playToGrade();
            const record = JSON.parse(await page.evaluate(
                () => fetch(document.getElementById('save-record').href).then((r) => r.text())));
            assert.deepEqual({end: record.end, errors: record.errors, student: record.student,
                              interruptions: record.interruptions?.length},
                             {end: 'grade', errors: 1, student: 'Петрова Анна', interruptions: 1});
            assert.deepEqual(await keptRecords(page), []);
            assert.deepEqual(problems, []);
            await page.close();
        });
    }

    test('Нет starts afresh; the old record stays, as abandoned', async () => {
        const url = pageUrl('inputlab', 'served');
        let {page} = await newPage();
        await openWindowPage(page, url);
        await playUntilCut(page, 2, 2, 1);
        const old = JSON.parse(await page.evaluate(() => window.progressSeen));
        ({page} = await comeBack(page, 'reload', url));
        await answerBox(page, 'Нет');
        assert.match((await openBox(page)).text, /Лабораторная работа №1/);
        await pressBoxButton(page, 'OK');
        await page.waitForFunction(() => window.progressSeen);
        const kept = await keptRecords(page);
        assert.equal(kept.length, 2);
        assert.deepEqual(kept.find((record) => record.actions.length === old.actions.length), old);
        assert.ok(kept.some((record) => record.actions.length === 1 && !record.interruptions));
        await page.close();
    });

    test('a 10x10 exercise: the attempt is back in the page, drawn once', async () => {
        const url = pageUrl('inputlab', 'served');
        let {page, problems} = await newPage();
        await openWindowPage(page, url);
        await playUntilCut(page, 10, 10, 40);
        const before = await windowState(page);
        ({page} = await comeBack(page, 'reload', url));
        const {ms, yields} = await answerBox(page, 'Да');
        report('a 10x10 attempt taken back, Да to the window waiting', [ms]);
        assert.equal(yields, 1);
        assert.deepEqual(await windowState(page), before);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('a served page fetches the program that can take an attempt back only where one can be', () => {
    // The trainer's program files the page fetches from now on (a frame's too).
    const programsFetched = (page) => {
        const names = new Set();
        page.on('request', (request) => {
            const name = new URL(request.url()).pathname.split('/').pop();
            if (/\.(js|wasm)$/.test(name) && /^(commandlab|inputlab)/.test(name)) {
                names.add(name);
            }
        });
        return names;
    };
    const trainers = [
        ['commandlab', (page, url) => openTrainer(page, url), async (page) => {
            await typeTaken(page, kOneRequestKeys.slice(0, 5));
            await page.waitForFunction(() => window.progressSeen);
        }, (page) => screenHolds(page, kAsked)],
        ['inputlab', (page, url) => openWindowPage(page, url), (page) => playUntilCut(page, 2, 2, 1),
         (page) => page.waitForSelector('.message-box')],
    ];
    for (const [trainer, open, step, asked] of trainers) {
        test(`${trainer}: afresh without a kept attempt, the one that takes back with one`, async () => {
            const url = pageUrl(trainer, 'served');
            const {page} = await newPage();
            const fetched = programsFetched(page);
            await open(page, url);
            const fresh = () => {
                assert.ok(fetched.has(`${trainer}.wasm`), [...fetched].join(' '));
                assert.ok(![...fetched].some((name) => name.includes('resuming')), [...fetched].join(' '));
            };
            fresh();
            // Nothing is kept before the attempt's first step: a reload starts afresh again.
            await page.waitForFunction(() => performance.getEntriesByName('key-awaited').length > 0
                || document.querySelector('.message-box'));
            assert.deepEqual(await keptRecords(page), []);
            fetched.clear();
            await page.reload();
            await open(page, url);
            fresh();
            await step(page);
            fetched.clear();
            await comeBack(page, 'reload', url);
            await asked(page);
            assert.ok(fetched.has(`${trainer}-resuming.js`) && fetched.has(`${trainer}-resuming.wasm`),
                      [...fetched].join(' '));
            await page.close();
        });
    }

    test('in a frame, where a learning-management system can keep one, the one that takes back', async () => {
        const {page} = await newPage();
        const fetched = programsFetched(page);
        await page.goto(`${site.origin}/`);
        await page.evaluate(() => new Promise((resolve) => {
            const frame = Object.assign(document.createElement('iframe'), {src: 'commandlab/'});
            frame.addEventListener('load', resolve);
            document.body.append(frame);
        }));
        await page.waitForFunction(() => document.querySelector('iframe').contentWindow.performance
            .getEntriesByType('resource').some((entry) => entry.name.endsWith('commandlab-resuming.wasm')));
        assert.ok(!fetched.has('commandlab.wasm'), [...fetched].join(' '));
        await page.close();
    });
});
