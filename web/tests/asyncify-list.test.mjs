// The list of functions Asyncify instruments, made from a small program written here byte by
// byte: each way a call can reach the import that puts the program aside, and calls that
// cannot.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';

const kTool = join(dirname(fileURLToPath(import.meta.url)), '../tools/asyncify-list.mjs');
const scratch = mkdtempSync(join(tmpdir(), 'labs-asyncify-'));
after(() => rmSync(scratch, {recursive: true, force: true}));

const unsigned = (n) => {
    const bytes = [];
    do {
        bytes.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
        n >>>= 7;
    } while (n > 0);
    return bytes;
};
const text = (s) => [...unsigned(Buffer.byteLength(s)), ...Buffer.from(s)];
const vector = (items) => [...unsigned(items.length), ...items.flat()];
const section = (id, bytes) => [id, ...unsigned(bytes.length), ...bytes];
const [i32, f32] = [0x7f, 0x7d];

// Types: 0 () -> i32, 1 (i32) -> i32, 2 (i32 i32) -> i32, 3 (f32) -> ().
const kTypes = [[[], [i32]], [[i32], [i32]], [[i32, i32], [i32]], [[f32], []]];
const kImports = [['wait', 0], ['invoke_ii', 2], ['log', 0]];
// Functions after the imports: name, type, body. The table holds functions 3 and 7.
const call = (f) => [0x10, f];
const callIndirect = (type) => [0x11, type, 0x00];
const kFunctions = [
    ['ReadKey()', 1, [...call(0)]],
    ['Ask(std::function<int (int)> const&)', 1, [0x20, 0, 0x41, 0, ...callIndirect(1)]],
    ['Draw(float)', 1, [0x43, 0, 0, 0, 0, 0x41, 1, ...callIndirect(3), 0x41, 0]],
    ['Guarded(char const*)', 1, [0x41, 0, 0x20, 0, ...call(1)]],
    ['Log(float)', 3, [...call(2), 0x1a]],
    ['Run().1', 1, [0x20, 0, ...call(4)]],
    ['Guarded(char const*, int)', 1, [0x20, 0, ...call(6)]],
    ['decltype(f<(*&>(x)) Use()', 1, [0x20, 0, ...call(8)]],
    ['Count(int)', 1, [0x02, 0x40, 0x03, 0x40, 0x20, 0, 0x28, 2, 8, 0x0d, 0, 0x0b, 0x0b,
                       0x42, 0x80, 0x7f, 0x1a, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0x1a, ...call(2)]],
];

// `table` is placed from slot `offset`; `data` is one data segment's bytes.
function program(functions = kFunctions, {named = true, table = [3, 7], offset = 0, data = null} = {}) {
    const names = [...kImports.map(([name]) => name), ...functions.map(([name]) => name)];
    return Uint8Array.from([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
        ...section(1, vector(kTypes.map(([params, results]) => [0x60, ...vector(params), ...vector(results)]))),
        ...section(2, vector(kImports.map(([name, type]) => [...text('env'), ...text(name), 0x00, type]))),
        ...section(3, vector(functions.map(([, type]) => [type]))),
        ...section(4, vector([[0x70, 0x00, offset + table.length]])),
        ...(data ? section(5, vector([[0x00, 1]])) : []),
        ...section(9, vector([[0x00, 0x41, offset, 0x0b, ...vector(table.map((f) => [f]))]])),
        ...section(10, vector(functions.map(([, , body]) => {
            const code = [0x00, ...body, 0x0b];
            return [...unsigned(code.length), ...code];
        }))),
        ...(data ? section(11, vector([[0x00, 0x41, 0x10, 0x0b, ...vector(data.map((b) => [b]))]])) : []),
        ...(named ? section(0, [...text('name'), ...section(1, vector(names.map((name, index) => [index, ...text(name)])))]) : []),
    ]);
}

function list(bytes, ...imports) {
    const wasm = join(scratch, 'program.wasm');
    const out = join(scratch, 'list.txt');
    rmSync(out, {force: true});
    writeFileSync(wasm, bytes);
    const run = spawnSync(process.execPath, [kTool, wasm, out, ...imports], {encoding: 'utf8'});
    return {status: run.status, stderr: run.stderr,
            names: run.status === 0 ? readFileSync(out, 'utf8').trim().split('\n') : null};
}

test('lists what reaches the import directly, through the table by type, and through invoke_', () => {
    const {status, stderr, names} = list(program(), 'wait');
    assert.equal(status, 0, stderr);
    assert.deepEqual(names.sort(), [
        // Through an indirect call of the reader's type.
        'Ask(std::function<int (int)> const&)',
        // invoke_ii calls an (i32) -> i32 of the table; its longer overload is matched by
        // the same pattern.
        'Guarded(char const*)',
        'ReadKey()',
        // Binaryen's repeated-name suffix, and a name whose brackets do not pair.
        'Run()*1',
        'decltype*',
    ]);
});

