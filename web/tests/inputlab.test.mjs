// inputlab's browser edition in headless chromium: the opening boxes, START with bad boxes,
// a whole exercise played from what the page shows, the Yes/No question's only way out, the
// keyboard, texts that fit at the largest size, fitting a small browser window, the end
// screen, the first box the page shows before the program has come, and the single-file page
// opened from disk.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {asksBeforeLeaving, denyDownloads, browserForTests, misdecodedAccessibleTexts, siteDir} from './support/browser.mjs';
import {holdKey} from './support/key-events.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {act, boxSettled, firstScreenDrawn, holdProgram, kBoxSettleMs, openBox, openWindowPage, passOpeningBoxes,
        pressBoxButton, pressButton, shown, textOf, typeInto, unreadableTexts} from './support/window-page.mjs';

const kLabTitle = '\t      Лабораторная работа №1\n\t\tпо курсу\n\t      ЦИФРОВЫЕ CИСТЕМЫ\n\n'
    + 'Тема:Программная организация процесса ввода';
const kInstruction = '---Перед началом работы введите размеры матрицы, свои фамилию, имя и группу\n\n'
    + '---Ввод данных в программу осуществляется с помощью кнопки "ПРОДОЛЖИТЬ"\n\n'
    + '---Номера абонентов, изменивших свое состояние, указываются через пробел \n\n'
    + '---Удачного выполнения';
const kInputLayout = ['Label1', 'Edit1', 'Label2', 'Edit2', 'Button1', 'Label24', 'Edit10', 'Button4'];

const {chromium, site} = browserForTests();

async function newPage(viewport) {
    const page = await chromium.browser.newPage();
    await denyDownloads(page);
    if (viewport) {
        await page.setViewport(viewport);
    }
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    return {page, problems};
}

// A page past its opening boxes, in the input layout.
async function inputLayout(viewport) {
    const {page, problems} = await newPage(viewport);
    await openWindowPage(page, `${site.origin}/inputlab/`);
    await passOpeningBoxes(page);
    return {page, problems};
}

const windowShown = (page) => page.$eval('.form-window', (frame) => frame.checkVisibility());

describe('start-up', () => {
    test('the lab title box, then the instruction box, then the window', async () => {
        const {page, problems} = await newPage();
        await openWindowPage(page, `${site.origin}/inputlab/`);
        assert.deepEqual(await openBox(page), {caption: 'Лабораторная работа', text: kLabTitle, icon: '',
                                               buttons: ['OK'], focused: 'OK'});
        assert.equal(await windowShown(page), false);
        // Enter closes an OK box.
        await act(page, () => page.keyboard.press('Enter'));
        assert.deepEqual(await openBox(page), {caption: 'Инструкция', text: kInstruction, icon: '',
                                               buttons: ['OK'], focused: 'OK'});
        assert.equal(await windowShown(page), false);
        // So does Esc.
        await act(page, () => page.keyboard.press('Escape'));
        assert.equal(await openBox(page), null);
        assert.equal(await windowShown(page), true);
        assert.equal(await page.$eval('.form-caption', (bar) => bar.textContent), 'Лабораторная работа');
        const client = await page.$eval('.form-client', (c) => [c.offsetWidth, c.offsetHeight]);
        assert.deepEqual(client, [890, 730]);
        const visible = await page.$$eval('.form-client .ctl', (nodes) => nodes.filter((n) => n.checkVisibility()).map((n) => n.id));
        assert.deepEqual(visible.sort(), [...kInputLayout].sort());
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit1');
        assert.deepEqual(problems, []);
        await page.close();
    });
});

// The box as it stands: where it lies, what it says, and what a screen reader is handed.
const boxAsShown = async (page) => ({
    ...await openBox(page),
    place: await page.$eval('.message-box', (box) => {
        const {left, top, width, height} = box.getBoundingClientRect();
        const area = document.getElementById('window-area');
        return {left, top, width, height, scrolled: [area.scrollLeft, area.scrollTop]};
    }),
    boxes: await page.$$eval('.message-box', (boxes) => boxes.length),
    readerTree: JSON.parse(JSON.stringify(await page.accessibility.snapshot())),
});

