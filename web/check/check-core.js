// The check of record files, run where the check's program is: in the page's worker, or in the
// page itself where a worker cannot start (a page opened from disk). Each file's bytes go to
// the program a piece at a time, so that a large file neither fills memory nor stops the page,
// and every step is told as a structured message for the page to show in its words:
//   {type: 'file', index, name, size}                a file begins
//   {type: 'records', index, records: [...], lines, kinds?}  records the last piece completed
//                                                    (the first of each kind), lines so far,
//                                                    at the file's end the kinds counted
//   {type: 'progress', index, done, size}            bytes of the file checked so far
//   {type: 'unreadable', index, name}                the browser could not read the file
//   {type: 'done', holds, summary, table, csv}       the count, the class table, its CSV
//   {type: 'failure', message}                       the check itself failed
'use strict';

const checkPieceBytes = 1 << 20;

async function checkRecordFiles(program, files, tell) {
    const call = (name, ...args) => program['_' + name](...args);
    const answer = (pointer) => JSON.parse(program.UTF8ToString(pointer));
    const buffer = call('malloc', checkPieceBytes);
    try {
        call('check_begin');
        for (const [index, file] of files.entries()) {
            tell({type: 'file', index, name: file.name, size: file.size});
            call('check_file');
            let done = 0;
            let readable = true;
            do {
                const end = Math.min(done + checkPieceBytes, file.size);
                let bytes;
                try {
                    bytes = new Uint8Array(await file.slice(done, end).arrayBuffer());
                } catch {
                    readable = false;
                    break;
                }
                program.HEAPU8.set(bytes, buffer);
                const found = answer(call('check_feed', buffer, bytes.length, end === file.size ? 1 : 0));
                done = end;
                if (found.records.length > 0 || found.kinds) {
                    tell({type: 'records', index, ...found});
                }
                tell({type: 'progress', index, done, size: file.size});
            } while (done < file.size);
            if (!readable) {
                tell({type: 'unreadable', index, name: file.name});
            }
        }
        tell({type: 'done', ...answer(call('check_end'))});
    } catch (failure) {
        tell({type: 'failure', message: String(failure && failure.message || failure)});
    } finally {
        call('free', buffer);
    }
}
