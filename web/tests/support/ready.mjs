// Run before the browser tests (npm's pretest): says what is missing, and how to get it, instead
// of the module or file error that the first test would stop at.
import {existsSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const tests = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const site = resolve(process.env.LABS_SITE ?? join(tests, '../../build-web/site'));
const missing = [];
if (!existsSync(join(tests, 'node_modules/puppeteer-core'))) {
    missing.push('the test packages: run `npm ci` in web/tests');
}
if (!existsSync(join(site, 'index.html'))) {
    missing.push(`the site at ${site}: run \`scripts/build-web\` (or set LABS_SITE to a built site)`);
}
if (missing.length > 0) {
    console.error(`The browser tests need ${missing.join('; and ')}.`);
    process.exit(1);
}
