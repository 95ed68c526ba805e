// Figures of both trainers' served pages beside their goals (page-budgets.mjs), for the record
// (not a test): the bytes a cold load fetches, raw and gzipped, and Lighthouse's default mobile
// run of each page served gzipped, beside a bare one-line page served the same way (the floor).
//   node bench-pages.mjs [runs]
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {kPageBudgets} from './page-budgets.mjs';
import {serveSite, startBrowser} from './support/browser.mjs';
import {budgetLine, servedPageBytes} from './support/figures.mjs';
import {lighthouseFigures, lighthouseLine} from './support/lighthouse.mjs';

const runs = Number(process.argv[2] ?? 3);
const bare = mkdtempSync(join(tmpdir(), 'labs-bare-'));
writeFileSync(join(bare, 'index.html'), '<!doctype html><html lang="ru"><title>Пусто</title><p>Пустая страница</p></html>\n');

const chromium = await startBrowser();
const site = await serveSite(undefined, {gzip: true});
const floor = await serveSite(bare, {gzip: true});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const lcpOf = async (url) => {
    const all = [];
    for (let i = 0; i < runs; ++i) {
        all.push(await lighthouseFigures(chromium.browser, url));
    }
    const mid = median(all.map((f) => f.lcpMs));
    return {...all.find((f) => f.lcpMs === mid), all: all.map((f) => (f.lcpMs / 1000).toFixed(2)).join(' ')};
};
try {
    const floorFigures = await lcpOf(`${floor.origin}/`);
    console.log(`bare page: LCP ${(floorFigures.lcpMs / 1000).toFixed(2)} s (runs: ${floorFigures.all} s)`);
    for (const [name, budget] of Object.entries(kPageBudgets)) {
        const served = await servedPageBytes(chromium.browser, site.origin, budget.page);
        console.log(`${name}: ${served.files.length} files, ${budgetLine(served, budget)}`);
        const figures = await lcpOf(`${site.origin}/${budget.page}`);
        console.log(`${name}: ${lighthouseLine(figures)} (median of ${runs}, LCP runs: ${figures.all} s; `
            + `budget ${budget.budget.lcpMs} ms, goal ${budget.goal.lcpMs} ms, floor x${(figures.lcpMs / floorFigures.lcpMs).toFixed(1)})`);
    }
} finally {
    await chromium.close();
    await site.close();
    await floor.close();
    rmSync(bare, {recursive: true, force: true});
}
