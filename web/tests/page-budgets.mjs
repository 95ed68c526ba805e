// How many bytes each trainer's served page may take, in one place: what the browser fetches
// to start the trainer (the page, its stylesheets and scripts, the program and its
// WebAssembly), summed raw and summed with each file gzipped. The tests fail a page over its
// budget, so that a change which brings code back does not pass unnoticed; the benchmarks
// print the goal beside the figure.
//
// A budget is the page's figure when it was set plus 5 %. When a change makes a page smaller
// (or a dependency is taken that is worth its bytes), set the budget anew from the figure
// `node bench.mjs` or `node bench-inputlab.mjs` prints, plus 5 %. Last set when the pages took
// the end offer, the leave warning, the screen reader's words, the phone layouts and the side
// that talks to a learning-management system, and again when practice brought its
// explanations (commandlab 188,009 / 66,759, inputlab 280,959 / 80,184).
export const kPageBudgets = {
    commandlab: {
        page: 'commandlab/',
        budget: {raw: 197_400, gzip: 70_100},
        goal: {raw: 150_000, gzip: 50_000},
    },
    inputlab: {
        page: 'inputlab/',
        budget: {raw: 295_000, gzip: 84_200},
        goal: {raw: 250_000, gzip: 70_000},
    },
};
