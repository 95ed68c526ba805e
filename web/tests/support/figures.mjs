// How the benchmarks print their figures: bytes of a page's files and timings of runs.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {siteDir} from './browser.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export const report = (what, values) => console.log(
    `${what}: median ${median(values).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms (${values.length} runs)`);

// The files of the site, summed raw and each gzipped.
export function bytes(files) {
    const contents = files.map((file) => readFileSync(join(siteDir, file)));
    const raw = contents.reduce((sum, c) => sum + c.length, 0);
    const gzip = contents.reduce((sum, c) => sum + gzipSync(c, {level: 9}).length, 0);
    return `${raw} bytes raw, ${gzip} gzip`;
}
