// Writes the smallest form of a page's script: comments and spaces out, local names shortened.
// With --program (Emscripten's glue with the page's code in it) the names at the top are
// shortened too, all but Module, the one a page hands the program.
//   node minify.mjs [--program] <in.js> <out.js>
// terser is Debian's node-terser, found through NODE_PATH.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';

const {minify} = createRequire(import.meta.url)('terser');

const args = process.argv.slice(2);
const program = args[0] === '--program';
const [inPath, outPath] = program ? args.slice(1) : args;
if (!inPath || !outPath) {
    console.error('usage: minify.mjs [--program] <in.js> <out.js>');
    process.exit(2);
}
const result = await minify(readFileSync(inPath, 'utf8'), {
    ecma: 2020,
    toplevel: program,
    compress: {passes: 2},
    mangle: {reserved: ['Module']},
    format: {comments: false},
});
writeFileSync(outPath, result.code);
