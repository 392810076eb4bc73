// The WASI calls of the program's C library: standard output and error to
// the console (in Latin-1, the programs' texts), the clocks, no files, no
// environment.
import { memory } from './runtime.mjs';

const kBadf = 8;
const lines = { 1: '', 2: '' }; // what was written after the last newline
const latin1 = new TextDecoder('latin1');

export const wasi = {
  fd_write: function (fd, iovs, count, written) {
    const v = new Uint32Array(memory.buffer, iovs, 2 * count);
    let total = 0, text = '';
    for (let i = 0; i < count; i++) {
      text += latin1.decode(new Uint8Array(memory.buffer, v[2 * i], v[2 * i + 1]));
      total += v[2 * i + 1];
    }
    new Uint32Array(memory.buffer, written, 1)[0] = total;
    if (fd !== 1 && fd !== 2) return kBadf;
    const all = (lines[fd] + text).split('\n');
    lines[fd] = all.pop();
    for (const line of all) (fd === 2 ? console.error : console.log)(line);
    return 0;
  },
  fd_close: function () { return kBadf; },
  fd_seek: function () { return kBadf; },
  environ_sizes_get: function (count, size) {
    new Uint32Array(memory.buffer, count, 1)[0] = 0;
    new Uint32Array(memory.buffer, size, 1)[0] = 0;
    return 0;
  },
  environ_get: function () { return 0; },
  // Nanoseconds: the wall clock for clock 0, the page's steady clock for
  // the others.
  clock_time_get: function (id, precision, out) {
    const ms = id === 0 ? Date.now() : performance.now();
    new DataView(memory.buffer).setBigUint64(out, BigInt(Math.round(ms * 1e6)), true);
    return 0;
  },
  proc_exit: function (code) {
    throw new Error('exit ' + code);
  },
};
