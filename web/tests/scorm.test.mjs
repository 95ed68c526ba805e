// The SCORM packages of both trainers (SCORM 1.2 and 2004) as a learning-management system
// takes them: each manifest has what its standard requires and names only files the zip
// holds; each page, in a frame of a launch page that runs the real runtime of scorm-again,
// ends a whole exercise, a failed one and an abandoned one with the values the system is
// meant to keep; it finds the API from a window it was opened by too, and it is the site's
// page unchanged where no API can be reached.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {browserForTests, siteDir} from './support/browser.mjs';
import {keyNames, pressKey, textAt, typeTaken} from './support/cell-screen.mjs';
import {frameAsPage, serveLms, sessionSeconds} from './support/lms.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {openBox, passOpeningBoxes, pressBoxButton, pressButton, taskQuestions, typeInto} from './support/window-page.mjs';
import {readZip} from './support/zip.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// The packages lie beside the site.
const packagesDir = join(siteDir, '..');
// One request with one wrong answer (keys 57 and 58, "2" Enter, then Space past the
// message); see commandlab.test.mjs.
const kOneRequestKeys = keyNames(readFileSync(join(here, 'fixtures/commandlab-one-request.keys')));
const kBeforeWrongAnswer = kOneRequestKeys.slice(0, 57);
const kWrongAnswer = ['Digit2', 'Enter', 'Space'];
// The page's clock seeds the generator: stopped at 1 it draws what the fixture's keys answer.
const kStoppedClock = 'Date.now = () => 1;';
// Errors a page of the lesson's frame did not catch (the tab does not hear those of a frame
// from another site).
const kErrorsKept = "window.addEventListener('error', (e) => { (window.errorsSeen ??= []).push(e.message); });";
// The last record as it stood that the trainer told its page.
const kProgressSeen = "document.addEventListener('trainer-progress', (e) => { window.progressSeen = e.detail.text; });";
// The page's clock, put ahead by window.clockAhead milliseconds where a test sets it.
const kClockAhead = `const now = performance.now.bind(performance);
    performance.now = () => now() + (window.clockAhead ?? 0);`;
// Whether the page heard that the system keeps the record whole.
const kKeptSeen = "document.addEventListener('record-kept', () => { window.recordKept = true; });";

const kLearner = {id: 'u-2731', name: 'Петрова, Анна'};
const kTypedName = 'Петрова Анна, ИКТ-31';
const kCourse = 'Цифровые системы коммутации';
const kTopics = {
    commandlab: 'Программная организация процессов формирования и выдачи периферийных команд',
    inputlab: 'Программная организация процесса ввода',
};

// How each standard names what the tests look at.
const kStandards = {
    '1.2': {
        version: '1.2', whenTooLong: 'возьмите пакет SCORM 2004 или файл записи («Сохранить результат»)',
        file: '12', namespace: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
        adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2', scormType: 'scormtype', schemaVersion: '1.2',
        launchData: 'datafromlms',
        suspendLimit: 4096,
        outcome: (stored) => ({status: stored['cmi.core.lesson_status'], exit: stored['cmi.core.exit'],
                               score: stored['cmi.core.score.raw'], scaled: undefined,
                               time: stored['cmi.core.session_time'], record: stored['cmi.suspend_data']}),
        ended: (status) => ({status, exit: ''}),
        incomplete: {status: 'incomplete', exit: 'suspend'},
        interaction: (stored) => ({id: stored['cmi.interactions.0.id'], type: stored['cmi.interactions.0.type'],
                                   response: stored['cmi.interactions.0.student_response'],
                                   result: stored['cmi.interactions.0.result']}),
        wrong: 'wrong',
        time: /^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/,
    },
    '2004': {
        version: '2004', whenTooLong: 'возьмите файл записи («Сохранить результат»)',
        file: '2004', namespace: 'http://www.imsglobal.org/xsd/imscp_v1p1',
        adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3', scormType: 'scormType', schemaVersion: '2004 4th Edition',
        launchData: 'dataFromLMS',
        suspendLimit: 64000,
        outcome: (stored) => ({
            status: stored['cmi.completion_status'] === 'incomplete' ? 'incomplete' : stored['cmi.success_status'],
            completion: stored['cmi.completion_status'], exit: stored['cmi.exit'], score: stored['cmi.score.raw'],
            scaled: stored['cmi.score.scaled'], time: stored['cmi.session_time'], record: stored['cmi.suspend_data'],
        }),
        ended: (status) => ({status, completion: 'completed', exit: 'normal'}),
        incomplete: {status: 'incomplete', completion: 'incomplete', exit: 'suspend'},
        interaction: (stored) => ({id: stored['cmi.interactions.0.id'], type: stored['cmi.interactions.0.type'],
                                   response: stored['cmi.interactions.0.learner_response'],
                                   result: stored['cmi.interactions.0.result']}),
        wrong: 'incorrect',
        time: /^PT\d+H\d+M\d+(\.\d+)?S$/,
    },
};

