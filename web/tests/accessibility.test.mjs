// axe-core over the states a student passes through in both pages: the first screens (inputlab's
// also as the page draws it before the program has come), a box,
// the window in the middle of the exercise, and the end offer. No serious or critical finding.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {browserForTests, denyDownloads} from './support/browser.mjs';
import {keyNames, openTrainer, typeTaken} from './support/cell-screen.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {firstScreenDrawn, holdProgram, openBox, openWindowPage, passOpeningBoxes, pressBoxButton,
        pressButton} from './support/window-page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const kAxe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// The one-request exercise of commandlab.test.mjs, with the page's clock stopped as there.
const kOneRequestKeys = readFileSync(join(here, 'fixtures/commandlab-one-request.keys'));
const kStoppedClock = 'Date.now = () => 1;';

const {chromium, site} = browserForTests();

// The serious and critical findings on the page as it stands, one line each.
async function seriousFindings(page) {
    await page.evaluate(kAxe);
    return page.evaluate(async () => {
        const {violations} = await window.axe.run(document, {resultTypes: ['violations']});
        return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
            .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
    });
}

async function newPage(...scripts) {
    const page = await chromium.browser.newPage();
    await denyDownloads(page);
    for (const script of scripts) {
        await page.evaluateOnNewDocument(script);
    }
    return page;
}

describe('axe-core', () => {
    test('inputlab: the opening box, the input layout, a box, the window mid-exercise, the end offer', async () => {
        const page = await newPage();
        const findings = {};
        const release = await holdProgram(page);
        await page.goto(`${site.origin}/inputlab/`);
        await firstScreenDrawn(page);
        findings['opening box before the program'] = await seriousFindings(page);
        release();
        await openWindowPage(page, `${site.origin}/inputlab/`);
        findings['opening box'] = await seriousFindings(page);
        await passOpeningBoxes(page);
        findings['input layout'] = await seriousFindings(page);
        const student = new ScanStudent(page);
        await student.start(2, 2, 'Орлова Анна, ИКТ-31');
        await pressButton(page, 'Button3');
        assert.ok(await openBox(page), 'CONTINUE brought up no box');
        findings['a box over the window'] = await seriousFindings(page);
        await student.answerBoxes();
        await student.answerTypedQuestion();
        findings['the window at a question'] = await seriousFindings(page);
        assert.ok(await student.playToGrade(), 'no grade');
        await page.waitForSelector('#end:not([hidden]), #save-record', {visible: true});
        findings['the end offer'] = await seriousFindings(page);
        for (const [state, found] of Object.entries(findings)) {
            assert.deepEqual(found, [], state);
        }
        await page.close();
    });

    test('commandlab: the title screen and the end offer', async () => {
        const page = await newPage(kStoppedClock);
        await openTrainer(page, `${site.origin}/commandlab/`);
        const title = await seriousFindings(page);
        await typeTaken(page, keyNames(kOneRequestKeys));
        await page.waitForSelector('#end:not([hidden])');
        assert.deepEqual(title, [], 'title screen');
        assert.deepEqual(await seriousFindings(page), [], 'end offer');
        await page.close();
    });
});
