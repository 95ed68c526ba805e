// What every trainer page does alike: one attempt and its record. A trainer sends the document
// events "trainer-record" ({text, trainer, student}) and then "trainer-end" ({failed}). The end
// offer #end then names the outcome (#end-message), offers the record first (#save-record,
// with the name box #student-name where the page has one) and starts again only on a
// deliberate press of #restart. The outcome goes out as "attempt-ended" ({trainer, end,
// errors, grade, failed}). A record that a learning-management system keeps ("record-kept")
// counts as saved. The record as it stands after every input ("trainer-progress" ({text,
// trainer})) is kept in the browser, outside a lesson, until the attempt reaches its end; the
// next start asks for it (globalThis.interruptedAttempt) and says whether the student went on
// with it ("attempt-resumed" ({trainer, resumed})). A trainer page's program starts after its
// first screen (see startProgram).

// A Russian noun after a count: one (1, 21), few (2-4, 22-24), many (0, 5-20, 25...).
function russianPlural(count, one, few, many) {
    const units = count % 10;
    if (count % 100 >= 11 && count % 100 <= 14) {
        return many;
    }
    return units === 1 ? one : units >= 2 && units <= 4 ? few : many;
}

const countOf = (count, one, few, many) => `${count} ${russianPlural(count, one, few, many)}`;

// The restart takes no press in its first second in view, nor a held key's repeats: an Enter
// meant for the trainer's last screen must not throw the finished attempt away.
const kRestartSettleMs = 1000;

const attempt = {begun: false, ended: false, failed: false, record: null, saved: false};
const byId = (id) => document.getElementById(id);

function outcomeMessage() {
    const record = attempt.record;
    if (!record) {
        return attempt.failed ? 'Тренажёр остановился из-за сбоя.' : 'Работа закончена.';
    }
    const {end, errors, grade} = record.outcome;
    const counted = countOf(errors, 'ошибка', 'ошибки', 'ошибок');
    return {
        verdict: errors === 0 ? 'Работа закончена: ошибок не было.' : `Работа закончена: ${counted}.`,
        'error-limit': `Работа прекращена: допущено ${counted}.`,
        grade: `Работа закончена: оценка ${grade}, ${counted}.`,
        abandoned: `Работа прервана до конца: ${counted}.`,
    }[end] ?? 'Работа закончена.';
}

// Fills the name box with `name` unless the student has typed one.
function prefillStudent(name) {
    const field = byId('student-name');
    if (field && name && !field.dataset.typed) {
        field.value = name;
    }
}

function studentName() {
    const field = byId('student-name');
    return field ? field.value.trim() : attempt.record.student;
}

// The link saves TRAINER-STUDENT-DAY.jsonl, the local day, one line as the desktop trainers
// append it. The name box's name replaces only the header's "student" (the first member
// after the trainer's and the version's), so the rest stays as written.
function prepareSave(link) {
    const {text, trainer} = attempt.record;
    const name = studentName();
    const line = byId('student-name')
        ? text.replace(/"student":"(?:[^"\\]|\\.)*"/, () => `"student":${JSON.stringify(name)}`) : text;
    const now = new Date();
    const day = [now.getFullYear(), now.getMonth() + 1, now.getDate()]
        .map((n) => String(n).padStart(2, '0')).join('-');
    const download = `${trainer}-${(name || 'student').replace(/[\/\\:*?"<>|\x00-\x1f]/g, '_')}-${day}.jsonl`;
    if (link.dataset.line !== line || link.download !== download) {
        if (link.href.startsWith('blob:')) {
            URL.revokeObjectURL(link.href);
        }
        link.href = URL.createObjectURL(new Blob([line], {type: 'application/x-ndjson'}));
        link.download = download;
        link.dataset.line = line;
    }
}