const {chromium} = browserForTests({site: false});

// The manifest's structure as its standard's schemas and the content-packaging rules have it;
// [] when it holds. Parsed by the browser's namespace-aware XML parser.
function manifestProblems(page, xml, standard, files, trainer) {
    return page.evaluate((xml, s, files, course, topic) => {
        const problems = [];
        const doc = new DOMParser().parseFromString(xml, 'application/xml');
        if (doc.querySelector('parsererror')) {
            return ['not well-formed XML'];
        }
        const cp = (parent, name) => [...parent.children].filter((e) => e.namespaceURI === s.namespace && e.localName === name);
        const one = (parent, name) => {
            const found = cp(parent, name);
            if (found.length !== 1) {
                problems.push(`${parent.localName} holds ${found.length} ${name}`);
            }
            return found[0] ?? doc.createElement('missing');
        };
        const ncName = /^[A-Za-z_][\w.-]*$/;
        const root = doc.documentElement;
        if (root.namespaceURI !== s.namespace || root.localName !== 'manifest') {
            problems.push(`root ${root.namespaceURI} ${root.localName}`);
        }
        // The content package's elements in their schema's order.
        const order = [...root.children].filter((e) => e.namespaceURI === s.namespace).map((e) => e.localName);
        if (order.join() !== 'metadata,organizations,resources') {
            problems.push(`manifest holds ${order}`);
        }
        const metadata = one(root, 'metadata');
        if (one(metadata, 'schema').textContent !== 'ADL SCORM') {
            problems.push('schema');
        }
        if (one(metadata, 'schemaversion').textContent !== s.schemaVersion) {
            problems.push('schemaversion');
        }
        const ids = [...doc.querySelectorAll('[identifier]')].map((e) => e.getAttribute('identifier'));
        if (!ids.includes(root.getAttribute('identifier'))) {
            problems.push('manifest without identifier');
        }
        if (new Set(ids).size !== ids.length || !ids.every((id) => ncName.test(id))) {
            problems.push(`identifiers ${ids}`);
        }
        const organizations = one(root, 'organizations');
        const organization = cp(organizations, 'organization')
            .find((o) => o.getAttribute('identifier') === organizations.getAttribute('default'));
        if (!organization) {
            problems.push('the default organization is not there');
            return problems;
        }
        if (one(organization, 'title').textContent !== course) {
            problems.push('course title');
        }
        const resources = one(root, 'resources');
        const resourceIds = cp(resources, 'resource').map((r) => r.getAttribute('identifier'));
        const items = [...organization.getElementsByTagNameNS(s.namespace, 'item')];
        if (items.length === 0) {
            problems.push('no item');
        }
        for (const item of items) {
            const title = one(item, 'title');
            if (!title.textContent.includes(topic)) {
                problems.push(`item title ${title.textContent}`);
            }
            if (item.hasAttribute('identifierref') && !resourceIds.includes(item.getAttribute('identifierref'))) {
                problems.push(`item refers to ${item.getAttribute('identifierref')}`);
            }
            if (item.hasAttribute('isvisible') && !['true', 'false'].includes(item.getAttribute('isvisible'))) {
                problems.push('isvisible');
            }
        }
        for (const resource of cp(resources, 'resource')) {
            if (resource.getAttribute('type') !== 'webcontent') {
                problems.push('resource type');
            }
            if (resource.getAttributeNS(s.adlcp, s.scormType) !== 'sco') {
                problems.push(`no adlcp:${s.scormType}="sco" in ${s.adlcp}`);
            }
            const hrefs = [resource.getAttribute('href'), ...cp(resource, 'file').map((f) => f.getAttribute('href'))];
            for (const href of hrefs) {
                if (!files.includes(href)) {
                    problems.push(`${href} is not in the package`);
                }
            }
            if (!cp(resource, 'file').some((f) => f.getAttribute('href') === resource.getAttribute('href'))) {
                problems.push('the launch page is not listed as a file');
            }
        }
        return problems;
    }, xml, standard, files, kCourse, kTopics[trainer]);
}