test('an indirect call reaches only the functions of its type in the table', () => {
    // Draw reaches Log through the table; Ask's indirect call is of another type.
    const {names} = list(program(), 'log');
    assert.deepEqual(names.sort(), ['Count(int)', 'Draw(float)', 'Log(float)']);
});

// After the three imports: 3 ReadKey, 4 Other; the table holds Other in slot 1 and ReadKey
// in slot 2. Each case adds callers and whether ReadKey's address is passed on.
const kTwoOfAType = [['ReadKey()', 1, [...call(0)]], ['Other()', 1, [0x41, 7]]];
const unknownCallee = [0x20, 0, 0x20, 0, ...callIndirect(1)];
const storesReadKey = ['Keep()', 1, [0x20, 0, 0x41, 2, 0x36, 2, 0, 0x41, 0]];
const listOf = (functions, options = {}) =>
    list(program([...kTwoOfAType, ...functions], {table: [4, 3], offset: 1, ...options}), 'wait').names.sort();

test('an invoke_ or call_indirect whose callee is a constant slot reaches that function only', () => {
    assert.deepEqual(listOf([
        ['Guarded(int)', 1, [0x41, 1, 0x20, 0, ...call(1)]],
        ['GuardedRead(int)', 1, [0x41, 2, 0x20, 0, ...call(1)]],
        ['Direct(int)', 1, [0x20, 0, 0x41, 2, ...callIndirect(1)]],
    ]), ['Direct(int)', 'GuardedRead(int)', 'ReadKey()']);
    // Out of a block the slot may come by a branch (ReadKey's, when local 0 is not 0) or by
    // either arm of an if: it is not known, and both are passed on.
    for (const picked of [
        [0x20, 0, 0x02, 0x7f, 0x41, 2, 0x20, 0, 0x0d, 0, 0x1a, 0x41, 1, 0x0b, ...callIndirect(1)],
        [0x20, 0, 0x20, 0, 0x04, 0x7f, 0x41, 2, 0x05, 0x41, 1, 0x0b, ...callIndirect(1)],
    ]) {
        assert.deepEqual(listOf([['Picked(int)', 1, picked]]), ['Picked(int)', 'ReadKey()']);
    }
});

test('a call through an unknown slot reaches only the functions whose address is passed on', () => {
    // ReadKey is in the table only as an invoke_'s callee: nothing else can call it.
    const caller = ['Ask(int)', 1, unknownCallee];
    assert.deepEqual(listOf([caller]), ['ReadKey()']);
    // Its slot stored, or held in the data as a vtable holds it.
    assert.deepEqual(listOf([caller, storesReadKey]), ['Ask(int)', 'ReadKey()']);
    assert.deepEqual(listOf([caller], {data: [9, 9, 9, 9, 2, 0, 0, 0]}), ['Ask(int)', 'ReadKey()']);
    // Returned, or carried out of a block by a branch and then stored.
    assert.deepEqual(listOf([caller, ['Address()', 1, [0x41, 2]]]), ['Ask(int)', 'ReadKey()']);
    const carried = ['Carried(int)', 1, [0x20, 0, 0x02, 0x7f, 0x41, 2, 0x20, 0, 0x0d, 0, 0x1a, 0x41, 1, 0x0b,
                                         0x36, 2, 0, 0x41, 0]];
    assert.deepEqual(listOf([caller, carried]), ['Ask(int)', 'ReadKey()']);
    // Returned by a branch out of the function itself, the fall-through dropping it.
    const returnedByBranch = ['Returned(int)', 1, [0x41, 2, 0x20, 0, 0x0d, 0, 0x1a, 0x41, 0]];
    assert.deepEqual(listOf([caller, returnedByBranch]), ['Ask(int)', 'ReadKey()']);
    // Its slot only added to, compared or used as an address: not passed on.
    const arithmetic = ['Sum(int)', 1, [0x41, 2, 0x20, 0, 0x6a, 0x41, 2, 0x46, 0x28, 2, 0, 0x1a, 0x41, 0]];
    assert.deepEqual(listOf([caller, arithmetic]), ['ReadKey()']);
});

test('the runtime calls the program through pointers only from std::function', () => {
    assert.deepEqual(listOf([
        storesReadKey,
        ['std::__2::__sort<int*>(int*)', 1, unknownCallee],
        ['printf_core', 1, unknownCallee],
        ['std::__2::function<int (int)>::operator()(int) const', 1, unknownCallee],
        ['void std::__2::__invoke<records::Ask&>(records::Ask&)', 1, unknownCallee],
    ]), ['ReadKey()', 'std::__2::function<int (int)>::operator()(int) const',
         'void std::__2::__invoke<records::Ask&>(records::Ask&)']);
});

test('refuses a program it cannot read whole, and one without names or without the import', () => {
    const simd = kFunctions.map(([name, type, body], index) => [name, type, index === 0 ? [0xfd, 0x0c, ...body] : body]);
    assert.match(list(program(simd), 'wait').stderr, /instruction 0xfd is not read here/);
    assert.match(list(program(kFunctions, {named: false}), 'wait').stderr, /has no function names/);
    assert.match(list(program(), 'sleep').stderr, /does not import sleep/);
});
