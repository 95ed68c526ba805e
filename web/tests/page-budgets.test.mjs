// Each trainer's served page, as the browser fetches it, within the bytes page-budgets.mjs
// allows it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserForTests} from './support/browser.mjs';
import {budgetLine, servedPageBytes} from './support/figures.mjs';
import {kPageBudgets} from './page-budgets.mjs';

const {chromium, site} = browserForTests();

for (const [name, budget] of Object.entries(kPageBudgets)) {
    test(`${name}'s served page stays within its budget`, async () => {
        const served = await servedPageBytes(chromium.browser, site.origin, budget.page);
        // A measure that missed the program would pass any budget.
        assert.ok(served.files.some((file) => file.endsWith('.wasm')), served.files.join(', '));
        const figures = `${name}: ${budgetLine(served, budget)}, files ${served.files.join(', ')}`;
        assert.ok(served.raw <= budget.budget.raw, `raw bytes over the budget: ${figures}`);
        assert.ok(served.gzip <= budget.budget.gzip, `gzip bytes over the budget: ${figures}`);
    });
}
