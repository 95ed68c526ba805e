// Lists the functions of a program that Asyncify must instrument: those that can be on the
// stack when one of the given imports puts the program aside. Asyncify's own analysis takes
// every indirect call for one that can reach anything. Here each body's operand stack is
// followed, so a call whose callee slot is a constant (how a JavaScript invoke_<signature>
// import, the way exceptions are caught, is mostly called) reaches that one function; any
// other indirect call reaches only the table's functions of its type whose address the
// program passes on (stores, calls with, keeps, or holds in its data as a vtable does); and
// the runtime libraries' own indirect calls reach only the runtime (see isRuntime). The
// program read must carry its function names (--profiling-funcs).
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
    // A LEB128 number: exact for the 32-bit immediates, a signed 64-bit one only skipped.
    leb128(signed) {
        let value = 0;
        let shift = 0;
        let byte;
        do {
            byte = this.byte();
            value += (byte & 0x7f) * 2 ** shift;
            shift += 7;
        } while (byte & 0x80);
        return signed && byte & 0x40 ? value - 2 ** shift : value;
    }
    unsigned() {
        return this.leb128(false);
    }
    signed() {
        return this.leb128(true);
    }
    name() {
        const length = this.unsigned();
        this.at += length;
        return new TextDecoder().decode(this.bytes.subarray(this.at - length, this.at));
    }
    vector(read) {
        return Array.from({length: this.unsigned()}, () => read());
    }
}

// What each instruction takes from the operand stack and leaves on it, for those whose
// count does not depend on a type: [taken, left].
const kLoad = [1, 1];
const kStore = [2, 0];
const kUnary = [1, 1];
const kBinary = [2, 1];
function numericEffect(op) {
    if (op >= 0x28 && op <= 0x35) {
        return kLoad;
    }
    if (op >= 0x36 && op <= 0x3e) {
        return kStore;
    }
    const unary = [[0x45, 0x45], [0x50, 0x50], [0x67, 0x69], [0x79, 0x7b], [0x8b, 0x91], [0x99, 0x9f], [0xa7, 0xc4]];
    if (unary.some(([first, last]) => op >= first && op <= last)) {
        return kUnary;
    }
    return op >= 0x46 && op <= 0xa6 ? kBinary : null;
}
// 0xfc prefixed: the immediates each takes (u: index, b: byte) and its stack effect.
const kPrefixed = {
    0: ['', kUnary], 1: ['', kUnary], 2: ['', kUnary], 3: ['', kUnary], 4: ['', kUnary], 5: ['', kUnary],
    6: ['', kUnary], 7: ['', kUnary], 8: ['ub', [3, 0]], 9: ['u', [0, 0]], 10: ['bb', [3, 0]],
    11: ['b', [3, 0]], 12: ['uu', [3, 0]], 13: ['u', [0, 0]], 14: ['uu', [3, 0]], 15: ['u', [2, 1]],
    16: ['u', [0, 1]], 17: ['u', [3, 0]],
};

