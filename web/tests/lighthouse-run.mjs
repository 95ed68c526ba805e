// Lighthouse's default mobile run of each trainer's served page, served gzipped as a web
// server serves it: accessibility at 100, performance and the largest text painted within the
// page's budget (page-budgets.mjs). npm test runs it alone, after the other browser tests:
// the run's CPU figures are the tasks chromium really ran, which other tests' browsers slow.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserForTests} from './support/browser.mjs';
import {kSlowHostBenchmarkIndex, lighthouseFigures, lighthouseLine} from './support/lighthouse.mjs';
import {kPageBudgets} from './page-budgets.mjs';

const {chromium, site} = browserForTests({site: {gzip: true}});

for (const [name, {page, budget}] of Object.entries(kPageBudgets)) {
    test(`${name}'s page on a slow phone: accessibility 100, performance at least ${budget.performance}, LCP within ${budget.lcpMs} ms`,
         {timeout: 300_000}, async () => {
        const meets = (f) => f.performance >= budget.performance && f.accessibility === 100 && f.lcpMs <= budget.lcpMs;
        const figures = await lighthouseFigures(chromium.browser, `${site.origin}/${page}`, {tries: 3, good: meets});
        const line = `${name}: ${lighthouseLine(figures)}`;
        assert.equal(figures.runtimeError, undefined, line);
        assert.equal(figures.accessibility, 100, `${line}; failed: ${figures.failedAccessibility.join(', ')}`);
        if (figures.benchmarkIndex <= kSlowHostBenchmarkIndex) {
            console.log(`${line}: performance and LCP not judged on a host this slow`);
            return;
        }
        assert.ok(figures.performance >= budget.performance, line);
        assert.ok(figures.lcpMs <= budget.lcpMs, line);
    });
}
