// Figures of commandlab's browser edition, for the record (not a test): the page's bytes
// raw and gzipped, navigation to the title screen painted, and a key press to its cells
// painted, in headless chromium on the loopback.
//   node bench.mjs [loads] [keys]
import {kPageBudgets} from './page-budgets.mjs';
import {serveSite, startBrowser} from './support/browser.mjs';
import {openTrainer, pressKey} from './support/cell-screen.mjs';
import {budgetLine, bytes, report, servedPageBytes} from './support/figures.mjs';

const loads = Number(process.argv[2] ?? 20);
const keys = Number(process.argv[3] ?? 40);
console.log(`single-file page: ${bytes(['commandlab.html'])}`);

const chromium = await startBrowser();
const site = await serveSite();
try {
    const served = await servedPageBytes(chromium.browser, site.origin, kPageBudgets.commandlab.page);
    console.log(`served page (${served.files.join(', ')}): ${budgetLine(served, kPageBudgets.commandlab)}`);
    const page = await chromium.browser.newPage();
    const painted = [];
    for (let i = 0; i < loads; ++i) {
        await openTrainer(page, `${site.origin}/commandlab/?load=${i}`);
        painted.push(await page.evaluate(() => performance.getEntriesByName('screen-painted')[0].startTime));
    }
    report('navigation to the title screen painted', painted);

    // Digits and Enter at the structure questions, then past them, each key timed from
    // its event to the end of the paint it caused and to the next frame.
    await page.evaluate(() => window.addEventListener('keydown', (e) => { window.keyTime = e.timeStamp; }, true));
    await pressKey(page, 'Space');
    const toPaint = [];
    const toFrame = [];
    for (let i = 0; i < keys; ++i) {
        await pressKey(page, i % 2 ? 'Enter' : i % 4 ? 'Numpad1' : 'Digit2');
        const [paint, frame] = await page.evaluate(() => new Promise((done) => requestAnimationFrame((t) => done([
            performance.getEntriesByName('screen-painted')[0].startTime - window.keyTime, t - window.keyTime]))));
        toPaint.push(paint);
        toFrame.push(frame);
    }
    report('key press to its cells painted', toPaint, 4);
    report('key press to the next frame', toFrame);
} finally {
    await chromium.close();
    await site.close();
}
