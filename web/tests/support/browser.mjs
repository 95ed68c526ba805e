// Debian's chromium, headless, driven over the DevTools protocol, and the site served
// on the loopback by the test itself.
import {createServer} from 'node:http';
import {accessSync, constants, mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, dirname, extname, join, normalize, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));

// The site as scripts/build-web leaves it, or the folder in LABS_SITE.
export const siteDir = resolve(process.env.LABS_SITE ?? join(here, '../../../build-web/site'));

// CHROMIUM names the browser; otherwise the first chromium on PATH.
export function chromiumPath() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    throw new Error('no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
}

// A fresh profile each time; the sandbox needs a non-root user, so only root goes without.
export async function startBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'labs-chromium-'));
    const args = [
        '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`,
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(), headless: true, args,
        defaultViewport: {width: 1280, height: 800, deviceScaleFactor: 1},
    });
    // Each new tab in a browser context of its own, as in a fresh profile: what one test's page
    // kept in the browser's storage never reaches another test's page. A test that reopens a
    // page in the same browser opens it from page.browserContext().
    browser.newPage = async () => (await browser.createBrowserContext()).newPage();
    return {
        browser,
        async close() {
            await browser.close();
            rmSync(profile, {recursive: true, force: true});
        },
    };
}

// What a test file shares: chromium, the served site (unless `site` is false; `{gzip: true}`
// serves it compressed, see serveSite) and, when named,
// a scratch folder made now; the browser and the site start before the file's first test, and
// all three are put away after its last.
export function browserForTests({site = true, scratch = null} = {}) {
    const shared = {
        chromium: {},
        site: site ? {} : null,
        scratch: scratch ? mkdtempSync(join(tmpdir(), scratch)) : null,
    };
    before(async () => {
        Object.assign(shared.chromium, await startBrowser());
        if (shared.site) {
            Object.assign(shared.site, await serveSite(siteDir, site === true ? {} : site));
        }
    });
    after(async () => {
        await shared.chromium.close?.();
        await shared.site?.close?.();
        if (shared.scratch) {
            rmSync(shared.scratch, {recursive: true, force: true});
        }
    });
    return shared;
}

// Whether leaving the page now makes the browser ask first; the question is declined.
export async function asksBeforeLeaving(page) {
    let asked = false;
    const decline = async (dialog) => {
        asked = dialog.type() === 'beforeunload';
        await dialog.dismiss();
    };
    page.on('dialog', decline);
    await page.reload({timeout: 1500}).catch(() => {});
    page.off('dialog', decline);
    return asked;
}

// Saves of records are declined: tests read what the page offers, nothing is written to disk.
export async function denyDownloads(page) {
    const session = await page.createCDPSession();
    await session.send('Page.setDownloadBehavior', {behavior: 'deny'});
}

const kTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm',
};

// Serves `root` read-only on 127.0.0.1 at a free port; with `gzip`, as a web server does, each
// file compressed (level 9) for a browser that accepts it.
export async function serveSite(root = siteDir, {gzip = false} = {}) {
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://loopback').pathname);
        let file = normalize(join(root, path));
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        try {
            if (statSync(file).isDirectory()) {
                file = join(file, 'index.html');
            }
            const headers = {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream'};
            let body = readFileSync(file);
            if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                body = gzipSync(body, {level: 9});
                headers['Content-Encoding'] = 'gzip';
            }
            response.writeHead(200, headers);
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((done) => server.close(done)),
    };
}

// Texts of the page's accessibility tree, as the browser hands them to a screen reader, that
// hold UTF-8 read as Latin-1 ("ÑÐºÑÐ°Ð½" for «экран»): the reader would spell them out.
export async function misdecodedAccessibleTexts(page) {
    const client = await page.createCDPSession();
    const {nodes} = await client.send('Accessibility.getFullAXTree');
    await client.detach();
    const texts = nodes.flatMap((node) => [node.name, node.description, ...(node.properties ?? [])]
        .map((entry) => entry?.value?.value ?? entry?.value)
        .filter((value) => typeof value === 'string'));
    return texts.filter((text) => /[\u00c2-\u00f4][\u0080-\u00bf]/.test(text));
}