describe('the first screen before the program', () => {
    const kViewports = {
        desktop: {width: 1280, height: 800},
        '400 % zoom': {width: 320, height: 225, deviceScaleFactor: 4},
        'phone upright': {width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
        'phone sideways': {width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
    };
    for (const [name, viewport] of Object.entries(kViewports)) {
        test(`${name}: the page shows the title box, and the program takes that same box over where it lies`, async () => {
            const {page, problems} = await newPage(viewport);
            const release = await holdProgram(page);
            await page.goto(`${site.origin}/inputlab/`);
            await firstScreenDrawn(page);
            await page.evaluate(() => { window.boxDrawn = document.querySelector('.message-box'); });
            const before = await boxAsShown(page);
            assert.deepEqual({...before, place: undefined, readerTree: undefined},
                             {caption: 'Лабораторная работа', text: kLabTitle, icon: '', buttons: ['OK'],
                              focused: 'OK', place: undefined, boxes: 1, readerTree: undefined});
            assert.equal(await page.$('.form-window'), null, 'the program is not there yet');
            release();
            await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0);
            assert.equal(await page.evaluate(() => document.querySelector('.message-box') === window.boxDrawn), true);
            assert.deepEqual(await boxAsShown(page), before);
            assert.equal(await windowShown(page), false);
            await act(page, () => page.keyboard.press('Enter'));
            assert.equal((await openBox(page)).caption, 'Инструкция');
            assert.deepEqual(problems, []);
            await page.close();
        });
    }

    // A key or a click given to the title box before the program is there is its answer: the
    // program, once there, goes on with the instruction.
    for (const [how, answer] of [['Enter', (page) => page.keyboard.press('Enter')],
                                 ['Esc', (page) => page.keyboard.press('Escape')],
                                 ['a click on OK', async (page) => {
                                     await new Promise((done) => setTimeout(done, kBoxSettleMs));
                                     await page.click('.message-box button');
                                 }]]) {
        test(`${how} before the program has come answers the title box`, async () => {
            const {page, problems} = await newPage();
            const release = await holdProgram(page);
            await page.goto(`${site.origin}/inputlab/`);
            await firstScreenDrawn(page);
            await answer(page);
            assert.equal(await openBox(page), null);
            release();
            await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0);
            assert.deepEqual(await openBox(page), {caption: 'Инструкция', text: kInstruction, icon: '',
                                                   buttons: ['OK'], focused: 'OK'});
            await pressBoxButton(page, 'OK');
            assert.equal(await windowShown(page), true);
            assert.equal(await page.evaluate(() => performance.getEntriesByName('box-shown').length), 1);
            assert.deepEqual(problems, []);
            await page.close();
        });
    }

    test('a key pressed while the page loaded does not answer the title box', async () => {
        const {page, problems} = await newPage();
        // The browser hands the page such a key only once it is ready, long after it was pressed.
        await page.evaluateOnNewDocument(() => {
            const early = new KeyboardEvent('keydown', {key: 'Enter', code: 'Enter', bubbles: true, cancelable: true});
            new PerformanceObserver(() => document.activeElement.dispatchEvent(early))
                .observe({type: 'mark', buffered: true});
        });
        await openWindowPage(page, `${site.origin}/inputlab/`);
        assert.equal((await openBox(page)).text, kLabTitle);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('first-screen').length), 1);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a page left before any answer keeps nothing: the next start is afresh, its title box drawn by the page', async () => {
        const {page, problems} = await newPage();
        const programs = [];
        page.on('request', (request) => /\.js$/.test(request.url()) && programs.push(request.url().split('/').pop()));
        await openWindowPage(page, `${site.origin}/inputlab/`);
        assert.deepEqual(await page.evaluate(() => Object.keys(localStorage)), []);
        await page.reload();
        await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('first-screen').length), 1);
        assert.deepEqual(programs, ['inputlab.js', 'inputlab.js']);
        assert.deepEqual(problems, []);
        await page.close();
    });

    // A page whose box has come apart from the program's texts (a fault of the build) is corrected
    // by the program: its own box takes the page's place, and the student answers that one.
    test('a box of the page that is not the program\'s first gives way to the program\'s', async () => {
        const {page, problems} = await newPage();
        await page.evaluateOnNewDocument(() => new MutationObserver((changes, observer) => {
            const held = document.getElementById('first-box');
            if (held?.textContent) {
                held.textContent = JSON.stringify({...JSON.parse(held.textContent), text: 'Не тот текст'});
                observer.disconnect();
            }
        }).observe(document, {childList: true, subtree: true}));
        const release = await holdProgram(page);
        await page.goto(`${site.origin}/inputlab/`);
        await firstScreenDrawn(page);
        assert.equal((await openBox(page)).text, 'Не тот текст');
        release();
        await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0);
        assert.deepEqual(await openBox(page), {caption: 'Лабораторная работа', text: kLabTitle, icon: '',
                                               buttons: ['OK'], focused: 'OK'});
        assert.equal(await page.$$eval('.message-box', (boxes) => boxes.length), 1);
        await act(page, () => page.keyboard.press('Enter'));
        assert.equal((await openBox(page)).caption, 'Инструкция');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('where an attempt is kept to go on with, the page shows no box of its own: the program opens first', async () => {
        const {page, problems} = await newPage();
        await page.goto(`${site.origin}/inputlab/`);
        await page.evaluate(() => localStorage.setItem(`switching-labs:inputlab:${location.pathname}`, '{}'));
        const release = await holdProgram(page);
        await page.reload({waitUntil: 'domcontentloaded'});
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100))));
        assert.equal(await page.$('.message-box'), null);
        release();
        await page.waitForFunction(() => performance.getEntriesByName('box-shown').length > 0);
        // That record is no attempt to go on with.
        assert.equal((await openBox(page)).text, kLabTitle);
        assert.equal(await page.evaluate(() => performance.getEntriesByName('first-screen').length), 0);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('window', () => {
    test('controls at their designed places and sizes; grids sized by START with a heading column', async () => {
        const {page, problems} = await inputLayout();
        const geometry = (name) => page.$eval(`#${name}`, (node) => {
            const client = node.parentElement.closest('.ctl-group, .form-client').getBoundingClientRect();
            const r = node.getBoundingClientRect();
            return [r.left - client.left, r.top - client.top, r.width, r.height];
        });
        for (const [name, bounds] of [['Edit1', [105, 5, 50, 21]], ['Button1', [360, 5, 150, 20]],
                                      ['Edit10', [200, 40, 310, 21]], ['Button4', [816, 0, 75, 25]]]) {
            assert.deepEqual(await geometry(name), bounds, name);
        }
        const student = new ScanStudent(page);
        await student.start(2, 4, 'Орлов');
        for (const [name, bounds] of [['StringGrid1', [0, 35, 205, 205]], ['StringGrid5', [0, 290, 205, 205]],
                                      ['Button3', [225, 300, 205, 40]], ['GroupBox1', [450, 250, 430, 113]],
                                      ['Edit9', [0, 528, 209, 21]]]) {
            assert.deepEqual(await geometry(name), bounds, name);
        }
        const cells = (name) => page.$$eval(`#${name} tr`, (rows) => rows.map((row) => [...row.cells].map((c) => {
            const r = c.getBoundingClientRect();
            return `${c.tagName}${r.width}x${r.height}`;
        })));
        assert.deepEqual(await cells('StringGrid1'), Array(2).fill(Array(4).fill('TD51x102')));
        assert.deepEqual(await cells('StringGrid5'), Array(2).fill(['TH41x102', ...Array(4).fill('TD41x102')]));
        assert.equal(await page.$eval('#StringGrid5 th', (th) => getComputedStyle(th).fontWeight), '700');
        await pressButton(page, 'Button3');
        await pressBoxButton(page, 'OK');
        assert.deepEqual(await geometry('GroupBox2'), [225, 368, 655, 297]);
        assert.deepEqual(await geometry('Edit4'), [360, 85, 100, 24]);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('grid cells', () => {
    // Five hidden grids of 21x21 cells were most of the page, made before anything showed.
    test('no cell is made before START shows the grids, which then hold the texts set before', async () => {
        const page = await chromium.browser.newPage();
        await openWindowPage(page, `${site.origin}/inputlab/`);
        assert.equal(await page.$$eval('td, th', (cells) => cells.length), 0);
        assert.ok(await page.$$eval('*', (all) => all.length) < 200);
        await passOpeningBoxes(page);
        const student = new ScanStudent(page);
        await student.start(3, 5, 'Орлов');
        const texts = (name) => page.$$eval(`#${name} tr`, (rows) => rows.map((row) => [...row.cells].map((c) => c.textContent)));
        const lines = await texts('StringGrid1');
        assert.equal(lines.length, 3);
        for (const line of lines) {
            assert.equal(line.length, 5);
            assert.ok(line.every((text) => /^[01]$/.test(text)), line.join(' '));
        }
        assert.deepEqual((await texts('StringGrid5')).map((line) => line.length), [6, 6, 6]);
        await page.close();
    });
});

describe('START', () => {
    const cases = [
        // rows, columns, name, the error box's text or null, whether the count boxes are emptied
        ['', '3', 'Петров', "'' is not a valid integer value.", false],
        ['abc', '3', 'Петров', "'abc' is not a valid integer value.", false],
        ['3', 'x1', 'Петров', "'x1' is not a valid integer value.", false],
        ['11', '3', 'Петров', null, true],
        ['3', '1', 'Петров', null, true],
        ['3', '3', '', null, true],
    ];
    for (const [rows, columns, name, error, emptied] of cases) {
        test(`rows "${rows}", columns "${columns}", name "${name}" does not start`, async () => {
            const {page, problems} = await inputLayout();
            await typeInto(page, 'Edit1', rows);
            await typeInto(page, 'Edit2', columns);
            await typeInto(page, 'Edit10', name);
            await pressButton(page, 'Button1');
            if (error) {
                assert.deepEqual(await openBox(page), {caption: 'Лабораторная работа', text: error, icon: 'error',
                                                       buttons: ['OK'], focused: 'OK'});
                await pressBoxButton(page, 'OK');
            }
            assert.equal(await openBox(page), null);
            for (const control of kInputLayout) {
                assert.equal(await shown(page, control), true, control);
            }
            assert.equal(await shown(page, 'StringGrid1'), false);
            assert.equal(await textOf(page, 'Edit1'), emptied ? '' : rows);
            assert.equal(await textOf(page, 'Edit2'), emptied ? '' : columns);
            assert.equal(await textOf(page, 'Edit10'), name);
            assert.deepEqual(problems, []);
            await page.close();
        });
    }
});

describe('exercise', () => {
    test('a 3x3 exercise played from the page to the grade box', async () => {
        const {page, problems} = await inputLayout();
        const student = new ScanStudent(page);
        await student.start(3, 3, 'Сидорова Анна, ИКТ-31');
        const grade = await student.playToGrade();
        assert.equal(grade, 'Сидорова Анна, ИКТ-31\nВы завершили выполнение лабораторной работы\nВаша оценка:\n\tОТЛИЧНО');
        assert.equal(student.boxes[0].text, 'Произошел запуск 1 ПСК');
        assert.ok(student.boxes.some((box) => box.text === 'Конец работы ПСК\nУправление передано диспетчеру'));
        for (const box of student.boxes.filter((b) => b.buttons.length === 2)) {
            assert.deepEqual([box.caption, box.icon, box.buttons], ['', 'question', ['Да', 'Нет']]);
        }
        assert.equal(student.boxes.at(-1).caption, 'Лабораторная работа');
        assert.equal(await shown(page, 'Button3'), false);
        assert.equal(await textOf(page, 'Label13'), '0');
        assert.equal(await textOf(page, 'Label25'), 'Сидорова Анна, ИКТ-31');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('Escape on a Yes/No question answers nothing and the window takes no clicks', async () => {
        const {page, problems} = await inputLayout();
        const student = new ScanStudent(page);
        await student.start(2, 2, 'Орлов');
        await pressButton(page, 'Button3');
        await pressBoxButton(page, 'OK'); // the start of the first run
        for (let question = await openBox(page); !question; question = await openBox(page)) {
            await student.answerTypedQuestion();
            await pressButton(page, 'Button3');
        }
        const asked = await openBox(page);
        assert.equal(asked.text, 'Есть заявки в БПЗ?');
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        // Tab and Shift+Tab keep to the box's buttons.
        await page.keyboard.press('Tab');
        assert.equal((await openBox(page)).focused, 'Нет');
        await page.keyboard.press('Tab');
        assert.equal((await openBox(page)).focused, 'Да');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        assert.equal((await openBox(page)).focused, 'Нет');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal((await openBox(page)).focused, 'Да');
        // The window under the box is inert: a click on CONTINUE's place does nothing.
        await page.mouse.click(...(await page.$eval('#Button3', (b) => {
            const r = b.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];
        })));
        assert.deepEqual(await openBox(page), asked);
        assert.equal(await textOf(page, 'Label13'), '0');
        // Only the buttons answer: Enter presses the focused one.
        const yes = (await student.currentChange()).includes(1);
        if (!yes) {
            await page.keyboard.press('Tab');
        }
        await act(page, () => page.keyboard.press('Enter'));
        assert.equal(await openBox(page), null);
        assert.equal(await textOf(page, 'Label13'), '0');
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('keyboard', () => {
    test('Tab goes in the designed order; Enter presses the focused button, not from an edit', async () => {
        const {page, problems} = await inputLayout();
        const order = [];
        for (let i = 0; i < 5; ++i) {
            await page.keyboard.press('Tab');
            order.push(await page.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(order, ['Edit2', 'Button1', 'Button4', 'Edit10', 'Edit1']);
        // Shift+Tab goes the same way back.
        const back = [];
        await page.keyboard.down('Shift');
        for (let i = 0; i < 5; ++i) {
            await page.keyboard.press('Tab');
            back.push(await page.evaluate(() => document.activeElement.id));
        }
        await page.keyboard.up('Shift');
        assert.deepEqual(back, ['Edit10', 'Button4', 'Button1', 'Edit2', 'Edit1']);
        await typeInto(page, 'Edit1', '2');
        await typeInto(page, 'Edit2', '2');
        await typeInto(page, 'Edit10', 'Орлов');
        await page.focus('#Edit10');
        await page.keyboard.press('Enter');
        assert.equal(await shown(page, 'Button1'), true);
        await page.focus('#Button1');
        await act(page, () => page.keyboard.press('Enter'));
        assert.equal(await shown(page, 'Button1'), false);
        assert.equal(await shown(page, 'StringGrid1'), true);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('texts and fit', () => {
    test('every visible text fits its box in every layout of a 10x10 exercise', async () => {
        const {page, problems} = await inputLayout();
        assert.deepEqual(await unreadableTexts(page), [], 'input layout');
        const seen = new Set();
        const student = new ScanStudent(page, {
            onQuestion: async () => {
                const questions = await page.$$eval('#GroupBox2 label', (labels) => labels
                    .filter((l) => l.checkVisibility()).map((l) => l.textContent).join(' | '));
                assert.deepEqual(await unreadableTexts(page), [], questions);
                seen.add(questions.replace(/\d+/g, 'N'));
            },
        });
        await student.start(10, 10, 'Константинопольская Александра Владимировна, группа ИКТ-31');
        assert.deepEqual(await unreadableTexts(page), [], 'exercise layout');
        await student.playToGrade();
        assert.ok([...seen].some((questions) => questions.includes('Номера абонентов')), [...seen].join('\n'));
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a smaller browser window shows the whole window, scaled evenly', async () => {
        const {page, problems} = await inputLayout({width: 860, height: 800, deviceScaleFactor: 1});
        const [frame, viewport, transform] = await page.evaluate(() => {
            const r = document.querySelector('.form-window').getBoundingClientRect();
            return [{left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height},
                    {width: innerWidth, height: innerHeight},
                    getComputedStyle(document.querySelector('.window-desktop')).transform];
        });
        assert.ok(frame.left >= 0 && frame.top >= 0 && frame.right <= viewport.width && frame.bottom <= viewport.height,
                  JSON.stringify(frame));
        assert.ok(Math.abs(frame.width / frame.height - 892 / 758) < 0.01, JSON.stringify(frame));
        const [a, b, c, d] = transform.match(/[-\d.]+/g).map(Number);
        assert.ok(a < 1 && a === d && b === 0 && c === 0, transform);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('side commands', () => {
    test('About shows its box and changes nothing; exit closes to the end screen, which starts again', async () => {
        const {page, problems} = await inputLayout();
        await typeInto(page, 'Edit1', '4');
        await pressButton(page, 'Button4');
        const about = await openBox(page);
        assert.equal(about.caption, 'Лабораторная работа');
        assert.match(about.text, /^Разработал:\n\nпроект switching-labs\n.+$/);
        await pressBoxButton(page, 'OK');
        assert.equal(await textOf(page, 'Edit1'), '4');
        await typeInto(page, 'Edit2', '2');
        await typeInto(page, 'Edit10', 'Орлов');
        await pressButton(page, 'Button1');
        await page.click('#Button2');
        await page.waitForSelector('#end:not([hidden])');
        assert.equal(await windowShown(page), false);
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа прервана до конца: 0 ошибок.');
        // The record is not saved: the restart asks the browser's question first.
        page.on('dialog', (dialog) => dialog.accept());
        await new Promise((done) => setTimeout(done, 1000));
        await Promise.all([page.waitForNavigation(), page.click('#restart')]);
        await page.waitForSelector('.message-box');
        assert.equal((await openBox(page)).text, kLabTitle);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the close box closes the window too', async () => {
        const {page} = await inputLayout();
        await page.click('.form-close');
        await page.waitForSelector('#end:not([hidden])');
        assert.equal(await windowShown(page), false);
        await page.close();
    });
});

describe('site', () => {
    test('the index introduces both trainers and the record check, and its link opens inputlab', async () => {
        const {page, problems} = await newPage();
        await page.goto(`${site.origin}/`);
        const links = await page.$$eval('section', (sections) => Object.fromEntries(sections.map((s) => [
            s.id, [...s.querySelectorAll('a')].map((a) => a.getAttribute('href'))])));
        assert.deepEqual(links, {inputlab: ['inputlab/', 'inputlab/?practice=1', 'inputlab.html'],
                                 commandlab: ['commandlab/', 'commandlab/?practice=1', 'commandlab.html'],
                                 check: ['check/', 'check.html']});
        assert.equal(await page.$eval('a[href="commandlab/?practice=1"]', (a) => a.textContent),
                     'Тренировка с подсказками');
        await Promise.all([page.waitForNavigation(), page.click('a[href="inputlab/"]')]);
        await page.waitForSelector('.message-box');
        assert.equal((await openBox(page)).text, kLabTitle);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('single-file page', () => {
    test('opened from disk, it shows the first box', async () => {
        const {page, problems} = await newPage();
        await openWindowPage(page, pathToFileURL(join(siteDir, 'inputlab.html')).href);
        assert.equal((await openBox(page)).text, kLabTitle);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

// Past START with a 2x2 matrix, CONTINUE pressed once and its opening box closed: the first
// question, the old state of line 1, is open.
async function atFirstQuestion(viewport) {
    const {page, problems} = await inputLayout(viewport);
    const student = new ScanStudent(page);
    await student.start(2, 2, 'Орлов');
    await pressButton(page, 'Button3');
    await pressBoxButton(page, 'OK');
    return {page, problems, student};
}

describe('the end offer', () => {
    test('the exit by Enter, then Enter again: the attempt stays and its record is offered first', async () => {
        const {page, problems} = await inputLayout();
        const student = new ScanStudent(page);
        await student.start(2, 2, 'Орлов');
        await page.focus('#Button2');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#end:not([hidden])');
        await page.evaluate(() => { window.sameAttempt = true; });
        assert.equal(await page.evaluate(() => document.activeElement.id), 'save-record');
        await new Promise((done) => setTimeout(done, 150));
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => window.sameAttempt), true, 'the page was not started again');
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа прервана до конца: 0 ошибок.');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('leaving asks first once the exercise has begun', async () => {
        const {page} = await inputLayout();
        await page.click('h1');
        await page.keyboard.press('Tab');
        assert.equal(await asksBeforeLeaving(page), false, 'a click on the heading and a Tab');
        await page.close();
        // In a browser of its own: this one keeps the attempt, and would offer to go on with it.
        const {page: fresh} = await newPage();
        await openWindowPage(fresh, `${site.origin}/inputlab/`);
        await passOpeningBoxes(fresh);
        const student = new ScanStudent(fresh);
        await student.start(2, 2, 'Орлов');
        assert.equal(await asksBeforeLeaving(fresh), true);
        await fresh.close();
    });
});

describe('the keyboard after START and double clicks', () => {
    test('START by Enter hides itself and hands the focus to CONTINUE, not to the exit', async () => {
        const {page, problems} = await inputLayout();
        await typeInto(page, 'Edit1', '2');
        await typeInto(page, 'Edit2', '2');
        await typeInto(page, 'Edit10', 'Орлов');
        await page.focus('#Button1');
        await act(page, () => page.keyboard.press('Enter'));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button4');
        assert.deepEqual(problems, []);
        await page.close();
    });

    // Enter held 1.5 s on CONTINUE, focused after START: one press, which brings up a box that
    // the repeats do not close. Held on that box's OK: the box closes, and the repeats do not
    // press CONTINUE, which has the focus again.
    test('a held Enter presses once, and its repeats press nothing after the box it closed', async () => {
        const {page, problems} = await inputLayout();
        const student = new ScanStudent(page);
        await student.start(2, 2, 'Орлов');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
        await holdKey(page, 'Enter', 1500);
        await new Promise((done) => setTimeout(done, 200));
        assert.equal((await openBox(page))?.text, 'Произошел запуск 1 ПСК');
        assert.equal(await textOf(page, 'Label13'), '0');
        await boxSettled(page);
        await holdKey(page, 'Enter', 1500);
        await new Promise((done) => setTimeout(done, 200));
        assert.equal(await openBox(page), null);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
        assert.equal(await textOf(page, 'Label13'), '0');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a double click on CONTINUE after a right answer does not judge the next question', async () => {
        const {page, problems, student} = await atFirstQuestion();
        await student.answerTypedQuestion();
        await act(page, () => page.click('#Button3', {count: 2}));
        await new Promise((done) => setTimeout(done, 100));
        assert.equal(await textOf(page, 'Label13'), '0');
        assert.equal(await textOf(page, 'Edit5'), '');
        assert.equal(await shown(page, 'Edit5'), true, 'the change word is asked');
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('a double click on a box\'s OK does not answer the question that comes up under it', async () => {
        const {page, problems} = await inputLayout();
        const student = new ScanStudent(page, {stopAt: 'Произошел запуск 2 ПСК'});
        await student.start(2, 2, 'Орлов');
        assert.equal(await student.playToGrade(), null);
        assert.equal(student.stopped, true);
        await boxSettled(page);
        const ok = await page.$eval('.message-box .box-buttons button', (b) => {
            const r = b.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];
        });
        await act(page, () => page.mouse.click(...ok, {count: 2}));
        await new Promise((done) => setTimeout(done, 100));
        const question = await openBox(page);
        assert.equal(question?.text, 'Есть ли заявки в БПЗ?');
        // The second click fell on the question's «Нет», which took nothing.
        const under = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.textContent, ok);
        assert.equal(under, 'Нет');
        assert.equal(await textOf(page, 'Label13'), '0');
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('a phone', () => {
    test('each box lies whole within the phone\'s screen, also where the window scrolls', async () => {
        const {page, problems} = await newPage({width: 390, height: 844, deviceScaleFactor: 3,
                                                isMobile: true, hasTouch: true});
        await openWindowPage(page, `${site.origin}/inputlab/`);
        const outside = () => page.$eval('.message-box', (box) => {
            const {left, top, right, bottom} = box.getBoundingClientRect();
            return left < 0 || top < 0 || right > innerWidth || bottom > innerHeight;
        });
        assert.equal((await openBox(page)).caption, 'Лабораторная работа');
        assert.equal(await outside(), false);
        await pressBoxButton(page, 'OK');
        await openBox(page);
        assert.equal(await outside(), false);
        assert.deepEqual(problems, []);
        await page.close();
    });

    // A browser window 200 pixels high, and 400 % zoom (320x225 CSS pixels): the instruction is
    // higher than the window; it scrolls within its box, whose OK stays in view.
    test('a box higher than the browser\'s window lies within it, its text scrolling above its buttons', async () => {
        for (const viewport of [{width: 1280, height: 200}, {width: 320, height: 225, deviceScaleFactor: 4}]) {
            const {page, problems} = await newPage(viewport);
            await openWindowPage(page, `${site.origin}/inputlab/`);
            await pressBoxButton(page, 'OK');
            assert.equal((await openBox(page)).caption, 'Инструкция');
            const seen = await page.$eval('.message-box', (box) => {
                const inView = (node) => {
                    const {left, top, right, bottom} = node.getBoundingClientRect();
                    return left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight;
                };
                const body = box.querySelector('.box-body');
                body.scrollTop = body.scrollHeight;
                const text = box.querySelector('.box-text').getBoundingClientRect();
                return {box: inView(box), buttons: [...box.querySelectorAll('button')].every(inView),
                        scrolls: body.scrollHeight > body.clientHeight,
                        lastLineShown: text.bottom <= body.getBoundingClientRect().bottom + 1};
            });
            assert.deepEqual(seen, {box: true, buttons: true, scrolls: true, lastLineShown: true},
                             JSON.stringify(viewport));
            await pressBoxButton(page, 'OK');
            assert.equal(await windowShown(page), true);
            assert.deepEqual(problems, []);
            await page.close();
        }
    });

    test('the window is never scaled below readable texts; the page scrolls, and digits get the digit keyboard', async () => {
        const {page, problems} = await inputLayout({width: 390, height: 844, deviceScaleFactor: 3,
                                                    isMobile: true, hasTouch: true});
        const [scale] = (await page.$eval('.window-desktop', (d) => getComputedStyle(d).transform))
            .match(/[-\d.]+/g).map(Number);
        const smallest = await page.$$eval('.form-client .ctl', (nodes) => Math.min(
            ...nodes.filter((n) => n.checkVisibility()).map((n) => parseFloat(getComputedStyle(n).fontSize))));
        assert.ok(scale * smallest >= 9 - 1e-3, `scale ${scale}, smallest text ${smallest} px`);
        // Upright, the window is wider than the phone.
        assert.equal(await page.$eval('#window-area', (a) => a.scrollWidth > a.clientWidth), true);
        // The far corner can be scrolled to and pressed.
        await page.$eval('#Button4', (b) => b.scrollIntoView());
        await act(page, () => page.tap('#Button4'));
        assert.equal((await openBox(page)).caption, 'Лабораторная работа');
        const modes = await page.$$eval('.ctl-edit', (edits) => Object.fromEntries(edits.map((e) => [e.id, e.inputMode])));
        assert.deepEqual([modes.Edit1, modes.Edit2, modes.Edit4, modes.Edit7, modes.Edit10],
                         ['numeric', 'numeric', 'numeric', '', '']);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

describe('a screen reader', () => {
    test('grids are named by their headings and the window reads as the eye does', async () => {
        const {page} = await inputLayout();
        await new ScanStudent(page).start(2, 2, 'Орлов');
        const names = [];
        for (const grid of ['StringGrid1', 'StringGrid2', 'StringGrid3', 'StringGrid4', 'StringGrid5']) {
            const table = await page.$(`#${grid} table`);
            names.push((await page.accessibility.snapshot({root: table, interestingOnly: false}))?.name);
        }
        assert.deepEqual(names, ['MSKTold', 'MSKTnew', 'COC1', 'COC2', 'БПЗ']);
        const order = await page.$$eval('.form-client > .ctl', (nodes) => nodes.map((n) => n.id));
        assert.ok(order.indexOf('Label3') < order.indexOf('StringGrid1'), order.join(' '));
        assert.ok(order.indexOf('Label7') < order.indexOf('StringGrid5'), order.join(' '));
        const statistics = await page.$$eval('#GroupBox1 > .ctl', (nodes) => nodes.map((n) => n.id));
        assert.equal(statistics[statistics.indexOf('Label10') + 1], 'Label13', statistics.join(' '));
        await page.close();
    });

    test('what a screen reader is handed reads as Russian, not as mis-decoded bytes', async () => {
        const {page} = await inputLayout();
        await new ScanStudent(page).start(3, 3, 'Орлов');
        assert.deepEqual(await misdecodedAccessibleTexts(page), []);
        await page.close();
    });

    test('a counted wrong answer and each new question are announced', async () => {
        const {page, student} = await atFirstQuestion();
        const announced = () => page.$eval('#window-area [aria-live="polite"]', (region) => region.textContent);
        assert.match(await announced(), /Введите информацию для сравнения:/);
        await typeInto(page, 'Edit4', '22');
        await pressButton(page, 'Button3');
        assert.match(await announced(), /Количество ошибок: 1/);
        await student.answerTypedQuestion();
        await pressButton(page, 'Button3');
        assert.match(await announced(), /Слово изменения:/);
        await page.close();
    });

    test('practice: the caption says so, and a counted wrong answer brings the dialog «Подсказка», read in words', async () => {
        const {page, problems} = await newPage();
        await openWindowPage(page, `${site.origin}/inputlab/?practice=1`);
        await pressBoxButton(page, 'OK');
        assert.match((await openBox(page)).text, /Режим тренировки/);
        await pressBoxButton(page, 'OK');
        assert.equal(await page.$eval('.form-caption span', (title) => title.textContent),
                     'Лабораторная работа — Режим тренировки');
        const student = new ScanStudent(page);
        await student.start(2, 2, 'Орлов');
        await pressButton(page, 'Button3');
        await pressBoxButton(page, 'OK');
        await typeInto(page, 'Edit4', '22');
        await pressButton(page, 'Button3');
        const box = await openBox(page);
        assert.equal(box.caption, 'Подсказка');
        assert.match(box.text, /записано в MSKTold, строка 1: [01]{2}\.\nПравильный ответ: [01]{2}$/);
        // A dialog named by its caption and described by its text, as every box.
        const read = await page.$eval('.message-box', (dialog) => ({
            role: dialog.getAttribute('role'),
            name: document.getElementById(dialog.getAttribute('aria-labelledby')).textContent,
            description: document.getElementById(dialog.getAttribute('aria-describedby')).textContent}));
        assert.deepEqual(read, {role: 'dialog', name: 'Подсказка', description: box.text});
        await pressBoxButton(page, 'OK');
        const announced = await page.$eval('#window-area [aria-live="polite"]', (region) => region.textContent);
        assert.match(announced, /Количество ошибок: 1/);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('the icons of the boxes are named', async () => {
        const {page} = await inputLayout();
        await typeInto(page, 'Edit1', 'x');
        await pressButton(page, 'Button1');
        const icon = await page.$('.message-box .box-icon');
        assert.equal((await page.accessibility.snapshot({root: icon, interestingOnly: false}))?.name, 'Ошибка');
        await pressBoxButton(page, 'OK');
        const student = new ScanStudent(page, {stopAt: 'Есть заявки в БПЗ?'});
        await student.start(2, 2, 'Орлов');
        await student.playToGrade();
        const question = await page.$('.message-box .box-icon');
        assert.equal((await page.accessibility.snapshot({root: question, interestingOnly: false}))?.name, 'Вопрос');
        await page.close();
    });
});
