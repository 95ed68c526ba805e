// inputlab's browser edition in headless chromium: the opening boxes, START with bad boxes,
// a whole exercise played from what the page shows, the Yes/No question's only way out, the
// keyboard, texts that fit at the largest size, fitting a small browser window, the end
// screen, and the single-file page opened from disk.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {serveSite, siteDir, startBrowser} from './support/browser.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {act, openBox, openWindowPage, passOpeningBoxes, pressBoxButton, pressButton, shown, textOf,
        typeInto, unreadableTexts} from './support/window-page.mjs';

const kLabTitle = '\t      Лабораторная работа №1\n\t\tпо курсу\n\t      ЦИФРОВЫЕ CИСТЕМЫ\n\n'
    + 'Тема:Программная организация процесса ввода';
const kInstruction = '---Перед началом работы введите размеры матрицы, свои фамилию, имя и группу\n\n'
    + '---Ввод данных в программу осуществляется с помощью кнопки "ПРОДОЛЖИТЬ"\n\n'
    + '---Номера абонентов, изменивших свое состояние, указываются через пробел \n\n'
    + '---Удачного выполнения';
const kInputLayout = ['Label1', 'Edit1', 'Label2', 'Edit2', 'Button1', 'Label24', 'Edit10', 'Button4'];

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

async function newPage(viewport) {
    const page = await chromium.browser.newPage();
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
        // Tab keeps to the box's buttons.
        await page.keyboard.press('Tab');
        assert.equal((await openBox(page)).focused, 'Нет');
        await page.keyboard.press('Tab');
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

    test('a small browser window shows the whole window, scaled evenly', async () => {
        const {page, problems} = await inputLayout({width: 640, height: 480, deviceScaleFactor: 1});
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
        assert.equal(await page.$eval('#end-message', (m) => m.textContent), 'Работа закончена.');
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
        assert.deepEqual(links, {inputlab: ['inputlab/', 'inputlab.html'],
                                 commandlab: ['commandlab/', 'commandlab.html'],
                                 check: ['check/', 'check.html']});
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
