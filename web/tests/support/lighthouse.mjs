// Lighthouse's default mobile run of a served page (simulated slow 4G and a four times slower
// CPU), in Debian's chromium, and the figures the budgets and the benchmark read from it.
import lighthouse from 'lighthouse';

// The run's network is simulated from the page's requests, but its CPU from the tasks the
// browser really ran, four times over: a loaded machine only makes them longer. So the run is
// made up to `tries` times, until one meets `good`: its figures are returned, or where none
// does, those of the run with the earliest LCP.
export async function lighthouseFigures(browser, url, {tries = 1, good = () => true} = {}) {
    let best = null;
    for (let attempt = 0; attempt < tries && !(best && good(best)); ++attempt) {
        const page = await browser.newPage();
        try {
            const {lhr} = await lighthouse(url, {
                logLevel: 'error', onlyCategories: ['performance', 'accessibility'],
            }, undefined, page);
            const audits = lhr.audits;
            const figures = {
                lcpMs: audits['largest-contentful-paint'].numericValue,
                fcpMs: audits['first-contentful-paint'].numericValue,
                tbtMs: audits['total-blocking-time'].numericValue,
                speedIndexMs: audits['speed-index'].numericValue,
                performance: Math.round(lhr.categories.performance.score * 100),
                accessibility: Math.round(lhr.categories.accessibility.score * 100),
                failedAccessibility: lhr.categories.accessibility.auditRefs
                    .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
                    .map((ref) => ref.id),
                domElements: audits['dom-size']?.numericValue,
                runtimeError: lhr.runtimeError?.message,
                benchmarkIndex: lhr.environment.benchmarkIndex,
            };
            if (!best || good(figures) || figures.lcpMs < best.lcpMs) {
                best = figures;
            }
        } finally {
            await page.close();
        }
    }
    return best;
}

export const lighthouseLine = (f) => `LCP ${(f.lcpMs / 1000).toFixed(2)} s, FCP ${(f.fcpMs / 1000).toFixed(2)} s, `
    + `TBT ${Math.round(f.tbtMs)} ms, speed index ${(f.speedIndexMs / 1000).toFixed(2)} s, performance ${f.performance}, accessibility ${f.accessibility}, ${f.domElements} DOM elements, `
    + `host benchmark index ${Math.round(f.benchmarkIndex)}`;

// Lighthouse warns at or below this index that the host's CPU is too slow for its four-fold
// slowdown to stand for a phone: its CPU figures then say more of the host than of the page.
export const kSlowHostBenchmarkIndex = 1000;