// The calls a function body makes, read by running its operand stack: functions called
// directly, and indirect calls (call_indirect, or an invoke_ import) as [type, table slot],
// the slot known where an i32.const put it on the stack as the callee (otherwise null); and
// every i32 constant the body passes on otherwise, any of which may be a function's
// address. `types` are [params, results] counts, `functionTypes` type indices, `invokes`
// the type each invoke_ import calls, by function index, `results` what the function returns.
function callsOf(reader, {types, functionTypes, invokes, results}) {
    const direct = [];
    const indirect = [];
    const constants = new Set();
    reader.vector(() => [reader.unsigned(), reader.byte()]); // locals: count and type
    // Each value on the stack is the i32 constant that made it, or null.
    const stack = [];
    const spend = (values) => values.forEach((value) => value !== null && constants.add(value));
    // Each open block: the stack's height under it, the values it takes and leaves, and
    // whether the rest of it is unreachable (after a branch it may take any value).
    const blocks = [{height: 0, params: 0, results, loop: false, unreachable: false}];
    const innermost = () => blocks[blocks.length - 1];
    const cut = (height) => spend(stack.splice(height));
    const take = (count) => {
        const block = innermost();
        const values = [];
        for (let i = 0; i < count; ++i) {
            if (stack.length > block.height) {
                values.unshift(stack.pop());
            } else if (block.unreachable) {
                values.unshift(null);
            } else {
                throw new Error('an instruction takes more values than the stack holds: misread');
            }
        }
        return values;
    };
    const leave = (count) => stack.push(...Array(count).fill(null));
    // An address is only passed on: stored, called with, kept in a local or global, or
    // left as a result. Arithmetic, comparisons and memory addresses do not take one.
    const apply = ([taken, left]) => {
        take(taken);
        leave(left);
    };
    const branchAway = () => {
        const block = innermost();
        cut(block.height);
        block.unreachable = true;
    };
    const blockType = () => {
        const first = reader.bytes[reader.at];
        if (first === 0x40 || (first >= 0x6f && first <= 0x7f)) {
            reader.at++;
            return [0, first === 0x40 ? 0 : 1];
        }
        return types[reader.signed()];
    };
    // What comes into a block or out of it may also come by a branch or the other arm of an
    // if: it is passed on, and no longer known.
    const open = ([params, blockResults], loop = false) => {
        spend(take(params));
        blocks.push({height: stack.length, params, results: blockResults, loop, unreachable: false});
        leave(params);
    };
    // A branch taken carries the values its target takes: they leave as its results.
    const carry = (depth) => {
        const target = blocks[blocks.length - 1 - depth];
        spend(stack.slice(stack.length - (target.loop ? target.params : target.results)));
    };
    const immediate = (kind) => (kind === 'u' ? reader.unsigned() : reader.byte());
    while (reader.at < reader.end) {
        const op = reader.byte();
        const effect = numericEffect(op);
        if (effect) {
            if (op <= 0x3e) {
                immediate('u'); // alignment
                immediate('u'); // offset
            }
            if (effect === kStore) {
                spend(take(2).slice(1));
            } else {
                apply(effect);
            }
        } else if (op === 0x00 || op === 0x0f) { // unreachable, return
            branchAway();
        } else if (op === 0x01) { // nop
        } else if (op === 0x02 || op === 0x03) { // block, loop
            open(blockType(), op === 0x03);
        } else if (op === 0x04) { // if
            take(1);
            open(blockType());
        } else if (op === 0x05) { // else
            const block = innermost();
            cut(block.height);
            leave(block.params);
            block.unreachable = false;
        } else if (op === 0x0b) { // end
            const block = innermost();
            spend(take(block.results));
            cut(block.height);
            blocks.pop();
            leave(block.results);
        } else if (op === 0x0c) { // br
            immediate('u');
            branchAway();
        } else if (op === 0x0d) { // br_if
            const depth = reader.unsigned();
            take(1);
            carry(depth);
        } else if (op === 0x0e) { // br_table
            const depths = [...reader.vector(() => reader.unsigned()), reader.unsigned()];
            take(1);
            depths.forEach(carry);
            branchAway();
        } else if (op === 0x10) { // call
            const callee = reader.unsigned();
            const [params, results] = types[functionTypes[callee]];
            const values = take(params);
            if (invokes.has(callee)) {
                // invoke_vii(slot, a, b) calls table[slot](a, b).
                indirect.push([invokes.get(callee), values.shift()]);
            } else {
                direct.push(callee);
            }
            spend(values);
            leave(results);
        } else if (op === 0x11) { // call_indirect
            const type = reader.unsigned();
            immediate('u'); // table
            const [params, results] = types[type];
            const values = take(params + 1);
            indirect.push([types[type][2], values.pop()]);
            spend(values);
            leave(results);
        } else if (op === 0x1a) { // drop
            apply([1, 0]);
        } else if (op === 0x1b || op === 0x1c) { // select
            if (op === 0x1c) {
                reader.vector(() => immediate('b'));
            }
            spend(take(3).slice(0, 2));
            leave(1);
        } else if (op === 0x20 || op === 0x23) { // local.get, global.get
            immediate('u');
            leave(1);
        } else if (op === 0x21 || op === 0x24) { // local.set, global.set
            immediate('u');
            spend(take(1));
        } else if (op === 0x22) { // local.tee
            immediate('u');
            spend(take(1));
            leave(1);
        } else if (op === 0x3f || op === 0x40) { // memory.size, memory.grow
            immediate('b');
            apply(op === 0x3f ? [0, 1] : kUnary);
        } else if (op === 0x41) { // i32.const
            stack.push(reader.signed());
        } else if (op === 0x42) { // i64.const
            reader.signed();
            leave(1);
        } else if (op === 0x43 || op === 0x44) { // f32.const, f64.const
            reader.at += op === 0x43 ? 4 : 8;
            leave(1);
        } else if (op === 0xfc && kPrefixed[reader.bytes[reader.at]]) {
            const [immediates, prefixedEffect] = kPrefixed[reader.unsigned()];
            [...immediates].forEach(immediate);
            apply(prefixedEffect);
        } else {
            // A misread instruction would hide calls: better no list than a wrong one.
            throw new Error(`instruction 0x${op.toString(16)} is not read here`);
        }
    }
    return {direct, indirect, constants};
}

