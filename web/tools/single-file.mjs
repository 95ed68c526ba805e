// Makes one self-contained page from a page of the site: every stylesheet and script it
// refers to is written into it, and the elements marked data-served-only (links to the
// rest of the site) are left out, so that the file works opened from disk. The page is
// read with an HTML parser, and the file written is read back: it must hold each inlined
// text whole and refer to no file beside it, or nothing is written.
// With --served it makes the page as the site serves it instead: its stylesheets and the
// scripts it runs itself are written into it, so that its first screen takes no request after
// the page's own, while the program in its <template> (and whatever else the template holds)
// and the served-only elements stay as they are, referring to the files beside the page.
//   node single-file.mjs [--served] <page.html> <out.html> [name=path ...]
// A name given as name=path is read from path instead of beside the page. parse5 is
// Debian's node-parse5, found through NODE_PATH.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, resolve} from 'node:path';

const {defaultTreeAdapter: tree, parse, serialize} = createRequire(import.meta.url)('parse5');

const served = process.argv[2] === '--served';
const [pagePath, outPath, ...replacements] = process.argv.slice(served ? 3 : 2);
if (!pagePath || !outPath) {
    console.error('usage: single-file.mjs [--served] <page.html> <out.html> [name=path ...]');
    process.exit(2);
}
const sources = new Map(replacements.map((pair) => pair.split(/=(.*)/s).slice(0, 2)));
const read = (name) => readFileSync(sources.get(name) ?? resolve(dirname(pagePath), name), 'utf8');

const attribute = (element, name) => element.attrs?.find((a) => a.name === name)?.value;
// The elements under `node`, the templates' contents among them, but those to `skip` and all
// they hold.
const elements = function* (node, skip = () => false) {
    for (const child of node.childNodes ?? []) {
        if (tree.isElementNode(child)) {
            if (skip(child)) {
                continue;
            }
            yield child;
        }
        yield* elements(tree.getTemplateContent?.(child) ?? child, skip);
    }
};
// Served, the program's template and the served-only parts stay as they are.
const passed = (element) => served
    && (element.tagName === 'template' || attribute(element, 'data-served-only') !== undefined);

// Text inside <script> or <style> must not end the element early.
const guarded = (text, tag) => text.replace(new RegExp(`</${tag}`, 'gi'), `<\\/${tag}`);

// An element of `tag` holding `text`, with the attributes of `from` but `dropped`.
function inlined(tag, text, from, dropped) {
    const element = tree.createElement(tag, from.namespaceURI,
                                       from.attrs.filter((a) => !dropped.includes(a.name)));
    tree.insertText(element, `\n${guarded(text, tag)}`);
    return element;
}

const page = parse(readFileSync(pagePath, 'utf8'));
const expectedTexts = [];
for (const element of [...elements(page, passed)]) {
    if (attribute(element, 'data-served-only') !== undefined) {
        tree.detachNode(element);
        continue;
    }
    let replacement = null;
    if (element.tagName === 'link' && attribute(element, 'rel')?.split(/\s+/).includes('stylesheet')) {
        replacement = inlined('style', read(attribute(element, 'href')), element, ['rel', 'href']);
    } else if (element.tagName === 'script' && attribute(element, 'src') !== undefined) {
        // The single file carries one program, the one that takes attempts back.
        replacement = inlined('script', read(attribute(element, 'src')), element, ['src', 'data-resuming']);
    }
    if (replacement) {
        tree.insertBefore(element.parentNode, replacement, element);
        tree.detachNode(element);
        expectedTexts.push(tree.getTextNodeContent(replacement.childNodes[0]));
    }
}
const single = serialize(page);

// The file as a browser reads it (served, what it runs itself).
const problems = [];
const written = [...elements(parse(single), passed)];
const textOf = (element) => element.childNodes.map((text) => tree.getTextNodeContent(text)).join('');
const texts = written.filter((e) => e.tagName === 'script' || e.tagName === 'style').map(textOf);
for (const text of expectedTexts.filter((t) => !texts.includes(t))) {
    problems.push(`an inlined text does not come back whole: ${JSON.stringify(text.slice(0, 60))}...`);
}
// A reference with no scheme of its own names a file beside the page; a fragment is the
// page itself.
const local = (reference) => !/^([a-z][a-z0-9+.-]*:|#)/i.test(reference.trim());
const kReferences = ['href', 'src', 'srcset', 'poster', 'data', 'action', 'formaction', 'manifest'];
const cssReferences = (css) => [...css.matchAll(/(?:url\(\s*|@import\s+)['"]?([^'")\s]+)/g)].map((m) => m[1]);
for (const element of written) {
    const references = element.attrs.filter((a) => kReferences.includes(a.name)).map((a) => a.value);
    references.push(...cssReferences(attribute(element, 'style') ?? ''));
    if (element.tagName === 'style') {
        references.push(...cssReferences(textOf(element)));
    }
    for (const reference of references.filter(local)) {
        problems.push(`<${element.tagName}> refers to ${reference}, a file beside the page`);
    }
}
if (problems.length > 0) {
    console.error(`${pagePath}: the ${served ? 'served page' : 'single file'} would not work alone:\n  ${problems.join('\n  ')}`);
    process.exit(1);
}
writeFileSync(outPath, single);
