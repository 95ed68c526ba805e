// How many bytes each trainer's served page may take, in one place: what the browser fetches
// to start the trainer (the page, its stylesheets and scripts, the program and its
// WebAssembly), summed raw and summed with each file gzipped; and how late Lighthouse's default
// mobile run may see its largest text painted (LCP, in ms). The tests fail a page over its
// budget, so that a change which brings code back does not pass unnoticed; the benchmarks
// print the goal beside the figure.
//
// A budget is the page's figure when it was set plus 5 % (an LCP within its goal is held to the
// goal), and Lighthouse's performance score the lowest a page may take (accessibility is
// always held to 100). inputlab's page, since the resume and practice code, scores 100 only
// while its run is not slowed: it may take 99. When a change makes a page smaller or faster (or a dependency is taken that is worth
// its bytes), set the budget anew from the figure `node bench-pages.mjs` prints, plus 5 %. Last
// set when the program, its WebAssembly and scorm.js came to arrive after the first screen, the
// scripts and stylesheets were minified and inputlab's grids made their cells only when shown;
// and then when the pages came to take an interrupted attempt back: the programs read the kept
// record (nlohmann's reader, about 49 KB of WebAssembly) and replay it to check it first (about
// 50 KB more); and again when practice brought its explanations.
export const kPageBudgets = {
    commandlab: {
        page: 'commandlab/',
        budget: {raw: 270_300, gzip: 97_200, lcpMs: 1000, performance: 100},
        goal: {raw: 150_000, gzip: 50_000, lcpMs: 1000, performance: 100},
    },
    inputlab: {
        page: 'inputlab/',
        budget: {raw: 365_500, gzip: 109_600, lcpMs: 1800, performance: 99},
        goal: {raw: 240_000, gzip: 65_000, lcpMs: 1000, performance: 100},
    },
};
