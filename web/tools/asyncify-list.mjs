// Lists the functions of a program that Asyncify must instrument: those that can be on the
// stack when one of the given imports puts the program aside. Asyncify's own analysis takes
// every indirect call for one that can reach anything; here an indirect call reaches only
// the table's functions of its type (WebAssembly traps on any other), and a JavaScript
// invoke_<signature> import (how exceptions are caught) is an indirect call of that
// signature. The program read must carry its function names (--profiling-funcs).
//   node asyncify-list.mjs <program.wasm> <list.txt> <import> ...
// The list goes to emcc as -sASYNCIFY_ONLY=@list.txt, one name a line.
import {readFileSync, writeFileSync} from 'node:fs';

const [programPath, listPath, ...asyncImports] = process.argv.slice(2);
if (!programPath || !listPath || asyncImports.length === 0) {
    console.error('usage: asyncify-list.mjs <program.wasm> <list.txt> <import> ...');
    process.exit(2);
}

class Reader {
    constructor(bytes, at = 0, end = bytes.length) {
        Object.assign(this, {bytes, at, end});
    }
    byte() {
        return this.bytes[this.at++];
    }
    unsigned() {
        let value = 0;
        let shift = 0;
        let byte;
        do {
            byte = this.byte();
            value += (byte & 0x7f) * 2 ** shift;
            shift += 7;
        } while (byte & 0x80);
        return value;
    }
    // Signed immediates are only skipped.
    signed() {
        while (this.byte() & 0x80) {
            // more bytes of the number
        }
    }
    name() {
        const length = this.unsigned();
        this.at += length;
        return new TextDecoder().decode(this.bytes.subarray(this.at - length, this.at));
    }
    vector(read) {
        return Array.from({length: this.unsigned()}, () => read());
    }
    blockType() {
        const first = this.bytes[this.at];
        if (first === 0x40 || (first >= 0x6f && first <= 0x7f)) {
            this.at++;
        } else {
            this.signed();
        }
    }
}

// unreachable, nop, else, end, return, catch_all, drop, select, the numeric instructions,
// ref.is_null.
const kNoImmediates = (op) => [0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1].includes(op)
    || (op >= 0x45 && op <= 0xc4);

// The calls a function body makes: functions called directly, types called indirectly.
function callsOf(reader) {
    const direct = [];
    const indirect = [];
    reader.vector(() => [reader.unsigned(), reader.byte()]); // locals: count and type
    while (reader.at < reader.end) {
        const op = reader.byte();
        if ([0x02, 0x03, 0x04, 0x06].includes(op)) {
            reader.blockType();
        } else if (op === 0x10) {
            direct.push(reader.unsigned());
        } else if (op === 0x11) {
            indirect.push(reader.unsigned());
            reader.unsigned();
        } else if ([0x0c, 0x0d, 0x07, 0x08, 0x09, 0x18, 0x25, 0x26, 0xd2].includes(op)
                   || (op >= 0x20 && op <= 0x24)) {
            reader.unsigned();
        } else if (op === 0x0e) {
            reader.vector(() => reader.unsigned());
            reader.unsigned();
        } else if (op >= 0x28 && op <= 0x3e) {
            reader.unsigned();
            reader.unsigned();
        } else if (op === 0x3f || op === 0x40 || op === 0xd0) {
            reader.byte();
        } else if (op === 0x41 || op === 0x42) {
            reader.signed();
        } else if (op === 0x43) {
            reader.at += 4;
        } else if (op === 0x44) {
            reader.at += 8;
        } else if (op === 0x1c) {
            reader.vector(() => reader.byte());
        } else if (op === 0xfc) {
            const sub = reader.unsigned();
            const immediates = {8: 'ub', 9: 'u', 10: 'bb', 11: 'b', 12: 'uu', 13: 'u', 14: 'uu', 15: 'u', 16: 'u', 17: 'u'};
            for (const kind of immediates[sub] ?? '') {
                kind === 'u' ? reader.unsigned() : reader.byte();
            }
        } else if (!kNoImmediates(op)) {
            // A misread instruction would hide calls: better no list than a wrong one.
            throw new Error(`instruction 0x${op.toString(16)} is not read here`);
        }
    }
    return {direct, indirect};
}

const bytes = readFileSync(programPath);
const types = [];
const functionTypes = []; // imports first, as in the function index space
const importNames = [];
const table = [];
const bodies = [];
const names = new Map();
const kValueTypes = {0x7f: 'i32', 0x7e: 'i64', 0x7d: 'f32', 0x7c: 'f64', 0x7b: 'v128', 0x70: 'funcref', 0x6f: 'externref'};
const signature = (params, results) => `${params.join(' ')}->${results.join(' ')}`;

