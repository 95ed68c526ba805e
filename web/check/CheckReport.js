// The check's report lines in Russian, as the page shows them. The replay writes them as
// `--check` prints them; each known phrase is put into Russian here, a count with the form of
// its noun (russianPlural, site.js), and anything else is left as written.

const kEnds = {
    verdict: 'итог', 'error-limit': 'предел ошибок', grade: 'оценка', abandoned: 'прервана', fault: 'сбой',
};

const errorsOf = (count) => countOf(Number(count), 'ошибка', 'ошибки', 'ошибок');

// "grade ОТЛИЧНО, 0 errors in 12 answers", "verdict, 1 error": the outcome of an attempt.
function outcomeInRussian(text) {
    return text
        .replace(/\b(verdict|error-limit|grade|abandoned|fault)\b/g, (end) => kEnds[end])
        .replace(/(\d+) errors? in (\d+) answers?/g, (_, errors, answers) =>
            `${errorsOf(errors)} в ${countOf(Number(answers), 'ответе', 'ответах', 'ответах')}`)
        .replace(/(\d+) errors?\b/g, (_, errors) => errorsOf(errors));
}

// In order: each phrase and its Russian.
const kReportPhrases = [
    [/^record (\d+) \(line (\d+)\)/, (_, record, line) => `запись ${record} (строка ${line})`],
    [/, started (\S+?)(, practice)?: /, (_, when, practice) =>
        `, начата ${when}${practice ? ', тренировка' : ''}: `],
    [/: holds: (.*)$/, (_, outcome) => `: сходится: ${outcomeInRussian(outcome)}`],
    [/: DOES NOT HOLD: recorded (.*?), replayed (.*?)(?=; the replay|$| \(recorded by)/,
     (_, recorded, replayed) => `: НЕ СХОДИТСЯ: записано: ${outcomeInRussian(recorded)}; при повторе: `
         + outcomeInRussian(replayed)],
    [/; the replay parts from the record /, () => '; повтор расходится с записью '],
    [/ \(recorded by version ([^)]*)\)$/, (_, version) => ` (записана версией ${version})`],
    [/at key (\d+) of (\d+)/, (_, key, keys) => `на клавише ${key} из ${keys}`],
    [/before the first key/, () => 'до первой клавиши'],
    [/at random draw (\d+), which the record lacks/, (_, draw) => `на случайном числе ${draw}, которого нет в записи`],
    [/after key (\d+): the record has (\d+) keys? more/, (_, key, more) =>
        `после клавиши ${key}: в записи ещё ${countOf(Number(more), 'клавиша', 'клавиши', 'клавиш')}`],
    [/at the end: the record has (\d+) screens?, the replay (\d+)/, (_, recorded, replayed) =>
        `в конце: в записи ${countOf(Number(recorded), 'экран', 'экрана', 'экранов')}, при повторе ${replayed}`],
    [/in the draws: the record has (\d+), the replay used (\d+)/, (_, recorded, used) =>
        `в случайных числах: в записи ${recorded}, при повторе взято ${used}`],
    [/with a fault: /, () => 'со сбоем: '],
    [/at action (\d+) of (\d+)/, (_, action, actions) => `на действии ${action} из ${actions}`],
    [/press of (\w+)/g, (_, button) => `нажатие ${button}`],
    [/box answered (OK|Yes|No)/g, (_, answer) => `ответ в окне ${{OK: 'OK', Yes: 'Да', No: 'Нет'}[answer]}`],
    [/, with the boxes up to action (\d+)/, (_, action) => `, с окнами до действия ${action}`],
    [/: the replay does not come to it/, () => ': повтор до него не доходит'],
    [/: the replay goes on with a /, () => ': повтор продолжает: '],
    [/: the replay has a /, () => ': при повторе: '],
    [/: the texts in the boxes differ/, () => ': тексты в полях различаются'],
    [/: the box shown differs/, () => ': показано другое окно'],
    [/: not a record of (\S+) or (\S+)$/, (_, one, other) => `: не запись ${one} или ${other}`],
    [/: not a record of (\S+): /, (_, trainer) => `: не запись ${trainer}: `],
    [/: not read: (\d+) bytes, longer than any record \((\d+)\)/, (_, bytes, limit) =>
        `: не прочитана: ${countOf(Number(bytes), 'байт', 'байта', 'байт')}, длиннее любой записи (${limit})`],
    [/; saved by version ([^:]+): the screens differ from this version's, the outcome follows from the input/,
     (_, version) => `; сохранена версией ${version}: экраны не те, что у этой версии, исход следует из ввода`],
    [/no (text|list|count) "([^"]*)"/, (_, kind, key) =>
        `нет ${{text: 'текста', list: 'списка', count: 'числа'}[kind]} «${key}»`],
    [/a value of "([^"]*)" out of range/, (_, key) => `значение «${key}» вне допустимых`],
    [/not an object/, () => 'не объект JSON'],
    [/written by (\S+)/, (_, trainer) => `записана тренажёром ${trainer}`],
    [/no error count from 0 to 10/, () => 'нет числа ошибок от 0 до 10'],
    [/a draw out of range/, () => 'случайное число вне допустимых'],
    [/action (\d+) is not one/, (_, action) => `действие ${action} не прочитано`],
    [/ at byte (\d+)/, (_, at) => ` на байте ${at}`],
];

function reportInRussian(report) {
    return kReportPhrases.reduce((text, [phrase, russian]) => text.replace(phrase, russian), report);
}

// "3 records, 2 hold", and what the tally adds.
function summaryInRussian(summary) {
    return summary
        .replace(/^(\d+) records?, (\d+) holds?/, (_, records, holding) =>
            `${countOf(Number(records), 'запись', 'записи', 'записей')}, из них ${holding} `
            + russianPlural(Number(holding), 'сходится', 'сходятся', 'сходятся'))
        .replace(/, (\d+) of them saved by another version/, (_, count) =>
            `, ${count} ${russianPlural(Number(count), 'сохранена', 'сохранены', 'сохранены')} другой версией`)
        .replace(/; (\d+) in files of another account/, (_, count) => `; ${count} в файлах другой учётной записи`);
}
