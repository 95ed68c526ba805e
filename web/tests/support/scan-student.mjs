// A student who plays inputlab's exercise right from what the page shows: the grids' cells,
// the task box's questions and the open box. It never reads the program's state.
import {gridRows, openBox, pressBoxButton, pressButton, shown, taskQuestions, textOf, typeInto} from './window-page.mjs';

const bits = (text) => [...text].map(Number);
const word = (values) => values.join('');
// Changed where the old state is 0 and the poll 1.
const changeWord = (old, poll) => old.map((o, k) => (o === 0 && poll[k] === 1 ? 1 : 0));

export class ScanStudent {
    // `stopAt`: the text of a box at which the student stops, leaving it open.
    constructor(page, {onQuestion = async () => {}, stopAt = null} = {}) {
        this.page = page;
        this.onQuestion = onQuestion;
        this.stopAt = stopAt;
        this.stopped = false;
        this.served = 0;
        this.boxes = [];
    }

    async start(rows, columns, name) {
        await typeInto(this.page, 'Edit1', String(rows));
        await typeInto(this.page, 'Edit2', String(columns));
        await typeInto(this.page, 'Edit10', name);
        await pressButton(this.page, 'Button1');
        this.columns = columns;
    }

    // Plays to the grade box and returns its text (null where it stopped at a box).
    async playToGrade() {
        for (let presses = 0; presses < 500; ++presses) {
            await pressButton(this.page, 'Button3');
            const grade = await this.answerBoxes();
            if (grade || this.stopped) {
                return grade;
            }
            await this.onQuestion(this);
            await this.answerTypedQuestion();
        }
        throw new Error('no grade after 500 presses');
    }

    async matrices() {
        const rowsOf = async (name) => (await gridRows(this.page, name)).map((row) => row.map(Number));
        return {
            old: await rowsOf('StringGrid1'), poll1: await rowsOf('StringGrid3'), poll2: await rowsOf('StringGrid4'),
            buffer: (await gridRows(this.page, 'StringGrid5')).filter((row) => row[0] !== ''),
        };
    }

    // The line of the task box's heading, counted from 1.
    async line() {
        return Number((await textOf(this.page, 'Label14')).match(/\d+/)[0]);
    }

    async secondRun() {
        return shown(this.page, 'Label18');
    }

    // The change word of the line polled now, in the run shown.
    async currentChange() {
        const m = await this.matrices();
        const i = (await this.line()) - 1;
        return changeWord(m.old[i], (await this.secondRun()) ? m.poll2[i] : m.poll1[i]);
    }

    // The change word filed for the request served now, kept where the repeated poll changed too.
    async stability() {
        const m = await this.matrices();
        const filed = m.buffer[this.served].slice(1).map(Number);
        const i = (await this.line()) - 1;
        const again = changeWord(m.old[i], m.poll2[i]);
        return filed.map((bit, k) => bit * again[k]);
    }

    // Answers the boxes of this press; the grade box's text when it came.
    async answerBoxes() {
        for (let box = await openBox(this.page); box; box = await openBox(this.page)) {
            if (box.text === this.stopAt) {
                this.stopped = true;
                return null;
            }
            this.boxes.push(box);
            if (box.buttons.length === 1) {
                await pressBoxButton(this.page, 'OK');
                if (box.text.includes('Ваша оценка:')) {
                    return box.text;
                }
                continue;
            }
            let yes;
            if (box.text === 'Есть заявки в БПЗ?') {
                yes = (await this.currentChange()).includes(1);
            } else if (box.text === 'Есть ли заявки в БПЗ?') {
                yes = (await this.matrices()).buffer.length > this.served;
            } else if (box.text === 'Есть заявки в БЗО?') {
                yes = (await this.stability()).includes(1);
                if (!yes) {
                    ++this.served;
                }
            } else {
                throw new Error(`unexpected question ${box.text}`);
            }
            await pressBoxButton(this.page, yes ? 'Да' : 'Нет');
        }
        return null;
    }

    async answerTypedQuestion() {
        const open = (await taskQuestions(this.page)).filter((q) => !q.readOnly && !q.answered);
        if (open.length === 0) {
            return;
        }
        if (open.length > 1) {
            throw new Error(`more than one question open: ${open.map((q) => q.text)}`);
        }
        const [{text, box}] = open;
        const m = await this.matrices();
        const i = (await this.line()) - 1;
        let answer;
        if (text === 'Введите информацию для сравнения:') {
            answer = word(m.old[i]);
        } else if (text === 'Слово изменения:') {
            answer = word(await this.currentChange());
        } else if (text === 'Номер свободной ячейки в БПЗ:') {
            answer = String(m.buffer.length + 1);
        } else if (text === 'Слово стабильности изменений:') {
            answer = word(await this.stability());
        } else if (text.startsWith('Номера абонентов, изменивших состояние:')) {
            answer = (await this.stability()).flatMap((bit, k) => (bit ? [i * this.columns + k + 1] : [])).join(' ');
        } else if (text.startsWith('Изменения ')) {
            answer = word((await this.stability()).map((bit, k) => bit + m.old[i][k]));
            ++this.served;
        } else {
            throw new Error(`unexpected question ${text}`);
        }
        await typeInto(this.page, box, answer);
    }
}

