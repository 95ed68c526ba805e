// Pages that open from disk as one file. Each single-file page of the site alone: copied
// into an empty folder, opened from disk, with every request for anything but the file
// itself failed and noted; the trainer must start as it does on the site, and the page must
// have asked for nothing else. And the builder on pages written in other forms than the
// site's.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {browserForTests, siteDir} from './support/browser.mjs';
import {openTrainer, textAt} from './support/cell-screen.mjs';
import {openBox, openWindowPage} from './support/window-page.mjs';

const {chromium, scratch} = browserForTests({site: false, scratch: 'labs-single-'});

// A page on the single file `name` of `dir`, copied alone into a folder of its own.
async function openAlone(name, dir = siteDir) {
    const folder = mkdtempSync(join(scratch, 'alone-'));
    copyFileSync(join(dir, name), join(folder, name));
    const url = pathToFileURL(join(folder, name)).href;
    const page = await chromium.browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    const requested = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        if (request.url() === url || /^(data|blob):/.test(request.url())) {
            request.continue();
        } else {
            requested.push(request.url());
            request.abort();
        }
    });
    return {page, url, problems, requested};
}

describe('single-file pages alone on disk', () => {
    test('commandlab.html shows the title screen', async () => {
        const {page, url, problems, requested} = await openAlone('commandlab.html');
        await openTrainer(page, url);
        assert.equal(await textAt(page, 13, 27, 27), 'Цифровые системы коммутации');
        assert.deepEqual(requested, []);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('inputlab.html shows its first box', async () => {
        const {page, url, problems, requested} = await openAlone('inputlab.html');
        await openWindowPage(page, url);
        const box = await openBox(page);
        assert.match(box.text, /Лабораторная работа №1/);
        assert.deepEqual(box.buttons, ['OK']);
        assert.deepEqual(requested, []);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test('check.html replays a file handed to it', async () => {
        const {page, url, problems, requested} = await openAlone('check.html');
        await page.goto(url);
        await page.waitForSelector('body[data-ready]', {timeout: 5000});
        const file = join(scratch, 'not-a-record.jsonl');
        writeFileSync(file, '{"trainer":"commandlab"}\n');
        await (await page.$('#files')).uploadFile(file);
        await page.waitForSelector('body[data-checked]', {timeout: 5000});
        assert.equal(await page.evaluate(() => document.body.dataset.checked), 'fails');
        assert.equal(await page.$$eval('.check-results li', (items) => items.length), 1);
        assert.deepEqual(requested, []);
        assert.deepEqual(problems, []);
        await page.close();
    });
});

const kBuilder = join(dirname(fileURLToPath(import.meta.url)), '../tools/single-file.mjs');
// Where Debian's node packages, node-parse5 among them, are installed.
const kDebianNodeModules = '/usr/share/nodejs';

// Writes `files` (name: text) into a new folder and runs the builder on its page.html (with
// `options` before it, as --served).
function build(files, ...options) {
    const folder = mkdtempSync(join(scratch, 'page-'));
    for (const [name, text] of Object.entries(files)) {
        mkdirSync(dirname(join(folder, name)), {recursive: true});
        writeFileSync(join(folder, name), text);
    }
    const out = join(folder, 'single.html');
    const run = spawnSync(process.execPath, [kBuilder, ...options, join(folder, 'page.html'), out], {
        encoding: 'utf8', env: {...process.env, NODE_PATH: process.env.NODE_PATH ?? kDebianNodeModules},
    });
    return {folder, out, status: run.status, stderr: run.stderr};
}

describe('the single-file builder', () => {
    test('inlines stylesheets and scripts written in any form, in order, and drops the served-only parts', async () => {
        const {folder, status, stderr} = build({
            'page.html': `<!DOCTYPE html><html><head><meta charset="utf-8">
<LINK HREF='style/look.css' REL=stylesheet>
<link
  rel="preload" href="big.wasm" as="fetch"
  data-served-only>
</head><body><p id="text">text</p>
<nav data-served-only><a href="../">up</a>
<img src="logo.png"></nav>
<SCRIPT SRC=first.js></SCRIPT>
<script type="text/javascript" src='second.js' ></script>
</body></html>`,
            'style/look.css': '#text { color: rgb(1, 2, 3); }\n',
            'first.js': "window.order = ['first']; window.closing = '</script><p>broken</p>';\n",
            'second.js': "window.order.push('second');\n",
        });
        assert.equal(status, 0, stderr);
        const {page, url, problems, requested} = await openAlone('single.html', folder);
        await page.goto(url);
        const seen = await page.evaluate(() => ({
            order: window.order, closing: window.closing, paragraphs: document.querySelectorAll('p').length,
            colour: getComputedStyle(document.getElementById('text')).color,
            served: document.querySelectorAll('nav, link[rel=preload]').length,
        }));
        assert.deepEqual(seen, {order: ['first', 'second'], closing: '</script><p>broken</p>', paragraphs: 1,
                                colour: 'rgb(1, 2, 3)', served: 0});
        assert.deepEqual(requested, []);
        assert.deepEqual(problems, []);
        await page.close();
    });

    // As served, the page runs its own scripts and styles from inside it, and the program, left in
    // its template, comes from beside it as it does on the site.
    test('the served form holds the page\'s own stylesheets and scripts, and leaves the program and the served-only parts', async () => {
        const {folder, out, status, stderr} = build({
            'page.html': `<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="style/look.css"></head><body><p id="text">text</p>
<nav data-served-only><a href="../">up</a></nav>
<template id="program"><link rel="preload" href="program.wasm" as="fetch" data-served-only>
<script src="program.js"></script></template>
<script src="first.js"></script>
<script>document.body.append(document.getElementById('program').content.cloneNode(true));</script>
</body></html>`,
            'style/look.css': '#text { color: rgb(1, 2, 3); }\n',
            'first.js': "window.order = ['first'];\n",
            'program.js': "window.order.push('program');\n",
        }, '--served');
        assert.equal(status, 0, stderr);
        const page = await chromium.browser.newPage();
        const requested = [];
        page.on('request', (request) => requested.push(new URL(request.url()).pathname.split('/').pop()));
        await page.goto(pathToFileURL(out).href);
        await page.waitForFunction(() => window.order?.length === 2);
        const seen = await page.evaluate(() => ({
            colour: getComputedStyle(document.getElementById('text')).color,
            served: document.querySelectorAll('nav, link[rel=preload]').length,
        }));
        assert.deepEqual(seen, {colour: 'rgb(1, 2, 3)', served: 2});
        assert.deepEqual(requested.sort(), ['program.js', 'program.wasm', 'single.html']);
        assert.ok(existsSync(join(folder, 'program.js')));
        await page.close();
    });

    // Each page refers to a file the builder does not inline.
    const kLeftBehind = [
        ['an image', '<img src="logo.png">', 'logo.png'],
        ['a stylesheet\'s picture', '<style>body { background: url("paper.png"); }</style>', 'paper.png'],
        ['an element\'s style', '<div style="background: url(dots.svg)"></div>', 'dots.svg'],
        ['a frame', '<iframe src="other.html"></iframe>', 'other.html'],
    ];
    for (const [what, element, file] of kLeftBehind) {
        test(`refuses a page with ${what} beside it and writes nothing`, () => {
            const {out, status, stderr} = build({'page.html': `<!DOCTYPE html><html><body>${element}</body></html>`});
            assert.equal(status, 1);
            assert.match(stderr, new RegExp(file.replace('.', '\\.')));
            assert.equal(existsSync(out), false);
        });
    }
});
