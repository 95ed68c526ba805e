// A zip archive read as a learning-management system reads a package it imports: the central
// directory names the files, each file's data is found through its local header, inflated
// and checked against its CRC-32.
import {inflateRawSync} from 'node:zlib';

const kEndOfDirectory = 0x06054b50;
const kDirectoryEntry = 0x02014b50;
const kLocalHeader = 0x04034b50;

const kCrcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) {
        c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}

// The files of the archive, name to contents; throws on anything a reader would refuse.
export function readZip(archive) {
    const end = archive.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
    if (end < 0 || archive.readUInt32LE(end) !== kEndOfDirectory) {
        throw new Error('no end of central directory');
    }
    const count = archive.readUInt16LE(end + 10);
    let at = archive.readUInt32LE(end + 16);
    const files = new Map();
    for (let i = 0; i < count; ++i) {
        if (archive.readUInt32LE(at) !== kDirectoryEntry) {
            throw new Error(`directory entry ${i} is broken`);
        }
        const method = archive.readUInt16LE(at + 10);
        const crc = archive.readUInt32LE(at + 16);
        const packedSize = archive.readUInt32LE(at + 20);
        const size = archive.readUInt32LE(at + 24);
        const nameLength = archive.readUInt16LE(at + 28);
        const name = archive.toString('utf8', at + 46, at + 46 + nameLength);
        const local = archive.readUInt32LE(at + 42);
        at += 46 + nameLength + archive.readUInt16LE(at + 30) + archive.readUInt16LE(at + 32);

        if (archive.readUInt32LE(local) !== kLocalHeader) {
            throw new Error(`${name}: no local header`);
        }
        const dataStart = local + 30 + archive.readUInt16LE(local + 26) + archive.readUInt16LE(local + 28);
        const packed = archive.subarray(dataStart, dataStart + packedSize);
        if (method !== 0 && method !== 8) {
            throw new Error(`${name}: compression method ${method}`);
        }
        const data = method === 8 ? inflateRawSync(packed) : Buffer.from(packed);
        if (data.length !== size || crc32(data) !== crc) {
            throw new Error(`${name}: size or CRC-32 does not match`);
        }
        files.set(name, data);
    }
    return files;
}