const bytes = readFileSync(programPath);
const types = []; // [params, results, signature]
const functionTypes = []; // type indices, imports first as in the function index space
const importNames = [];
const tableSlots = new Map(); // slot -> function
const bodies = [];
const names = new Map();
// i32 values the module holds outside its code (data, globals): any may be a function's
// address, as a vtable's entries are.
const heldValues = new Set();
const kValueTypes = {0x7f: 'i32', 0x7e: 'i64', 0x7d: 'f32', 0x7c: 'f64', 0x7b: 'v128', 0x70: 'funcref', 0x6f: 'externref'};
const signature = (params, results) => `${params.join(' ')}->${results.join(' ')}`;
// The constant of an offset or initial value expression, i32.const N end; null for another.
const constantExpression = (section) => {
    const op = section.byte();
    let value = null;
    if (op === 0x41) { // i32.const
        value = section.signed();
    } else if (op === 0x42) { // i64.const
        section.signed();
    } else if (op === 0x43 || op === 0x44) { // f32.const, f64.const
        section.at += op === 0x43 ? 4 : 8;
    } else if (op === 0x23 || op === 0xd2) { // global.get, ref.func
        section.unsigned();
    } else if (op === 0xd0) { // ref.null
        section.byte();
    } else {
        throw new Error(`a constant expression of instruction 0x${op.toString(16)} is not read here`);
    }
    if (section.byte() !== 0x0b) {
        throw new Error('a constant expression of more than one instruction is not read here');
    }
    return value;
};