// The lesson in the launch page's frame, shown and ready.
async function launch(lms, version, trainer,
                      {opener = false, strict = false, relaunch = false, practice = false} = {}) {
    const page = await chromium.browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    // The student leaves whatever the page asks before leaving.
    const questions = [];
    page.on('dialog', (dialog) => {
        questions.push(dialog.type());
        dialog.accept();
    });
    await page.evaluateOnNewDocument(kStoppedClock);
    await page.evaluateOnNewDocument(kProgressSeen);
    await page.evaluateOnNewDocument(kKeptSeen);
    await page.evaluateOnNewDocument(kClockAhead);
    const lesson = `/package/${trainer}.html${practice ? '?practice=1' : ''}`;
    const query = new URLSearchParams({standard: version, ...kLearner, lesson: opener ? '' : lesson});
    for (const [option, wanted] of Object.entries({strict, relaunch})) {
        if (wanted) {
            query.set(option, '1');
        }
    }
    await page.goto(`${lms.origin}/launch?${query}`);
    if (opener) {
        return {page, problems, questions};
    }
    const frame = await (await page.waitForSelector('#lesson')).contentFrame();
    const lessonPage = frameAsPage(page, frame);
    await (trainer === 'commandlab'
        ? frame.waitForFunction(() => performance.getEntriesByName('screen-painted').length > 0)
        : frame.waitForSelector('.message-box'));
    return {page, frame: lessonPage, problems, questions};
}

// What cmi.suspend_data holds for the record: the record, or, where a strict system refused
// it, the line that says it did not fit.
function suspendData(record, s, {strict = false} = {}) {
    return !strict || record.length <= s.suspendLimit ? record
        : `Запись попытки (${record.length} знаков) не помещается в cmi.suspend_data SCORM ${s.version} `
          + `(до ${s.suspendLimit} знаков): ${s.whenTooLong}.`;
}

// What the system holds once `done` says so of it.
async function storedWhen(lms, done, what) {
    for (let look = 0; look < 100; ++look) {
        const stored = lms.stored();
        if (done(stored)) {
            return stored;
        }
        await new Promise((wake) => setTimeout(wake, 50));
    }
    throw new Error(`the system never held ${what}: ${JSON.stringify(lms.stored()).slice(0, 400)}`);
}

// The frame navigates away, as when the student leaves the lesson; the system then holds
// the session's last values.
async function leave(page, lms) {
    await page.evaluate(() => { document.getElementById('lesson').src = 'about:blank'; });
    await page.waitForFunction(() => window.API?.isTerminated?.() || window.API_1484_11?.isTerminated?.());
    return lms.stored();
}

// The record the page offers for download.
async function offeredRecord(frame) {
    await frame.waitForSelector('#save-record:not([hidden])');
    return frame.evaluate(() => fetch(document.getElementById('save-record').href).then((r) => r.text()));
}

// The bytes the program reads for the keys: an arrow is 0 and its scan code.
const keyBytes = (names) => names.length + names.filter((name) => name.startsWith('Arrow')).length;

