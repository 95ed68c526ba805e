// Makes one self-contained page from a page of the site: every stylesheet and script it
// refers to is written into it, and the parts marked data-served-only (links to the
// rest of the site) are left out, so that the file works opened from disk.
//   node single-file.mjs <page.html> <out.html> [name=path ...]
// A name given as name=path is read from path instead of beside the page.
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, resolve} from 'node:path';

const [pagePath, outPath, ...replacements] = process.argv.slice(2);
if (!pagePath || !outPath) {
    console.error('usage: single-file.mjs <page.html> <out.html> [name=path ...]');
    process.exit(2);
}
const sources = new Map(replacements.map((pair) => pair.split(/=(.*)/s).slice(0, 2)));
const read = (name) => readFileSync(sources.get(name) ?? resolve(dirname(pagePath), name), 'utf8');
// Text inside <script> or <style> must not end the element early.
const guarded = (text, tag) => text.replace(new RegExp(`</${tag}`, 'gi'), `<\\/${tag}`);

const page = readFileSync(pagePath, 'utf8')
    .replace(/^.*data-served-only.*\n/gm, '')
    .replace(/<link rel="stylesheet" href="([^"]+)">/g,
             (_, name) => `<style>\n${guarded(read(name), 'style')}</style>`)
    .replace(/<script src="([^"]+)"><\/script>/g,
             (_, name) => `<script>\n${guarded(read(name), 'script')}</script>`);
writeFileSync(outPath, page);
