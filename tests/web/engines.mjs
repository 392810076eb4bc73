// The three browser engines the pages are tested in, behind one small page
// API shaped like playwright's: Chromium through playwright-core (its own
// objects), Firefox through puppeteer-core over WebDriver BiDi, and WebKit
// (WebKitGTK's MiniBrowser under Xvfb) through plain WebDriver calls.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

const kTimeout = 30000;

// Records console errors and uncaught errors from the page's first script
// on, for WebKit, whose driver gives no console.
const kRecorder = `<script>(() => {
  const errors = window.__pfErrors = [];
  const keep = (e) => errors.push(String(e && (e.stack || e.message) || e));
  const error = console.error.bind(console);
  // An error logged keeps its stack (WebKit's names the module's functions).
  const text = (x) => (x && x.stack ? String(x) + '\\n' + x.stack : x);
  console.error = (...a) => { keep(a.map(text).join(' ')); error(...a); };
  addEventListener('error', (e) => keep(e.error || e.message));
  addEventListener('unhandledrejection', (e) => keep(e.reason));
})();</script>`;

function inject(html) {
  return html.replace(/<head[^>]*>/i, (h) => h + kRecorder);
}

// The parts of a page built on evaluate(), the same in every facade.
function pageOn(base) {
  const page = {
    ...base,
    async waitForFunction(fn, arg, options = {}) {
      const end = Date.now() + (options.timeout ?? kTimeout);
      for (;;) {
        // Only whether it holds comes back: the value may not be serialisable.
        if (await base.evaluate(([f, a]) => !!(0, eval)('(' + f + ')')(a), [String(fn), arg ?? null]))
          return true;
        if (Date.now() > end) throw new Error(`timed out waiting for ${String(fn).slice(0, 80)}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    waitForTimeout: (ms) => new Promise((r) => setTimeout(r, ms)),
    title: () => base.evaluate(() => document.title),
    locator(selector) {
      const on = (fn, arg) => base.evaluate(([s, a, f]) =>
        (0, eval)('(' + f + ')')(document.querySelector(s), a), [selector, arg, String(fn)]);
      return {
        textContent: () => on((e) => e.textContent),
        getAttribute: (name) => on((e, n) => e.getAttribute(n), name),
        isVisible: () => on((e) => {
          const r = e.getBoundingClientRect();
          return !e.hidden && getComputedStyle(e).visibility !== 'hidden' &&
                 r.width > 0 && r.height > 0;
        }),
        boundingBox: () => on((e) => {
          const r = e.getBoundingClientRect();
          return { x: r.x, y: r.y, width: r.width, height: r.height };
        }),
        async click() {
          const b = await on((e) => {
            const r = e.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
          });
          await page.mouse.click(b.x, b.y);
        },
      };
    },
  };
  return page;
}

// ---- Firefox ----

async function firefoxBrowser() {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.PF_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    // puppeteer's profile lets a page opened from disk read the files beside
    // it; a student's Firefox does not.
    extraPrefsFirefox: { 'security.fileuri.strict_origin_policy': true },
  });
  async function newPage(context, options = {}) {
    const p = await context.newPage();
    const errors = [];
    p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    p.on('pageerror', (e) => errors.push(String(e)));
    const viewport = { width: 1280, height: 720, ...options.viewport,
                       deviceScaleFactor: options.deviceScaleFactor || 1,
                       hasTouch: !!options.hasTouch };
    await p.setViewport(viewport);
    return pageOn({
      goto: (url) => p.goto(url),
      evaluate: (fn, arg) => p.evaluate(fn, arg),
      close: () => p.close(),
      errors: async () => errors.slice(),
      setViewportSize: (size) => p.setViewport({ ...viewport, ...size }),
      screenshot: () => p.screenshot(),
      mouse: { click: (x, y, o) => p.mouse.click(x, y, o) },
      touchscreen: {
        tap: (x, y) => p.touchscreen.tap(x, y),
        async hold(x, y, ms) {
          await p.touchscreen.touchStart(x, y);
          await new Promise((r) => setTimeout(r, ms));
          await p.touchscreen.touchEnd();
        },
      },
    });
  }
  return {
    newPage: async (options) => newPage(browser.defaultBrowserContext(), options),
    async newContext(options) {
      const context = await browser.createBrowserContext();
      return { newPage: () => newPage(context, options), close: () => context.close() };
    },
    close: () => browser.close(),
  };
}

// ---- WebKit ----

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    }).on('error', reject);
  });
}

async function waitFor(test, what) {
  const end = Date.now() + kTimeout;
  while (!(await test().catch(() => false))) {
    if (Date.now() > end) throw new Error(`${what} did not start`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// One WebDriver command to the driver on `port`, on a connection of its own:
// the driver may close a kept connection just as it is used again.
function webdriver(port, method, where, body) {
  const data = body === undefined ? undefined : Buffer.from(JSON.stringify(body));
  return new Promise((resolve, reject) => {
    const req = http.request({
      host: '127.0.0.1', port, method, path: where, agent: false,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': data.length } : {},
    }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        try {
          const v = JSON.parse(Buffer.concat(chunks).toString('utf8')).value;
          if (res.statusCode !== 200) reject(new Error(`WebDriver ${where}: ${v?.message || v?.error}`));
          else resolve(v);
        } catch (e) {
          reject(new Error(`WebDriver ${where}: ${e.message}`));
        }
      });
    });
    req.on('error', (e) => reject(new Error(`WebDriver ${where}: ${e.message}`)));
    req.end(data);
  });
}

// Serves the local http origin `origin` again, with the recorder put into
// its HTML pages.
async function recordingProxy(origin) {
  const server = http.createServer(async (req, res) => {
    try {
      const r = await fetch(origin + req.url);
      let body = Buffer.from(await r.arrayBuffer());
      const type = r.headers.get('content-type') || 'application/octet-stream';
      if (type.startsWith('text/html')) body = Buffer.from(inject(body.toString('utf8')));
      res.writeHead(r.status, { 'Content-Type': type, 'Content-Length': body.length }).end(body);
    } catch {
      res.writeHead(502).end();
    }
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// WebKitGTK 2.50's JavaScriptCore, when it compiles the module's functions on
// its helper threads while they run, now and then runs them on wrong values:
// wrong pixels, a trap, or a page that stops answering, about once in a
// thousand scenes. Compiled on the page's own thread instead (the same tiers,
// one at a time), the pictures come out right, so the browser tests run it
// that way; JSC_useConcurrentJIT=true in the environment brings the fault back.
const javaScriptCoreConcurrentJIT = process.env.JSC_useConcurrentJIT || 'false';

async function webkitBrowser() {
  const display = await new Promise((resolve, reject) => {
    // Xvfb writes the display it chose on the file descriptor given.
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x1600x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let out = '';
    x.stdio[3].on('data', (b) => {
      out += b;
      if (out.includes('\n')) resolve({ x, name: ':' + out.trim() });
    });
    x.on('exit', () => reject(new Error('Xvfb ended')));
  });
  const proxies = new Map(); // origin: its recording proxy
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'pf-webkit-'));
  const drivers = new Set();

  // A page with its own driver and MiniBrowser: one session a driver, and the
  // device pixel ratio is GDK_SCALE, one for the whole browser.
  async function newPage(options = {}) {
    const ratio = options.deviceScaleFactor || 1;
    if (!Number.isInteger(ratio)) throw new Error(`WebKit here has whole ratios only, not ${ratio}`);
    const port = await freePort();
    const driver = spawn(process.env.PF_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`],
                         { env: { ...process.env, DISPLAY: display.name, GDK_SCALE: String(ratio),
                                  JSC_useConcurrentJIT: javaScriptCoreConcurrentJIT },
                           stdio: 'ignore' });
    drivers.add(driver);
    const call = (method, where, body) => webdriver(port, method, where, body);
    await waitFor(() => call('GET', '/status'), 'WebKitWebDriver');
    const binary = process.env.PF_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
      browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] },
    } } });
    const s = `/session/${sessionId}`;
    await call('POST', `${s}/timeouts`, { script: 600000, pageLoad: kTimeout });
    let dir = null;

    async function evaluate(fn, arg) {
      const r = await call('POST', `${s}/execute/async`, {
        script: `const [f, a, done] = arguments;
          Promise.resolve().then(() => (0, eval)('(' + f + ')')(a))
            .then((v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e) }));`,
        args: [String(fn), arg === undefined ? null : arg],
      });
      if ('e' in r) throw new Error(r.e);
      return r.v;
    }
    // The window's size for a viewport of `size`: the driver sets the outer
    // size, the browser's own bar takes some of it, and the page sees a new
    // size a moment after the driver has answered.
    async function setViewportSize({ width, height }) {
      const sizes = () => evaluate(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
      let [w, h, ow, oh] = await sizes();
      for (let tries = 0; tries < 3 && (w !== width || h !== height); tries++) {
        const outer = { width: width + ow - w, height: height + oh - h };
        await call('POST', `${s}/window/rect`, outer);
        const end = Date.now() + 5000;
        do {
          await new Promise((r) => setTimeout(r, 50));
          [w, h, ow, oh] = await sizes();
        } while ((ow !== outer.width || oh !== outer.height) && Date.now() < end);
      }
      if (w !== width || h !== height)
        throw new Error(`WebKit's window gives ${w} x ${h} for ${width} x ${height}`);
      // The window's new size reaches the screen a moment after the page's.
      await new Promise((r) => setTimeout(r, 300));
    }
    await setViewportSize({ width: 1280, height: 720, ...options.viewport });

    async function pointer(x, y, actions) {
      await call('POST', `${s}/actions`, { actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) },
                  ...actions],
      }] });
      await call('DELETE', `${s}/actions`);
    }
    return pageOn({
      async goto(url) {
        // Through the recorder: http pages by the proxy, files as a copy of
        // their folder with the recorder in the page.
        if (url.startsWith('http:')) {
          const u = new URL(url);
          if (!/^http:\/\/127\.0\.0\.1:\d+$/.test(u.origin)) throw new Error(`not a local page: ${url}`);
          if (!proxies.has(u.origin)) proxies.set(u.origin, recordingProxy(u.origin));
          url = (await proxies.get(u.origin)).origin + u.pathname + u.search + u.hash;
        }
        else if (url.startsWith('file:')) {
          const file = fileURLToPath(url);
          dir ??= fs.mkdtempSync(path.join(temp, 'page-'));
          const copy = path.join(dir, path.basename(path.dirname(file)));
          fs.rmSync(copy, { recursive: true, force: true });
          fs.cpSync(path.dirname(file), copy, { recursive: true });
          const page = path.join(copy, path.basename(file));
          fs.writeFileSync(page, inject(fs.readFileSync(page, 'utf8')));
          url = pathToFileURL(page).href + new URL(url).search + new URL(url).hash;
        }
        await call('POST', `${s}/url`, { url });
      },
      evaluate,
      errors: () => evaluate(() => (window.__pfErrors || ['no error recorder in the page']).slice()),
      setViewportSize,
      screenshot: async () => Buffer.from(await call('GET', `${s}/screenshot`), 'base64'),
      mouse: {
        click: (x, y, o = {}) => {
          const button = { left: 0, middle: 1, right: 2 }[o.button || 'left'];
          return pointer(x, y, [{ type: 'pointerDown', button }, { type: 'pointerUp', button }]);
        },
      },
      async close() {
        await call('DELETE', s).catch(() => {});
        driver.kill();
        drivers.delete(driver);
      },
    });
  }
  return {
    newPage,
    async newContext(options) {
      const pages = [];
      return {
        newPage: async () => { const p = await newPage(options); pages.push(p); return p; },
        close: async () => { for (const p of pages) await p.close(); },
      };
    },
    async close() {
      for (const d of drivers) d.kill();
      for (const p of proxies.values()) (await p).server.close();
      display.x.kill();
      fs.rmSync(temp, { recursive: true, force: true });
    },
  };
}

// ---- Chromium: playwright's own objects, with what the others add ----

async function chromiumBrowser() {
  const browser = await chromium.launch({
    executablePath: process.env.PF_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
  });
  return browser;
}

// What each engine can show; a test of something an engine cannot show is
// skipped there, with the reason.
export const engines = {
  chromium: {
    name: 'chromium', launch: chromiumBrowser,
    touch: true, ratios: 'any', wholePointer: false, playwright: true,
  },
  firefox: {
    name: 'firefox', launch: firefoxBrowser,
    // Pointer input over WebDriver lands on whole CSS pixels.
    touch: true, ratios: 'any', wholePointer: true, playwright: false,
  },
  webkit: {
    name: 'webkit', launch: webkitBrowser,
    // WebKit's driver delivers touch actions as mouse events, and its
    // ratio is GDK_SCALE, a whole number; MiniBrowser's window is never
    // narrower than 447 CSS pixels.
    narrowest: 447, touch: false, ratios: 'whole', wholePointer: true, playwright: false,
  },
};