for (const reader = new Reader(bytes, 8); reader.at < bytes.length;) {
    const id = reader.byte();
    const size = reader.unsigned();
    const section = new Reader(bytes, reader.at, reader.at + size);
    reader.at += size;
    if (id === 1) {
        section.vector(() => {
            section.byte(); // func
            const params = section.vector(() => kValueTypes[section.byte()]);
            const results = section.vector(() => kValueTypes[section.byte()]);
            types.push([params.length, results.length, signature(params, results)]);
        });
    } else if (id === 2) {
        section.vector(() => {
            section.name();
            const field = section.name();
            const kind = section.byte();
            if (kind === 0) {
                functionTypes.push(section.unsigned());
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
        section.vector(() => functionTypes.push(section.unsigned()));
    } else if (id === 6) {
        section.vector(() => {
            section.at += 2; // value type, mutability
            const value = constantExpression(section);
            value !== null && heldValues.add(value);
        });
    } else if (id === 9) {
        section.vector(() => {
            const flags = section.unsigned();
            if (flags !== 0) {
                throw new Error(`element segment of kind ${flags} is not read here`);
            }
            const offset = constantExpression(section);
            if (offset === null) {
                throw new Error('an element segment placed by another expression is not read here');
            }
            section.vector(() => section.unsigned()).forEach((f, i) => tableSlots.set(offset + i, f));
        });
    } else if (id === 10) {
        section.vector(() => {
            const length = section.unsigned();
            bodies.push(new Reader(bytes, section.at, section.at + length));
            section.at += length;
        });
    } else if (id === 11) {
        section.vector(() => {
            const flags = section.unsigned();
            if (flags === 2) {
                section.unsigned(); // memory
            }
            const address = flags === 1 ? 0 : constantExpression(section) ?? 0;
            const length = section.unsigned();
            const data = Buffer.from(bytes.buffer, bytes.byteOffset + section.at, length);
            // Every aligned word (a vtable's entries are).
            for (let at = (4 - (address % 4)) % 4; at + 4 <= length; at += 4) {
                heldValues.add(data.readInt32LE(at));
            }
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
// invoke_vii(slot, a, b) calls table[slot](a, b): the letters give the callee's signature.
const kLetters = {v: [], i: ['i32'], j: ['i64'], f: ['f32'], d: ['f64']};
const invokes = new Map();
for (let f = 0; f < imports; ++f) {
    if (nameOf(f).startsWith('invoke_')) {
        const [result, ...params] = nameOf(f).slice('invoke_'.length);
        invokes.set(f, signature(params.flatMap((letter) => kLetters[letter]), kLetters[result]));
    }
}

const calls = bodies.map((body, k) => callsOf(body, {types, functionTypes, invokes,
                                                    results: types[functionTypes[imports + k]][1]}));
// A function can be called through the table with a slot not known here only if its
// address is used somewhere other than as an invoke_'s callee.
const taken = new Set([...heldValues, ...calls.flatMap(({constants}) => [...constants])]);
const takenByType = new Map();
for (const [slot, f] of tableSlots) {
    if (taken.has(slot)) {
        const type = types[functionTypes[f]][2];
        takenByType.set(type, [...(takenByType.get(type) ?? []), f]);
    }
}
// The C and C++ runtime (musl, libc++, libc++abi) knows the program only through templates
// over its types, whose names then carry the program's own namespaces, and through
// std::function: an indirect call from any other runtime function reaches only runtime
// functions. That keeps the runtime's calls through pointers of the commonest types (a
// stream's write, an exception's destructor) from reaching every virtual function and lambda
// of the same type. The runtime calls the program back in a few more ways (shared_ptr's
// deleters, call_once, qsort's comparator, atexit's handlers): a program may not wait in
// those.
const kRuntimeRoots = new Set(['std', '__cxxabiv1']);
const isRuntime = (index) => {
    const name = nameOf(index).replace(/^byn\$mgfn-shared\$/, '');
    if (name === 'main' || /^std::__2::(__)?function\b/.test(name)) {
        return false;
    }
    if (!name.includes('(')) {
        return true; // a C function
    }
    // The first name of each qualified name in it: std in std::__2::vector<records::Message>
    // and records in records::Message.
    const roots = [...name.matchAll(/(?:^|[^\w$:])(\(anonymous namespace\)|[A-Za-z_$][\w$]*)::/g)].map((m) => m[1]);
    return roots.length > 0 && roots.every((root) => kRuntimeRoots.has(root));
};
const runtimeTakenByType = new Map();
for (const [type, functions] of takenByType) {
    runtimeTakenByType.set(type, functions.filter(isRuntime));
}
const callers = new Map();
const addCall = (caller, callee) => callers.set(callee, [...(callers.get(callee) ?? []), caller]);
for (const [k, {direct, indirect}] of calls.entries()) {
    const caller = imports + k;
    direct.forEach((callee) => addCall(caller, callee));
    const unknown = isRuntime(caller) ? runtimeTakenByType : takenByType;
    for (const [type, slot] of indirect) {
        // A slot of another type, or none, traps: it calls nothing.
        const callees = slot === null ? unknown.get(type) ?? []
            : [tableSlots.get(slot)].filter((f) => f !== undefined && types[functionTypes[f]][2] === type);
        callees.forEach((callee) => addCall(caller, callee));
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
