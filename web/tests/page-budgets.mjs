// How many bytes each trainer's served page may take, in one place: what the browser fetches
// to start the trainer (the page, its stylesheets and scripts, the program and its
// WebAssembly), summed raw and summed with each file gzipped; and how late Lighthouse's default
// mobile run may see its largest text painted (LCP, in ms). The tests fail a page over its
// budget, so that a change which brings code back does not pass unnoticed; the benchmarks
// print the goal beside the figure.
//
// A budget is the page's figure when it was set plus 5 % (an LCP within its goal is held to the
// goal), and Lighthouse's performance score the lowest a page may take (accessibility is
// always held to 100). When a change makes a page smaller or faster (or a dependency is taken
// that is worth its bytes), set the budget anew from the figure `node bench-pages.mjs` prints,
// plus 5 %. Last set when a fresh start came to fetch a program without the record's reader
// and the replay (the one that takes an attempt back comes only where one is kept), Asyncify
// came to instrument only what can be on the stack at a wait, the records came to read and
// write JSON and their numbers without nlohmann's reader or printf, inputlab's page came to
// draw its first box itself before the program arrives, and both pages to carry their
// stylesheets and first scripts inside them.
export const kPageBudgets = {
    commandlab: {
        page: 'commandlab/',
        budget: {raw: 129_900, gzip: 52_100, lcpMs: 1000, performance: 100},
        goal: {raw: 150_000, gzip: 50_000, lcpMs: 1000, performance: 100},
    },
    inputlab: {
        page: 'inputlab/',
        budget: {raw: 212_700, gzip: 63_500, lcpMs: 1000, performance: 100},
        goal: {raw: 240_000, gzip: 65_000, lcpMs: 1000, performance: 100},
    },
};
