// Writes the smallest form of a page's script or stylesheet: comments and spaces out, and in a
// script local names shortened. With --program (Emscripten's glue with the page's code in it)
// the names at the top are shortened too, all but Module, the one a page hands the program.
// Several inputs of one kind go out as one file, in the order given (the page's scripts that one
// request brings).
//   node minify.mjs [--program] <in.js|in.css>... <out>
// terser and clean-css are Debian's node-terser and node-clean-css, found through NODE_PATH.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);

const args = process.argv.slice(2);
const program = args[0] === '--program';
const paths = program ? args.slice(1) : args;
const outPath = paths.pop();
const inPath = paths[0];
if (!inPath || !outPath || paths.some((path) => path.endsWith('.css') !== inPath.endsWith('.css'))) {
    console.error('usage: minify.mjs [--program] <in.js|in.css>... <out>');
    process.exit(2);
}
const text = paths.map((path) => readFileSync(path, 'utf8')).join('\n');
if (inPath.endsWith('.css')) {
    const CleanCss = require('clean-css');
    const result = new CleanCss({level: 1}).minify(text);
    if (result.errors.length > 0 || result.warnings.length > 0) {
        console.error(`${inPath}: ${[...result.errors, ...result.warnings].join('\n')}`);
        process.exit(1);
    }
    writeFileSync(outPath, result.styles);
} else {
    const result = await require('terser').minify(text, {
        ecma: 2020,
        toplevel: program,
        compress: {passes: 2},
        mangle: {reserved: ['Module']},
        format: {comments: false},
    });
    writeFileSync(outPath, result.code);
}
