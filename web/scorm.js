// The trainer's page as a lesson of a learning-management system. When the frames around the
// page, or the window that opened it, hold the system's SCORM API (API_1484_11 of SCORM 2004,
// API of SCORM 1.2), the page opens a session at once and names the learner for the trainer
// in globalThis.lessonLearner ({id, name}). The attempt is then reported to the system: incomplete
// while it runs; at an end ("trainer-record") passed or failed with its score, the errors as
// an interaction, the session time and the whole record in cmi.suspend_data; and when the page
// is hidden or left before an end, as incomplete with the record as it stood after the last
// input ("trainer-progress"). A record the system took whole is announced as "record-kept", so
// that the page does not ask to save it. A relaunch of a suspended attempt offers the trainer
// the record it kept (globalThis.lessonInterrupted) to go on with, unless the package's launch
// data says "resume=no"; records the student did not go on with stay in cmi.suspend_data, a
// line each after the attempt's own. Without an API the page is as it was.
(() => {
    // How each standard names what the page reports (see `report` below).
    const kStandards = [
        {
            version: '2004', api: 'API_1484_11', hops: 500, suspendLimit: 64000,
            whenTooLong: 'возьмите файл записи («Сохранить результат»)',
            calls: {initialize: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit',
                    terminate: 'Terminate'},
            learner: {id: 'cmi.learner_id', name: 'cmi.learner_name'},
            entry: 'cmi.entry',
            elements(report, interaction) {
                const at = `cmi.interactions.${interaction}`;
                const values = [
                    ['cmi.completion_status', report.status === 'incomplete' ? 'incomplete' : 'completed'],
                    ['cmi.success_status', report.status === 'incomplete' ? 'unknown' : report.status],
                    ['cmi.exit', report.status === 'incomplete' ? 'suspend' : 'normal'],
                    ['cmi.session_time', durationOf(report.seconds)],
                ];
                if (report.score !== undefined) {
                    values.push(['cmi.score.min', '0'], ['cmi.score.max', '100'],
                                ['cmi.score.raw', String(report.score)],
                                ['cmi.score.scaled', String(report.score / 100)]);
                }
                if (report.errors !== undefined) {
                    values.push([`${at}.id`, 'errors'], [`${at}.type`, 'numeric'],
                                [`${at}.description`, 'Число ошибок'],
                                [`${at}.correct_responses.0.pattern`, '0[:]0'],
                                [`${at}.learner_response`, String(report.errors)],
                                [`${at}.result`, report.status === 'incomplete' ? 'neutral'
                                    : report.errors === 0 ? 'correct' : 'incorrect']);
                }
                return values;
            },
        },
        {
            version: '1.2', api: 'API', hops: 7, suspendLimit: 4096,
            whenTooLong: 'возьмите пакет SCORM 2004 или файл записи («Сохранить результат»)',
            calls: {initialize: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue',
                    commit: 'LMSCommit', terminate: 'LMSFinish'},
            learner: {id: 'cmi.core.student_id', name: 'cmi.core.student_name'},
            entry: 'cmi.core.entry',
            elements(report, interaction) {
                const at = `cmi.interactions.${interaction}`;
                const values = [
                    ['cmi.core.lesson_status', report.status],
                    ['cmi.core.exit', report.status === 'incomplete' ? 'suspend' : ''],
                    ['cmi.core.session_time', timespanOf(report.seconds)],
                ];
                if (report.score !== undefined) {
                    values.push(['cmi.core.score.min', '0'], ['cmi.core.score.max', '100'],
                                ['cmi.core.score.raw', String(report.score)]);
                }
                if (report.errors !== undefined) {
                    values.push([`${at}.id`, 'errors'], [`${at}.type`, 'numeric'],
                                [`${at}.correct_responses.0.pattern`, '0'],
                                [`${at}.student_response`, String(report.errors)],
                                [`${at}.result`, report.status === 'incomplete' ? 'neutral'
                                    : report.errors === 0 ? 'correct' : 'wrong']);
                }
                return values;
            },
        },
    ];

    // SCORM 2004's time interval: "PT1H2M3.5S".
    function durationOf(seconds) {
        const hours = Math.floor(seconds / 3600);
        const minutes = Math.floor(seconds / 60) % 60;
        return `PT${hours}H${minutes}M${Math.round((seconds % 60) * 100) / 100}S`;
    }

    // SCORM 1.2's time span: "0001:02:03.50".
    function timespanOf(seconds) {
        const hours = Math.min(Math.floor(seconds / 3600), 9999);
        const minutes = Math.floor(seconds / 60) % 60;
        const rest = (Math.floor((seconds % 60) * 100) / 100).toFixed(2).padStart(5, '0');
        return `${String(hours).padStart(4, '0')}:${String(minutes).padStart(2, '0')}:${rest}`;
    }

    // The API in `start` or one of its parents; a window of another origin ends the search.
    function apiAbove(start, standard) {
        let win = start;
        for (let hop = 0; win && hop <= standard.hops; ++hop) {
            try {
                if (win[standard.api]) {
                    return win[standard.api];
                }
                if (win.parent === win) {
                    return null;
                }
                win = win.parent;
            } catch {
                return null;
            }
        }
        return null;
    }

    // Up the frames, then from the window that opened this one (or its frameset); 2004 first.
    function findLesson() {
        const starts = [window];
        try {
            starts.push(window.opener, window.top.opener);
        } catch {
            // no opener to look at
        }
        for (const standard of kStandards) {
            for (const start of starts.filter(Boolean)) {
                const api = apiAbove(start, standard);
                if (api) {
                    return {standard, api};
                }
            }
        }
        return null;
    }

    // The outcome an end of the exercise gives. commandlab: passed at the verdict, failed at the
    // error limit; the score loses 10 of its 100 with each error, so it is 0 at the tenth.
    // inputlab: the score is the share of right answers in percent, rounded down (so that it
    // never crosses a grade's bound the grade did not), passed from УДОВЛЕТВОРИТЕЛЬНО up.
    const kPassingGrades = ['ОТЛИЧНО', 'ХОРОШО', 'УДОВЛЕТВОРИТЕЛЬНО'];
    function outcomeOf(record) {
        if (record.trainer === 'inputlab') {
            const right = record.answers - record.errors;
            return {status: kPassingGrades.includes(record.grade) ? 'passed' : 'failed',
                    score: record.answers > 0 ? Math.floor((100 * right) / record.answers) : 0};
        }
        return {status: record.end === 'verdict' ? 'passed' : 'failed',
                score: Math.max(0, 100 - 10 * record.errors)};
    }

    const lesson = findLesson();
    if (!lesson) {
        return;
    }
    const {standard, api} = lesson;
    const call = (name, ...args) => String(api[standard.calls[name]](...args)) === 'true';
    if (!call('initialize', '')) {
        return;
    }
    const started = performance.now();
    const get = (element) => String(api[standard.calls.get](element) ?? '');
    globalThis.lessonLearner = {id: get(standard.learner.id), name: get(standard.learner.name)};
    // What a suspended attempt kept: its record as it stood, then earlier records, a line each.
    // All stay unless the student goes on with the first ("attempt-resumed"), which then goes on
    // as the attempt's own record.
    const keptLines = get(standard.entry) === 'resume'
        ? get('cmi.suspend_data').split('\n').filter((line) => line.startsWith('{')) : [];
    let earlierRecords = keptLines;
    if (new URLSearchParams(get('cmi.launch_data')).get('resume') !== 'no') {
        globalThis.lessonInterrupted = keptLines[0] ?? '';
    }
    // The errors go after the interactions of earlier sessions; an attempt taken back keeps
    // its own where the system lets them be read (SCORM 2004; 1.2's are written only, a journal).
    const interactions = Number(get('cmi.interactions._count')) || 0;
    let interaction = interactions;
    let lastRecord = null;
    let ended = false;
    let terminated = false;
    // The record as it stands also goes to the system while the student works, at most this
    // often (a commit is a request to the server), so that a crashed browser loses little.
    const kStoreEveryMs = 20000;
    let storedAt = started;

    // A report: status incomplete, passed or failed; the score from 0 to 100 and the error
    // count when known; the record's line (without its newline) when there is one. Whether the
    // system took the record whole.
    function store(report) {
        storedAt = performance.now();
        const values = standard.elements({...report, seconds: (performance.now() - started) / 1000},
                                         interaction);
        for (const [element, value] of values) {
            api[standard.calls.set](element, value);
        }
        const kept = report.record !== undefined && keep([report.record, ...earlierRecords].join('\n'));
        return call('commit', '') && kept;
    }

    // The record whole in cmi.suspend_data, also past the standard's limit where the system
    // takes more (Moodle takes 64,000 under 1.2); where it refuses, the line that says why the
    // record is not there. Whether the record went in whole.
    function keep(record) {
        if (call('set', 'cmi.suspend_data', record)) {
            return true;
        }
        api[standard.calls.set]('cmi.suspend_data',
            `Запись попытки (${record.length} знаков) не помещается в cmi.suspend_data `
            + `SCORM ${standard.version} (до ${standard.suspendLimit} знаков): ${standard.whenTooLong}.`);
        return false;
    }

    function storeAbandoned() {
        if (!lastRecord) {
            return store({status: 'incomplete'});
        }
        return store({status: 'incomplete', errors: JSON.parse(lastRecord).errors, record: lastRecord});
    }
    const announceKept = (kept) => kept && document.dispatchEvent(new CustomEvent('record-kept'));

    store({status: 'incomplete'});

    document.addEventListener('attempt-resumed', (event) => {
        if (event.detail.resumed) {
            earlierRecords = keptLines.slice(1);
            for (let n = 0; n < interactions; ++n) {
                if (get(`cmi.interactions.${n}.id`) === 'errors') {
                    interaction = n;
                }
            }
        }
    });
    document.addEventListener('trainer-progress', (event) => {
        if (!ended) {
            lastRecord = event.detail.text.trimEnd();
            if (performance.now() - storedAt >= kStoreEveryMs) {
                storeAbandoned();
            }
        }
    });
    document.addEventListener('trainer-record', (event) => {
        if (ended) {
            return;
        }
        lastRecord = event.detail.text.trimEnd();
        const record = JSON.parse(lastRecord);
        if (record.end === 'abandoned') {
            announceKept(storeAbandoned());
            return;
        }
        ended = true;
        announceKept(store({...outcomeOf(record), errors: record.errors, record: lastRecord}));
    });
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden' && !ended && !terminated) {
            storeAbandoned();
        }
    });
    window.addEventListener('pagehide', () => {
        if (terminated) {
            return;
        }
        if (!ended) {
            storeAbandoned();
        }
        terminated = true;
        call('terminate', '');
    });
})();