function showEndOffer() {
    byId('end-message').textContent = outcomeMessage();
    if (attempt.record) {
        prepareSave(byId('save-record'));
        byId('save-record').hidden = false;
        byId('student-name')?.closest('label').removeAttribute('hidden');
    }
    byId('end').hidden = false;
    const restart = byId('restart');
    if (attempt.ended && restart.hidden) {
        restart.hidden = false;
        restart.dataset.shownAt = String(performance.now());
    }
}

// The attempt as it goes, in the browser's localStorage under a key of the trainer and the
// page (so that the two trainers, and two copies of a page, never mix), for the next start in
// this browser and page to offer to go on with. A lesson's system keeps it instead (scorm.js).
const keptKey = (trainer) => `switching-labs:${trainer}:${location.pathname}`;
const inLesson = () => globalThis.lessonLearner !== undefined;

// localStorage[action](...args), or null where the browser keeps nothing for the page (storage
// turned off, or full): the attempt then goes on unkept.
function storage(action, ...args) {
    try {
        return localStorage[action](...args);
    } catch {
        return null;
    }
}

// The record of an attempt of `trainer` cut off before its end, for the program to offer to go
// on with: the one kept in this browser and page, or in a lesson the one the system gave back;
// '' when there is none.
globalThis.interruptedAttempt = (trainer) =>
    (inLesson() ? globalThis.lessonInterrupted : storage('getItem', keptKey(trainer)))?.trimEnd() ?? '';

// An attempt the student does not go on with (Нет to the question, or «Начать заново» after a
// window closed before the grade) stays, as abandoned, under a key of its own.
function setAside(trainer) {
    const kept = storage('getItem', keptKey(trainer));
    if (!inLesson() && kept) {
        storage('setItem', `${keptKey(trainer)}:abandoned:${Date.now()}:${Math.random()}`, kept);
        storage('removeItem', keptKey(trainer));
    }
}

document.addEventListener('attempt-resumed', (event) => {
    if (!event.detail.resumed) {
        setAside(event.detail.trainer);
    }
});

document.addEventListener('trainer-progress', (event) => {
    if (!inLesson()) {
        storage('setItem', keptKey(event.detail.trainer), event.detail.text);
    }
});

document.addEventListener('trainer-record', (event) => {
    const {text, trainer, student} = event.detail;
    let outcome = {end: '', errors: 0, grade: ''};
    try {
        const {end, errors, grade = ''} = JSON.parse(text);
        outcome = {end, errors, grade};
    } catch {
        // shown as a plain end
    }
    if (outcome.end !== 'abandoned' && !inLesson()) {
        storage('removeItem', keptKey(trainer));
    }
    attempt.record = {text, trainer, student, outcome};
    attempt.saved = false;
    prefillStudent(student);
    showEndOffer();
});

document.addEventListener('record-kept', () => { attempt.saved = true; });

document.addEventListener('trainer-end', (event) => {
    attempt.ended = true;
    attempt.failed = event.detail.failed;
    showEndOffer();
    const field = byId('student-name');
    const first = !attempt.record ? 'restart' : field && field.value.trim() === '' ? 'student-name' : 'save-record';
    byId(first).focus();
    document.dispatchEvent(new CustomEvent('attempt-ended', {detail: {
        trainer: attempt.record?.trainer ?? '', end: '', errors: 0, grade: '', ...attempt.record?.outcome,
        failed: attempt.failed,
    }}));
});

// The browser's own question before leaving an attempt under way or an unsaved record; a page
// left before the attempt took a step (an answer, a key or press the trainer took) goes without
// it, however the student clicked or tabbed about.
document.addEventListener('attempt-step', () => { attempt.begun = true; }, {once: true});
window.addEventListener('beforeunload', (event) => {
    if (byId('end') && ((attempt.begun && !attempt.ended) || (attempt.record && !attempt.saved))) {
        event.preventDefault();
        event.returnValue = '';
    }
});

