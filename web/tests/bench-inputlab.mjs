// Figures of inputlab's browser edition, for the record (not a test): the page's bytes raw
// and gzipped, navigation to the first box shown (by the page, and with the program there to
// answer it), and a CONTINUE press to the next question shown (presses that open no box), in
// headless chromium on the loopback.
//   node bench-inputlab.mjs [loads]
import {kPageBudgets} from './page-budgets.mjs';
import {serveSite, startBrowser} from './support/browser.mjs';
import {budgetLine, bytes, report, servedPageBytes} from './support/figures.mjs';
import {ScanStudent} from './support/scan-student.mjs';
import {openWindowPage, passOpeningBoxes} from './support/window-page.mjs';

const loads = Number(process.argv[2] ?? 20);

console.log(`single-file page: ${bytes(['inputlab.html'])}`);

const chromium = await startBrowser();
const site = await serveSite();
try {
    const served = await servedPageBytes(chromium.browser, site.origin, kPageBudgets.inputlab.page);
    console.log(`served page (${served.files.join(', ')}): ${budgetLine(served, kPageBudgets.inputlab)}`);
    const page = await chromium.browser.newPage();
    const drawn = [];
    const shown = [];
    for (let i = 0; i < loads; ++i) {
        await openWindowPage(page, `${site.origin}/inputlab/?load=${i}`);
        const [first, program] = await page.evaluate(() => ['first-screen', 'box-shown']
            .map((mark) => performance.getEntriesByName(mark)[0].startTime));
        drawn.push(first);
        shown.push(program);
    }
    report('navigation to the first box shown by the page', drawn);
    report('navigation to the first box with the program there', shown);

    await passOpeningBoxes(page);
    await page.evaluate(() => document.getElementById('Button3').addEventListener('click', (e) => {
        window.pressTime = e.timeStamp;
    }, true));
    const toShown = [];
    const toFrame = [];
    let boxesBefore = 0;
    const student = new ScanStudent(page, {
        onQuestion: async () => {
            if (student.boxes.length === boxesBefore) {
                const [ready, frame] = await page.evaluate(() => new Promise((done) => requestAnimationFrame((t) => done([
                    performance.getEntriesByName('window-ready').at(-1).startTime - window.pressTime,
                    t - window.pressTime]))));
                toShown.push(ready);
                toFrame.push(frame);
            }
            boxesBefore = student.boxes.length;
        },
    });
    await student.start(10, 10, 'Студент');
    await student.playToGrade();
    report('CONTINUE press to the next question shown', toShown, 6);
    report('CONTINUE press to the next frame', toFrame);
} finally {
    await chromium.close();
    await site.close();
}