// What each trainer's student does, and how many keys or answers a test can wait for.
const kTrainers = {
    commandlab: {
        async whole(frame) {
            await typeTaken(frame, kOneRequestKeys);
            return offeredRecord(frame);
        },
        // The same wrong answer ten times, each time a key past its message, then a key past
        // the failure screen and Enter at the last.
        async failed(frame) {
            await typeTaken(frame, [...kBeforeWrongAnswer, ...Array(10).fill(kWrongAnswer).flat(),
                                    'Space', 'Enter']);
            return offeredRecord(frame);
        },
        // Past the wrong answer: one error counted.
        async started(frame) {
            const names = kOneRequestKeys.slice(0, 60);
            await typeTaken(frame, names);
            await frame.waitForFunction((n) => window.progressSeen && JSON.parse(window.progressSeen).keys.length === n,
                                        {}, keyBytes(names));
        },
        oneMoreInput: (frame) => pressKey(frame, 'Digit1'),
        // The first input of an exercise started afresh: past the title screen.
        firstInput: (frame) => pressKey(frame, 'Space'),
        // What the first screen of a start shows: the question to go on, or the title screen.
        firstScreen: (frame) => frame.waitForFunction(() => {
            const text = [...document.querySelectorAll('#screen-text > div')].map((row) => row.textContent).join('\n');
            return text.includes('Продолжить прерванную работу?') ? 'asked'
                : text.includes('Цифровые системы коммутации') ? 'title' : false;
        }).then((handle) => handle.jsonValue()),
        // Да (chosen first) or Нет to the question.
        async answer(frame, yes) {
            if (!yes) {
                await pressKey(frame, 'ArrowRight');
            }
            await typeTaken(frame, ['Enter', 'Enter']);
        },
        // From where started() left it to the verdict.
        async finish(frame) {
            await typeTaken(frame, kOneRequestKeys.slice(60));
            return offeredRecord(frame);
        },
        student: kLearner.name,
        wholeOutcome: (record) => ({end: 'verdict', errors: 1, score: '90', passed: true, record}),
        failedOutcome: () => ({end: 'error-limit', errors: 10, score: '0', passed: false}),
        abandonedErrors: 1,
    },
    inputlab: {
        async whole(frame) {
            await passOpeningBoxes(frame);
            let slipped = false;
            // One wrong answer on the way.
            const student = new ScanStudent(frame, {
                onQuestion: async () => {
                    slipped ||= await giveWrongAnswers(frame, student, 1);
                },
            });
            await student.start(2, 2, kTypedName);
            await student.playToGrade();
            return offeredRecord(frame);
        },
        async failed(frame) {
            await passOpeningBoxes(frame);
            // Forty wrong answers to the first question leave fewer than half of a 2x2
            // exercise's answers right, and make a record longer than SCORM 1.2 keeps.
            let slipped = false;
            const student = new ScanStudent(frame, {
                onQuestion: async () => {
                    slipped ||= await giveWrongAnswers(frame, student, 40);
                },
            });
            await student.start(2, 2, kTypedName);
            await student.playToGrade();
            return offeredRecord(frame);
        },
        // To the first typed question, answered wrong once.
        async started(frame) {
            await passOpeningBoxes(frame);
            const left = new Error('left mid-way');
            const student = new ScanStudent(frame, {
                onQuestion: async () => {
                    if (await giveWrongAnswers(frame, student, 1)) {
                        throw left;
                    }
                },
            });
            await student.start(2, 2, kTypedName);
            await student.playToGrade().catch((error) => {
                if (error !== left) {
                    throw error;
                }
            });
        },
        oneMoreInput: (frame) => frame.click('#Button3'),
        firstScreen: async (frame) => {
            await frame.waitForSelector('.message-box');
            return (await openBox(frame)).text === 'Продолжить прерванную работу?' ? 'asked' : 'title';
        },
        answer: (frame, yes) => pressBoxButton(frame, yes ? 'Да' : 'Нет'),
        firstInput: (frame) => pressBoxButton(frame, 'OK'),
        async finish(frame) {
            const student = new ScanStudent(frame);
            student.columns = 2;
            await student.answerTypedQuestion();
            await student.playToGrade();
            return offeredRecord(frame);
        },
        student: kTypedName,
        wholeOutcome: (record) => ({end: 'grade', errors: 1, passed: true, grade: record.grade,
                                    score: String(Math.floor((100 * (record.answers - 1)) / record.answers))}),
        failedOutcome: (record) => ({end: 'grade', errors: 40, passed: false, grade: 'НЕУДОВЛЕТВОРИТЕЛЬНО',
                                     score: String(Math.floor((100 * (record.answers - record.errors)) / record.answers)),
                                     longerThan: 4096}),
        abandonedErrors: 1,
    },
};

