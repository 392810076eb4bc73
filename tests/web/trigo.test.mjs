// The browser build's sine, cosine and tangent: the table of tests/trigo,
// linked with the same trigo library as the modules, gives the reference bits
// under node's WASI and in the engine of this run; and the module's own C
// library, run through the same table, gives those bits too (the reference is
// what the pages had before they took the project's functions). No object
// file of the modules calls the C library's functions (symbols.sh).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { WASI } from 'node:wasi';
import { launch, top, webBuild } from './lib.mjs';

const wasm = fs.readFileSync(path.join(webBuild, 'tests', 'trigo', 'trigo_table.wasm'));
const reference = fs.readFileSync(path.join(top, 'tests', 'trigo', 'reference.txt'), 'utf8');

// trigo_table under node's WASI, its standard output through a file.
async function underNode(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-trigo-'));
  const file = path.join(dir, 'out.txt');
  const fd = fs.openSync(file, 'w');
  try {
    const wasi = new WASI({ version: 'preview1', args: ['trigo_table', ...args], stdout: fd,
                            returnOnExit: true });
    const instance = await WebAssembly.instantiate(await WebAssembly.compile(wasm),
                                                   wasi.getImportObject());
    assert.equal(wasi.start(instance), 0);
    return fs.readFileSync(file, 'utf8');
  } finally {
    fs.closeSync(fd);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// trigo_table in a page, with the few WASI calls that its C library makes.
function inPage(base64) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  let memory, out = '';
  const view = () => new DataView(memory.buffer);
  const exit = {};
  const wasi = {
    args_sizes_get(argc, size) {
      view().setUint32(argc, 1, true);
      view().setUint32(size, 2, true);
      return 0;
    },
    args_get(argv, buffer) {
      view().setUint32(argv, buffer, true);
      new Uint8Array(memory.buffer, buffer, 2).set([116, 0]);
      return 0;
    },
    fd_write(fd, iovs, count, written) {
      let total = 0;
      for (let i = 0; i < count; i++) {
        const at = view().getUint32(iovs + 8 * i, true), n = view().getUint32(iovs + 8 * i + 4, true);
        if (fd === 1) out += String.fromCharCode(...new Uint8Array(memory.buffer, at, n));
        total += n;
      }
      view().setUint32(written, total, true);
      return 0;
    },
    fd_fdstat_get(fd, stat) {
      new Uint8Array(memory.buffer, stat, 24).fill(0);
      view().setUint8(stat, 2); // a character device
      return 0;
    },
    fd_seek: () => 70, // not seekable
    fd_close: () => 0,
    proc_exit(code) {
      exit.code = code;
      throw exit;
    },
  };
  return WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: wasi }).then(({ instance }) => {
    memory = instance.exports.memory;
    try {
      instance.exports._start();
    } catch (e) {
      if (e !== exit) throw e;
      if (exit.code) throw new Error(`trigo_table exited with ${exit.code}`);
    }
    return out;
  });
}

describe('the browser build\'s trigonometry', () => {
  test('the modules\' object files call the project\'s functions, none of the C library\'s', async () => {
    await promisify(execFile)('bash', [path.join(top, 'tests', 'trigo', 'symbols.sh'), webBuild]);
  });

  test('under node', async () => {
    assert.equal(await underNode([]), reference);
  });

  test('the module\'s own C library gives the reference too', async () => {
    assert.equal(await underNode(['--platform']), reference);
  });

  describe('in the browser', () => {
    let browser, page;
    before(async () => {
      browser = await launch();
      page = await browser.newPage();
    });
    after(async () => {
      await page?.close();
      await browser?.close();
    });

    test('in this engine', async () => {
      const text = await page.evaluate((a) => (0, eval)('(' + a.f + ')')(a.wasm),
                                       { f: String(inPage), wasm: wasm.toString('base64') });
      assert.equal(text, reference);
    });
  });
});