if (byId('end')) {
    const restart = byId('restart');
    const link = byId('save-record');
    const field = byId('student-name');
    byId('end').addEventListener('keydown', (event) => event.repeat && event.preventDefault());
    restart.addEventListener('click', () => {
        if (!restart.hidden && performance.now() - Number(restart.dataset.shownAt) >= kRestartSettleMs) {
            if (attempt.record) {
                setAside(attempt.record.trainer);
            }
            location.reload();
        }
    });
    link.addEventListener('click', (event) => {
        if (!attempt.record || (field && studentName() === '')) {
            event.preventDefault();
            field?.focus();
            return;
        }
        prepareSave(link);
        attempt.saved = true;
    });
    if (field) {
        field.addEventListener('input', () => { field.dataset.typed = 'true'; });
        field.addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && !event.repeat && studentName() !== '') {
                link.click();
            }
        });
        prefillStudent(new URLSearchParams(location.search).get('student') ?? '');
    }
}

// The program and what it needs arrive after the page's first screen, so that a slow phone shows
// the bar and the page's texts at once instead of after the WebAssembly. The page holds them in
// <template id="program">: the WebAssembly's preload, fetched beside the program's script rather
// than after it, scorm.js (data-lesson-only) and the program itself, run in that order. A page
// whose first screen is the program's own (data-start-at-once) starts them at once, unless the
// page draws that screen itself (globalThis.drawFirstScreen), which it does where the program
// starts afresh. scorm.js is taken only where a learning-management system can be: in a frame,
// or in a window that another one opened.
// The program starts afresh unless an attempt of the trainer (the template's data-trainer) is
// kept in this browser, or a learning-management system can be, which keeps one of its own:
// then the program that can take it back comes instead (a part's data-resuming), with the
// record's reader and the replay, which a fresh start does without; it may open with the
// question whether to go on.
const lessonPossible = () => window.parent !== window || Boolean(window.opener);
const resuming = (template) => lessonPossible() || storage('getItem', keptKey(template.dataset.trainer)) !== null;

// `takesBack`: the choice made once, as the page opened, so that the first screen the page drew
// and the program that comes agree.
function startProgram(template, takesBack) {
    const source = (part, name) => (takesBack && part.dataset.resuming) || part.getAttribute(name);
    for (const part of template.content.children) {
        if (part.hasAttribute('data-lesson-only') && !lessonPossible()) {
            continue;
        }
        if (part.tagName === 'LINK') {
            const link = document.importNode(part);
            link.href = source(part, 'href');
            document.head.append(link);
            continue;
        }
        // A script from the template does not run: a new one does, in order with the others.
        const script = document.createElement('script');
        if (part.hasAttribute('src')) {
            script.src = source(part, 'src');
            script.async = false;
        } else {
            script.text = part.text;
        }
        document.body.append(script);
    }
}

// Whether the page has drawn the program's first screen itself.
function drewFirstScreen(takesBack) {
    const draw = globalThis.drawFirstScreen;
    if (!draw || takesBack) {
        return false;
    }
    draw();
    return true;
}

// Once the first screen is on the display (the browser reports its first contentful paint only
// then), or after the first frame where the browser reports no paints; at once in a page that is
// not shown, which paints none.
if (byId('program')) {
    const template = byId('program');
    const takesBack = resuming(template);
    let started = false;
    const start = () => {
        if (!started) {
            started = true;
            startProgram(template, takesBack);
        }
    };
    const drawn = drewFirstScreen(takesBack);
    if (document.visibilityState === 'hidden' || (template.hasAttribute('data-start-at-once') && !drawn)) {
        start();
    } else if (PerformanceObserver.supportedEntryTypes?.includes('paint')) {
        new PerformanceObserver((paints) => {
            if (paints.getEntriesByName('first-contentful-paint').length > 0) {
                start();
            }
        }).observe({type: 'paint', buffered: true});
        document.addEventListener('visibilitychange', start, {once: true});
    } else {
        requestAnimationFrame(() => setTimeout(start));
        document.addEventListener('visibilitychange', start, {once: true});
    }
}