for (const reader = new Reader(bytes, 8); reader.at < bytes.length;) {
    const id = reader.byte();
    const size = reader.unsigned();
    const section = new Reader(bytes, reader.at, reader.at + size);
    reader.at += size;
    if (id === 1) {
        section.vector(() => {
            section.byte(); // func
            const params = section.vector(() => kValueTypes[section.byte()]);
            types.push(signature(params, section.vector(() => kValueTypes[section.byte()])));
        });
    } else if (id === 2) {
        section.vector(() => {
            section.name();
            const field = section.name();
            const kind = section.byte();
            if (kind === 0) {
                functionTypes.push(types[section.unsigned()]);
                importNames.push(field);
            } else if (kind === 1) {
                section.byte();
                section.unsigned() & 1 ? (section.unsigned(), section.unsigned()) : section.unsigned();
            } else if (kind === 2) {
                section.unsigned() & 1 ? (section.unsigned(), section.unsigned()) : section.unsigned();
            } else if (kind === 3) {
                section.at += 2;
            } else {
                section.byte();
                section.unsigned();
            }
        });
    } else if (id === 3) {
        section.vector(() => functionTypes.push(types[section.unsigned()]));
    } else if (id === 9) {
        section.vector(() => {
            const flags = section.unsigned();
            if (flags !== 0) {
                throw new Error(`element segment of kind ${flags} is not read here`);
            }
            while (section.byte() !== 0x0b) {
                // the offset expression
            }
            table.push(...section.vector(() => section.unsigned()));
        });
    } else if (id === 10) {
        section.vector(() => {
            const length = section.unsigned();
            bodies.push(new Reader(bytes, section.at, section.at + length));
            section.at += length;
        });
    } else if (id === 0 && section.name() === 'name') {
        while (section.at < section.end) {
            const kind = section.byte();
            const end = section.unsigned() + section.at;
            if (kind === 1) {
                section.vector(() => names.set(section.unsigned(), section.name()));
            }
            section.at = end;
        }
    }
}
if (names.size === 0) {
    console.error(`${programPath} has no function names: link it with --profiling-funcs`);
    process.exit(1);
}

const imports = importNames.length;
// Import fields are minified; the name section keeps their names.
const nameOf = (index) => names.get(index) ?? importNames[index];
const byName = new Map([...names].map(([index, name]) => [name, index]));
const tableByType = new Map();
for (const index of table) {
    tableByType.set(functionTypes[index], [...(tableByType.get(functionTypes[index]) ?? []), index]);
}
// invoke_vii(index, a, b) calls table[index](a, b): the letters give the callee's signature.
const kLetters = {v: [], i: ['i32'], j: ['i64'], f: ['f32'], d: ['f64']};
const invokeType = (name) => {
    const [result, ...params] = name.slice('invoke_'.length);
    return signature(params.flatMap((letter) => kLetters[letter]), kLetters[result]);
};

const callers = new Map();
const addCall = (caller, callee) => callers.set(callee, [...(callers.get(callee) ?? []), caller]);
for (const [k, body] of bodies.entries()) {
    const caller = imports + k;
    const {direct, indirect} = callsOf(body);
    const calleeTypes = indirect.map((type) => types[type]);
    for (const callee of direct) {
        if (callee < imports && nameOf(callee).startsWith('invoke_')) {
            calleeTypes.push(invokeType(nameOf(callee)));
        } else {
            addCall(caller, callee);
        }
    }
    for (const callee of calleeTypes.flatMap((type) => tableByType.get(type) ?? [])) {
        addCall(caller, callee);
    }
}

const missing = asyncImports.filter((name) => !byName.has(name));
if (missing.length > 0) {
    console.error(`${programPath} does not import ${missing.join(', ')}`);
    process.exit(1);
}
const reaching = new Set();
const pending = asyncImports.map((name) => byName.get(name));
while (pending.length > 0) {
    for (const caller of callers.get(pending.pop()) ?? []) {
        if (!reaching.has(caller)) {
            reaching.add(caller);
            pending.push(caller);
        }
    }
}
// How a name goes into the list: binaryen splits the list at commas outside brackets, so a
// name whose brackets do not pair (a decltype in it) goes as the part before its first
// bracket and the wildcard '*'; a '.' (binaryen's suffix of a repeated name) emcc reads as a
// space, so it goes as '*' too. Matching a little more is safe, matching less is not.
const kBrackets = ['()', '<>', '[]', '{}'];
const paired = (name) => kBrackets.every(([open, close]) => {
    let depth = 0;
    for (const c of name) {
        depth += c === open ? 1 : c === close ? -1 : 0;
        if (depth < 0) {
            return false;
        }
    }
    return depth === 0;
});
const listed = (name) => paired(name) ? name.replaceAll('.', '*') : `${name.match(/^[^()<>[\]{}.,]*/)[0]}*`;
// emcc makes the dynCall_ helpers after Asyncify has run.
const entries = [...new Set([...reaching].map(nameOf).filter((name) => !name.startsWith('dynCall_')).map(listed))];
// A '*' of a name (char const*) is a wildcard too, and binaryen warns of an entry that a
// pattern before it has already matched: such an entry is left out, the pattern kept.
const wildcard = (entry) => new RegExp(
    `^${entry.split('*').map((part) => part.replace(/[\\^$.|?+()[\]{}]/g, '\\$&')).join('.*')}$`);
const list = [];
for (const entry of entries.sort((a, b) => a.length - b.length || a.localeCompare(b))) {
    if (!list.some((kept) => kept.includes('*') && wildcard(kept).test(entry))) {
        list.push(entry);
    }
}
writeFileSync(listPath, `${list.sort().join('\n')}\n`);
