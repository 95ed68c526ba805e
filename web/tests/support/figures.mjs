// How the benchmarks and the budgets measure: bytes of a page's files and timings of runs.
import {readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {siteDir} from './browser.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// With `goalMs`, the median's goal beside it.
export const report = (what, values, goalMs) => console.log(
    `${what}: median ${median(values).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms (${values.length} runs)`
    + (goalMs === undefined ? '' : `, goal under ${goalMs} ms`));

// Files of the site (paths inside it), summed raw and each gzipped.
export function fileBytes(files) {
    const contents = files.map((file) => readFileSync(join(siteDir, file)));
    return {
        files,
        raw: contents.reduce((sum, c) => sum + c.length, 0),
        gzip: contents.reduce((sum, c) => sum + gzipSync(c, {level: 9}).length, 0),
    };
}

export const bytes = (files) => {
    const {raw, gzip} = fileBytes(files);
    return `${raw} bytes raw, ${gzip} gzip`;
};

// The bytes of what the browser fetches from the site served at `origin` to open `path`,
// until the network is quiet: the page's own measure, with no list of its files to keep.
export async function servedPageBytes(browser, origin, path) {
    const page = await browser.newPage();
    const files = new Set();
    page.on('response', (response) => {
        const url = new URL(response.url());
        if (url.origin === origin && response.ok()) {
            const file = decodeURIComponent(url.pathname).slice(1);
            files.add(file === '' || statSync(join(siteDir, file)).isDirectory() ? join(file, 'index.html') : file);
        }
    });
    await page.goto(`${origin}/${path}`, {waitUntil: 'networkidle0'});
    await page.close();
    return fileBytes([...files].sort());
}

// A page's bytes beside its budget and its goal (page-budgets.mjs).
export const budgetLine = ({raw, gzip}, {budget, goal}) =>
    `${raw} bytes raw, ${gzip} gzip (budget ${budget.raw} / ${budget.gzip}, goal ${goal.raw} / ${goal.gzip})`;