// "9" is never right in a 2x2 exercise: no line state or word holds a 9, no number reaches it.
async function giveWrongAnswers(frame, student, count) {
    for (let i = 0; i < count; ++i) {
        const open = (await taskQuestions(frame)).filter((q) => !q.readOnly && !q.answered);
        if (open.length !== 1) {
            return false;
        }
        await typeInto(frame, open[0].box, '9');
        await pressButton(frame, 'Button3');
        await student.answerBoxes();
    }
    return true;
}

for (const trainer of Object.keys(kTrainers)) {
    for (const version of Object.keys(kStandards)) {
        const s = kStandards[version];
        const t = kTrainers[trainer];
        describe(`${trainer}-scorm${s.file}.zip`, () => {
            let files;
            let lms;
            before(async () => {
                files = readZip(readFileSync(join(packagesDir, `${trainer}-scorm${s.file}.zip`)));
            });
            after(async () => {
                await lms?.close();
            });
            const freshLms = async () => {
                await lms?.close();
                lms = await serveLms(files);
                return lms;
            };

            test('holds the manifest its standard requires and the site\'s page', async () => {
                assert.deepEqual([...files.keys()].sort(), [`${trainer}.html`, 'imsmanifest.xml'].sort());
                assert.ok(files.get(`${trainer}.html`).equals(readFileSync(join(siteDir, `${trainer}.html`))));
                const page = await chromium.browser.newPage();
                const xml = files.get('imsmanifest.xml').toString('utf8');
                assert.deepEqual(await manifestProblems(page, xml, s, [...files.keys()], trainer), []);
                // The launch data that lets a relaunch go on with an interrupted attempt.
                assert.equal(await page.evaluate((xml, s) => new DOMParser().parseFromString(xml, 'application/xml')
                    .getElementsByTagNameNS(s.adlcp, s.launchData)[0]?.textContent, xml, s), 'resume=yes');
                // The check itself sees a broken reference and a wrong namespace.
                const broken = xml.replace(/<file href="[^"]+"/, '<file href="missing.js"');
                assert.deepEqual(await manifestProblems(page, broken, s, [...files.keys()], trainer),
                                 ['missing.js is not in the package', 'the launch page is not listed as a file']);
                const otherStandard = xml.replace(s.adlcp, 'http://www.adlnet.org/xsd/adlcp_v0');
                assert.equal((await manifestProblems(page, otherStandard, s, [...files.keys()], trainer)).length, 1);
                await page.close();
            });

            test('a whole exercise ends passed, with its score, errors, time and record', async () => {
                const lms = await freshLms();
                const {page, frame, problems, questions} = await launch(lms, version, trainer);
                const atStart = await storedWhen(lms, (v) => s.outcome(v).status === 'incomplete', 'incomplete');
                assert.ok(!s.outcome(atStart).record);
                const offered = (await t.whole(frame)).trimEnd();
                const record = JSON.parse(offered);
                const expected = t.wholeOutcome(record);
                assert.equal(record.end, expected.end);
                assert.equal(record.errors, expected.errors);
                assert.equal(record.learnerId, kLearner.id);
                assert.equal(record.learnerName, kLearner.name);
                assert.equal(record.student, t.student);
                // Committed at the end, before the page is left.
                const atEnd = await storedWhen(lms, (v) => s.outcome(v).status !== 'incomplete', 'the end');
                assert.equal(await frame.evaluate(() => window.recordKept), true);
                // Put behind another tab and brought back, then left: the end stays the end.
                const other = await page.browserContext().newPage();
                await other.bringToFront();
                await frame.waitForFunction(() => document.visibilityState === 'hidden');
                await page.bringToFront();
                await other.close();
                const stayed = await leave(page, lms);
                // The system keeps the record: the page does not ask to save it (inputlab's page
                // still asks while its window is open, as it does outside a system).
                if (trainer === 'commandlab') {
                    assert.deepEqual(questions, []);
                }
                for (const stored of [atEnd, stayed]) {
                    const outcome = s.outcome(stored);
                    assert.deepEqual({status: outcome.status, exit: outcome.exit, completion: outcome.completion},
                                     {completion: undefined, ...s.ended('passed')});
                    assert.equal(outcome.score, expected.score);
                    if (s.file === '2004') {
                        assert.equal(Number(outcome.scaled), Number(expected.score) / 100);
                    }
                    assert.match(outcome.time, s.time);
                    assert.deepEqual(s.interaction(stored), {id: 'errors', type: 'numeric',
                                                             response: String(expected.errors), result: s.wrong});
                    assert.equal(outcome.record, suspendData(offered, s));
                }
                assert.deepEqual(problems, []);
                await page.close();
            });

            test('a failed exercise ends failed', async () => {
                const lms = await freshLms();
                const {page, frame, problems} = await launch(lms, version, trainer);
                const offered = (await t.failed(frame)).trimEnd();
                const record = JSON.parse(offered);
                const expected = t.failedOutcome(record);
                assert.equal(record.end, expected.end);
                assert.equal(record.errors, expected.errors);
                if (expected.grade) {
                    assert.equal(record.grade, expected.grade);
                }
                const stored = await leave(page, lms);
                const outcome = s.outcome(stored);
                assert.deepEqual({status: outcome.status, exit: outcome.exit, completion: outcome.completion},
                                 {completion: undefined, ...s.ended('failed')});
                assert.equal(outcome.score, expected.score);
                assert.deepEqual(s.interaction(stored), {id: 'errors', type: 'numeric',
                                                         response: String(expected.errors), result: s.wrong});
                if (expected.longerThan) {
                    assert.ok(offered.length > expected.longerThan, `${offered.length} characters`);
                }
                assert.equal(outcome.record, suspendData(offered, s));
                assert.deepEqual(problems, []);
                await page.close();
            });

            if (t.failedOutcome({}).longerThan >= s.suspendLimit) {
                test('a record longer than a strict system takes is not taken for kept', async () => {
                    const lms = await freshLms();
                    const {page, frame, problems} = await launch(lms, version, trainer, {strict: true});
                    const offered = (await t.failed(frame)).trimEnd();
                    await storedWhen(lms, (v) => s.outcome(v).status === 'failed', 'the end');
                    assert.equal(await frame.evaluate(() => window.recordKept), undefined);
                    const outcome = s.outcome(await leave(page, lms));
                    assert.equal(outcome.record, suspendData(offered, s, {strict: true}));
                    assert.deepEqual(problems, []);
                    await page.close();
                });
            }

            test('a lesson the system opens in a window of its own finds the API through its opener', async () => {
                const lms = await freshLms();
                const {page, problems} = await launch(lms, version, trainer, {opener: true});
                const opened = new Promise((found) => chromium.browser.once('targetcreated', found));
                await page.evaluate((url) => { window.open(url, 'lesson'); }, `/package/${trainer}.html`);
                const lesson = await (await opened).page();
                await lesson.waitForFunction(() => globalThis.lessonLearner);
                assert.deepEqual(await lesson.evaluate(() => globalThis.lessonLearner), kLearner);
                const stored = await storedWhen(lms, (v) => s.outcome(v).status === 'incomplete', 'incomplete');
                assert.equal(s.outcome(stored).exit, 'suspend');
                await lesson.close();
                assert.deepEqual(problems, []);
                await page.close();
            });

            test('a lesson is always the exam: ?practice=1 in its address changes nothing', async () => {
                const lms = await freshLms();
                const {page, frame, problems} = await launch(lms, version, trainer, {practice: true});
                assert.ok(await frame.evaluate(() => globalThis.lessonLearner !== undefined));
                if (trainer === 'commandlab') {
                    assert.equal(await textAt(frame, 13, 27, 27), 'Цифровые системы коммутации');
                    assert.equal(await textAt(frame, 15, 32, 16), ' '.repeat(16));
                } else {
                    assert.doesNotMatch((await openBox(frame)).text, /Режим тренировки/);
                    await passOpeningBoxes(frame);
                    assert.equal(await frame.$eval('.form-caption span', (title) => title.textContent),
                                 'Лабораторная работа');
                }
                assert.deepEqual(problems, []);
                await page.close();
            });

            test('where no API can be reached the page is the site\'s own', async () => {
                const lms = await freshLms();
                // Alone, and in a frame of a page of another site that has an API.
                const alone = await chromium.browser.newPage();
                const problems = [];
                alone.on('pageerror', (error) => problems.push(String(error)));
                await alone.goto(`${lms.origin}/package/${trainer}.html`);
                const query = new URLSearchParams({standard: version, ...kLearner, lesson: `${lms.origin}/package/${trainer}.html`});
                const framed = await chromium.browser.newPage();
                await framed.evaluateOnNewDocument(kErrorsKept);
                await framed.goto(`${lms.otherOrigin}/launch?${query}`);
                const frame = await (await framed.waitForSelector('#lesson')).contentFrame();
                for (const page of [alone.mainFrame(), frame]) {
                    await (trainer === 'commandlab'
                        ? page.waitForFunction(() => performance.getEntriesByName('screen-painted').length > 0)
                        : page.waitForSelector('.message-box'));
                    assert.equal(await page.evaluate(() => globalThis.lessonLearner), undefined);
                }
                assert.deepEqual(await frame.evaluate(() => window.errorsSeen ?? []), []);
                assert.equal(lms.commits.length, 0);
                assert.deepEqual(problems, []);
                await alone.close();
                await framed.close();
            });

            if (trainer === 'inputlab') {
                test('a window closed before the grade is stored at once as abandoned', async () => {
                    const lms = await freshLms();
                    const {page, frame, problems} = await launch(lms, version, trainer);
                    await passOpeningBoxes(frame);
                    await new ScanStudent(frame).start(2, 2, kTypedName);
                    await frame.click('#Button2');
                    const offered = (await offeredRecord(frame)).trimEnd();
                    assert.equal(JSON.parse(offered).end, 'abandoned');
                    // Stored when the window closed, and so kept when the page is left.
                    const stored = await storedWhen(lms, (v) => s.outcome(v).record, 'the record');
                    for (const held of [stored, await leave(page, lms)]) {
                        const {status, exit, record} = s.outcome(held);
                        assert.deepEqual({status, exit, record}, {status: 'incomplete', exit: 'suspend', record: offered});
                    }
                    assert.deepEqual(problems, []);
                    await page.close();
                });
            }

            test('the record goes to the system now and then while the student works, not only when the page is left', async () => {
                const lms = await freshLms();
                const {page, frame, problems} = await launch(lms, version, trainer);
                await t.started(frame);
                assert.ok(!s.outcome(lms.stored()).record);
                // Long enough after the last store for the next input to be stored.
                await frame.evaluate(() => { window.clockAhead = 60000; });
                await t.oneMoreInput(frame);
                const stored = await storedWhen(lms, (v) => s.outcome(v).record, 'the record');
                const record = JSON.parse(s.outcome(stored).record);
                assert.deepEqual({trainer: record.trainer, end: record.end, learnerId: record.learnerId},
                                 {trainer, end: 'abandoned', learnerId: kLearner.id});
                assert.equal(s.outcome(stored).status, 'incomplete');
                assert.deepEqual(problems, []);
                await page.close();
            });

            // The attempt left mid-way (started()), then the lesson launched again into it.
            const relaunched = async (lms, options = {}) => {
                const first = await launch(lms, version, trainer);
                await t.started(first.frame);
                const left = (await first.frame.evaluate(() => window.progressSeen)).trimEnd();
                await leave(first.page, lms);
                await first.page.close();
                const startedAt = Date.now();
                return {...await launch(lms, version, trainer, {relaunch: true, ...options}), left, startedAt};
            };

            test('a relaunch asks to go on; Да takes the attempt back, and the times stay right', async () => {
                const lms = await freshLms();
                const {page, frame, problems, left, startedAt} = await relaunched(lms);
                assert.equal(await t.firstScreen(frame), 'asked');
                // The system's total so far is the first session's time; this one counts anew.
                const total = await page.evaluate(() => (window.API ? API.LMSGetValue('cmi.core.total_time')
                    : API_1484_11.GetValue('cmi.total_time')));
                await t.answer(frame, true);
                const offered = (await t.finish(frame)).trimEnd();
                const record = JSON.parse(offered);
                assert.deepEqual({end: record.end, errors: record.errors, interruptions: record.interruptions?.length,
                                  started: record.started},
                                 {end: t.wholeOutcome(record).end, errors: 1, interruptions: 1,
                                  started: JSON.parse(left).started});
                const stored = await leave(page, lms);
                const secondSession = (Date.now() - startedAt) / 1000;
                assert.deepEqual({status: s.outcome(stored).status, record: s.outcome(stored).record},
                                 {status: 'passed', record: offered});
                // The attempt's one interaction holds its errors (1.2's interactions are a journal:
                // each session writes its own).
                if (version === '2004') {
                    assert.deepEqual(s.interaction(stored), {id: 'errors', type: 'numeric', response: '1', result: s.wrong});
                    assert.equal(stored['cmi.interactions.1.id'], undefined);
                } else {
                    assert.deepEqual([stored['cmi.interactions.1.student_response'], stored['cmi.interactions.1.result']],
                                     ['1', s.wrong]);
                }
                const [first, second] = lms.sessions.map((values) => sessionSeconds(version, values));
                assert.ok(first > 0 && second > 0 && second <= secondSession, `${first} s, then ${second} of ${secondSession} s`);
                assert.equal(sessionSeconds(version, {[version === '1.2' ? 'cmi.core.session_time' : 'cmi.session_time']: total}),
                             Math.round(first * 100) / 100);
                assert.deepEqual(problems, []);
                await page.close();
            });

            test('Нет starts afresh; the interrupted record stays in cmi.suspend_data after the new one', async () => {
                const lms = await freshLms();
                const {page, frame, problems, left} = await relaunched(lms);
                assert.equal(await t.firstScreen(frame), 'asked');
                await t.answer(frame, false);
                await frame.evaluate(() => { window.progressSeen = null; });
                await t.firstInput(frame);
                await frame.waitForFunction(() => window.progressSeen);
                const fresh = (await frame.evaluate(() => window.progressSeen)).trimEnd();
                assert.ok(!JSON.parse(fresh).interruptions);
                assert.equal(s.outcome(await leave(page, lms)).record, `${fresh}\n${left}`);
                assert.deepEqual(problems, []);
                await page.close();
            });

            test('a package whose launch data says resume=no starts afresh and keeps the interrupted record', async () => {
                const lms = await freshLms();
                files.set('imsmanifest.xml', Buffer.from(files.get('imsmanifest.xml').toString('utf8')
                    .replace('>resume=yes<', '>resume=no<')));
                try {
                    const {page, frame, problems, left} = await relaunched(lms);
                    assert.equal(await t.firstScreen(frame), 'title');
                    await frame.evaluate(() => { window.progressSeen = null; });
                    await t.firstInput(frame);
                    await frame.waitForFunction(() => window.progressSeen);
                    const fresh = (await frame.evaluate(() => window.progressSeen)).trimEnd();
                    assert.equal(s.outcome(await leave(page, lms)).record, `${fresh}\n${left}`);
                    assert.deepEqual(problems, []);
                    await page.close();
                } finally {
                    files = readZip(readFileSync(join(packagesDir, `${trainer}-scorm${s.file}.zip`)));
                }
            });

            test('an exercise left mid-way stays incomplete, with the record as it stood', async () => {
                const lms = await freshLms();
                const {page, frame, problems} = await launch(lms, version, trainer);
                await t.started(frame);
                const asItStood = (await frame.evaluate(() => window.progressSeen)).trimEnd();
                const stored = await leave(page, lms);
                const outcome = s.outcome(stored);
                assert.deepEqual({status: outcome.status, exit: outcome.exit, completion: outcome.completion},
                                 {completion: undefined, ...s.incomplete});
                assert.equal(outcome.record, asItStood);
                assert.ok(!outcome.score, `no score: ${outcome.score}`);
                assert.match(outcome.time, s.time);
                const record = JSON.parse(outcome.record);
                assert.equal(record.end, 'abandoned');
                assert.equal(record.errors, t.abandonedErrors);
                assert.equal(record.student, t.student);
                assert.equal(record.learnerId, kLearner.id);
                assert.equal(record.learnerName, kLearner.name);
                assert.deepEqual(s.interaction(stored), {id: 'errors', type: 'numeric',
                                                         response: String(t.abandonedErrors), result: 'neutral'});
                assert.deepEqual(problems, []);
                await page.close();
            });
        });
    }
}
