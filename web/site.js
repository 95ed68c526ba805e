// What every trainer page does alike: one attempt from the page's start to its end, and its
// record. A trainer sends two document events: "trainer-record" ({text, trainer, student})
// when the record of the attempt is ready, and "trainer-end" ({failed}) when it has ended. The
// page's end offer #end then names the outcome (#end-message), offers the record first
// (#save-record, and where the page asks for it the name #student-name) and starts again
// only on a deliberate press of #restart. The finished outcome goes out once as the document
// event "attempt-ended" ({trainer, end, errors, grade, failed}).

// A Russian noun after a count: one (1, 21), few (2-4, 22-24), many (0, 5-20, 25...).
function russianPlural(count, one, few, many) {
    const tens = count % 100;
    const units = count % 10;
    if (tens >= 11 && tens <= 14) {
        return many;
    }
    return units === 1 ? one : units >= 2 && units <= 4 ? few : many;
}

function countOf(count, one, few, many) {
    return `${count} ${russianPlural(count, one, few, many)}`;
}

// The restart takes no press before it has been in view this long: an Enter meant for the
// trainer's last screen, or held on, must not throw the finished attempt away.
const kRestartSettleMs = 1000;

const attempt = {
    begun: false, // the student has pressed a key or a button
    ended: false,
    record: null, // {text, trainer, student, outcome}
    saved: false,
    failed: false,
};

// The outcome as the record states it: {end, errors, grade}.
function recordOutcome(text) {
    try {
        const {end, errors, grade} = JSON.parse(text);
        return {end, errors, grade: grade ?? ''};
    } catch {
        return {end: '', errors: 0, grade: ''};
    }
}

function outcomeMessage() {
    if (attempt.failed && !attempt.record) {
        return 'Тренажёр остановился из-за сбоя.';
    }
    if (!attempt.record) {
        return 'Работа закончена.';
    }
    const {end, errors, grade} = attempt.record.outcome;
    const counted = countOf(errors, 'ошибка', 'ошибки', 'ошибок');
    switch (end) {
    case 'verdict':
        return errors === 0 ? 'Работа закончена: ошибок не было.' : `Работа закончена: ${counted}.`;
    case 'error-limit':
        return `Работа прекращена: допущено ${counted}.`;
    case 'grade':
        return `Работа закончена: оценка ${grade}, ${counted}.`;
    case 'abandoned':
        return `Работа прервана до конца: ${counted}.`;
    default:
        return 'Работа закончена.';
    }
}

// The name the record is saved under, where the page asks for it.
function studentField() {
    return document.getElementById('student-name');
}

// Fills the name box with `name` unless the student has typed one already.
function prefillStudent(name) {
    const field = studentField();
    if (field && name && !field.dataset.typed) {
        field.value = name;
    }
}

function studentName() {
    const field = studentField();
    return field ? field.value.trim() : attempt.record.student;
}

// The record's line with the student's name as given at the end. Only the header's member is
// replaced, before any of the trainer's own, so that the rest stays byte for byte as written.
function withStudent(text, name) {
    return text.replace(/"student":"(?:[^"\\]|\\.)*"/, () => `"student":${JSON.stringify(name)}`);
}

function localDay(date) {
    const two = (n) => String(n).padStart(2, '0');
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

// The link saves TRAINER-STUDENT-DATE.jsonl, one line as the desktop trainers append it; it
// is made again only when what it saves has changed.
function prepareSave(link) {
    const {text, trainer} = attempt.record;
    const name = studentName();
    const who = (name || 'student').replace(/[\/\\:*?"<>|\x00-\x1f]/g, '_');
    const line = studentField() ? withStudent(text, name) : text;
    const download = `${trainer}-${who}-${localDay(new Date())}.jsonl`;
    if (link.dataset.line === line && link.download === download) {
        return;
    }
    if (link.href.startsWith('blob:')) {
        URL.revokeObjectURL(link.href);
    }
    link.href = URL.createObjectURL(new Blob([line], {type: 'application/x-ndjson'}));
    link.download = download;
    link.dataset.line = line;
}

function showEndOffer() {
    const offer = document.getElementById('end');
    document.getElementById('end-message').textContent = outcomeMessage();
    const link = document.getElementById('save-record');
    const field = studentField();
    if (attempt.record) {
        prepareSave(link);
        link.hidden = false;
        if (field) {
            field.closest('label').hidden = false;
        }
    }
    offer.hidden = false;
    const restart = document.getElementById('restart');
    if (attempt.ended && restart.hidden) {
        restart.hidden = false;
        restart.dataset.shownAt = String(performance.now());
    }
}

function focusFirstOffer() {
    const field = studentField();
    if (attempt.record && field && field.value.trim() === '') {
        field.focus();
    } else if (attempt.record) {
        document.getElementById('save-record').focus();
    } else {
        document.getElementById('restart').focus();
    }
}

document.addEventListener('trainer-record', (event) => {
    const {text, trainer, student} = event.detail;
    attempt.record = {text, trainer, student, outcome: recordOutcome(text)};
    attempt.saved = false;
    prefillStudent(student);
    showEndOffer();
});

document.addEventListener('trainer-end', (event) => {
    attempt.ended = true;
    attempt.failed = event.detail.failed;
    showEndOffer();
    focusFirstOffer();
    const outcome = attempt.record ? attempt.record.outcome : {end: '', errors: 0, grade: ''};
    document.dispatchEvent(new CustomEvent('attempt-ended', {detail: {
        trainer: attempt.record?.trainer ?? '', ...outcome, failed: attempt.failed,
    }}));
});

// The browser's own question before leaving while the attempt goes on or its record is not
// saved. A page left before the student did anything goes without one.
for (const type of ['keydown', 'pointerdown']) {
    window.addEventListener(type, () => { attempt.begun = true; }, {capture: true, once: true});
}
window.addEventListener('beforeunload', (event) => {
    if (!document.getElementById('end')) {
        return;
    }
    if ((attempt.begun && !attempt.ended) || (attempt.record && !attempt.saved)) {
        event.preventDefault();
        event.returnValue = '';
    }
});

function settled(restart) {
    return !restart.hidden && performance.now() - Number(restart.dataset.shownAt) >= kRestartSettleMs;
}

function wireEndOffer() {
    const offer = document.getElementById('end');
    if (!offer) {
        return;
    }
    const restart = document.getElementById('restart');
    // A held key repeats; its repeats press nothing here.
    offer.addEventListener('keydown', (event) => {
        if (event.repeat) {
            event.preventDefault();
        }
    });
    restart.addEventListener('click', () => {
        if (settled(restart)) {
            location.reload();
        }
    });
    const link = document.getElementById('save-record');
    link.addEventListener('click', (event) => {
        if (!attempt.record || (studentField() && studentName() === '')) {
            event.preventDefault();
            studentField()?.focus();
            return;
        }
        prepareSave(link);
        attempt.saved = true;
    });
    const field = studentField();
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

wireEndOffer();
