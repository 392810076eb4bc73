// A module broken on purpose, one of its exports taken away, must fail the
// tests that open a page: the page shows its French message and openTest,
// which every browser test starts with, gives up. From the site folder and
// as the single file, in the engine of this run.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { launch, openTest, serve, top, webBuild } from './lib.mjs';

const run = promisify(execFile);

describe('a module without one of its exports', () => {
  let dir, server, browser;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-broken-'));
    const text = path.join(dir, 'moteur.wat'), wasm = path.join(dir, 'moteur.wasm');
    await run('wasm-dis', [path.join(webBuild, 'site', 'moteur.wasm'), '-o', text]);
    const wat = fs.readFileSync(text, 'utf8');
    const without = wat.replace(/^\s*\(export "pf_async_stack" \(func [^)]*\)\)\n/m, '');
    assert.notEqual(without, wat, 'the module exports pf_async_stack');
    fs.writeFileSync(text, without);
    await run('wasm-as', [text, '-o', wasm]);
    await run(process.execPath, [path.join(top, 'web', 'pack.mjs'), 'moteur', wasm,
                                 path.join(dir, 'site'), path.join(dir, 'single')]);
    server = await serve(path.join(dir, 'site'));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });

  for (const [name, url] of [
    ['from the site folder', () => server.url + 'moteur.html'],
    ['as the single file from disk', () => pathToFileURL(path.join(dir, 'single', 'moteur.html')).href],
  ]) {
    test(name, async () => {
      const page = await browser.newPage();
      try {
        await assert.rejects(openTest(page, url()), /failed to start/);
        assert.match(await page.locator('#pf-message').textContent(), /erreur interne/);
        assert.ok(await page.locator('#pf-message').isVisible());
      } finally {
        await page.close();
      }
    });
  }
});
