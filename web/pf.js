// The page side of the browser backend (platform/src/backend_web.cpp): loads
// the program's module, gives it the canvas, the input, the clock and the
// few WASI calls its C library makes, and suspends it (asyncify) whenever it
// waits for the next message.
//
// The page provides #pf-stage, #pf-canvas, #pf-message, #pf-controls with
// the buttons #pf-pause, #pf-step, #pf-slow, #pf-help, #pf-image, #pf-clip,
// #pf-link and #pf-fullscreen, then #pf-progress, #pf-notice and #pf-share,
// and window.PF_MODULE: {url} for a module beside the page, or {base64} for
// one inlined in it, the program's {name}, and {worker}, on the site's
// pages, for the service worker that keeps the site for use offline. With
// "?test" in the address the program runs on a virtual clock driven by
// window.pfTest (runner scenarios, which the module plays). A fragment
// ("#...") is a link: the module replays it before the program goes on.
(function () {
  'use strict';

  const kLongPressMs = 500; // a touch held this long is a right click
  const kTouchSlop = 10; // CSS pixels a tap may move and stay a tap
  const kControlGap = 8; // CSS pixels between the controls and the picture
  const kEventButton = 0, kEventKey = 1, kEventExpose = 4; // Event::Kind in backend.h
  // Virtual-key codes, as on Windows ('0'..'9' and 'A'..'Z' are their own).
  const kVkSpace = 0x20, kVkRight = 0x27, kVkF1 = 0x70, kVkL = 0x4C, kVkNumpad0 = 0x60;
  const kNamedKeys = { ' ': kVkSpace, Spacebar: kVkSpace, ArrowLeft: 0x25, ArrowUp: 0x26,
                       ArrowRight: kVkRight, ArrowDown: 0x28 };

  const stage = document.getElementById('pf-stage');
  const canvas = document.getElementById('pf-canvas');
  const message = document.getElementById('pf-message');
  const controls = document.getElementById('pf-controls');
  const fullscreen = document.getElementById('pf-fullscreen');
  const pauseButton = document.getElementById('pf-pause');
  const slowButton = document.getElementById('pf-slow');
  const testMode = /(^\?|&)test(&|$)/.test(location.search);

  // Figures for the tests and the measurements.
  const stats = window.pfStats = {
    presents: 0, // rectangles lists sent by the module
    frames: 0, // frames that drew some of them on the canvas
    drawn: 0, // pixels those frames drew
    state: 'loading', // then running, ended or failed
    replayMs: null, // how long the link given in the address took to replay
  };
  // The module's memory, in bytes; the timer messages it delivered, as it
  // counts them, and how many it delivers in a second.
  Object.defineProperty(stats, 'moduleBytes', {
    get: function () { return memory ? memory.buffer.byteLength : 0; },
  });
  Object.defineProperty(stats, 'ticks', {
    get: function () { return ex ? ex.pf_ticks() : 0; },
  });
  Object.defineProperty(stats, 'ticksPerSecond', {
    get: function () { return ex ? ex.pf_ticks_per_second() : 0; },
  });

  // The buttons that send the program keys, and the tools, shown only while
  // it runs.
  const programButtons = ['pf-pause', 'pf-step', 'pf-slow', 'pf-help', 'pf-image', 'pf-clip',
                          'pf-link'].map(function (id) {
    return document.getElementById(id);
  });
  function showProgramButtons(visible) {
    for (const b of programButtons) b.hidden = !visible;
  }

  function showMessage(text) {
    message.textContent = text;
    message.hidden = false;
    canvas.hidden = true;
    showProgramButtons(false);
  }

  function fail(text, error) {
    stats.state = 'failed';
    if (error) console.error(error);
    showMessage(text);
    // What waits for the program to play learns at once that it never will.
    const w = whenPlayed;
    whenPlayed = [];
    for (const p of w) p.reject(new Error(text + (error ? ' (' + error + ')' : '')));
  }

  // ---- The picture's size and place ----

  // The client area at the largest whole number of device pixels per pixel
  // that fits, placed on whole device pixels so that each pixel is a sharp
  // square; only where not even one device pixel per pixel fits, smoothly
  // reduced to fit. The controls, in the top right corner, have either the
  // strip above the picture or the strip beside it, whichever leaves the
  // picture larger (beside it on a phone held sideways).
  function pictureArea() {
    const r = stage.getBoundingClientRect();
    const b = controls.getBoundingClientRect();
    if (!b.width || !b.height) return [r.left, r.top, r.width, r.height];
    const above = onGrid(b.bottom + kControlGap - r.top), beside = onGrid(r.right - b.left + kControlGap);
    const a = [r.left, r.top + above, r.width, r.height - above];
    const s = [r.left, r.top, r.width - beside, r.height];
    return fit(s) > fit(a) ? s : a;
  }
  // At least `css` CSS pixels, whole, and whole device pixels too where a few
  // more allow it.
  function onGrid(css) {
    const dpr = window.devicePixelRatio || 1;
    const c = Math.ceil(css - 1e-6);
    for (let n = c; n < c + 8; n++)
      if (Math.abs(n * dpr - Math.round(n * dpr)) < 1e-6) return n;
    return c;
  }
  function fit(a) {
    const dpr = window.devicePixelRatio || 1;
    const f = Math.min(a[2] * dpr / canvas.width, a[3] * dpr / canvas.height);
    return f >= 1 ? Math.floor(f) : f;
  }
  // About half of `spare` device pixels, as whole CSS pixels that are also
  // whole device pixels where a few pixels off the centre allow it: browsers
  // do not all place a box on the device pixel grid from fractional CSS.
  function inset(spare, dpr) {
    const ideal = Math.max(0, Math.floor(spare / 2 / dpr));
    for (let c = ideal; c >= 0 && c > ideal - 8; c--)
      if (Math.abs(c * dpr - Math.round(c * dpr)) < 1e-6) return c;
    return ideal;
  }

  let laidOutRatio = 0;
  function layout() {
    if (!canvas.width || !canvas.height) return;
    const dpr = laidOutRatio = window.devicePixelRatio || 1;
    const [left, top, width, height] = pictureArea();
    const dw = Math.max(0, Math.floor(width * dpr)), dh = Math.max(0, Math.floor(height * dpr));
    const w = canvas.width, h = canvas.height;
    const k = Math.floor(Math.min(dw / w, dh / h));
    let pw, ph;
    if (k >= 1) {
      pw = w * k;
      ph = h * k;
    } else {
      const s = Math.min(dw / w, dh / h);
      pw = Math.max(1, Math.floor(w * s));
      ph = Math.max(1, Math.floor(h * s));
    }
    canvas.classList.toggle('pf-reduced', k < 1);
    canvas.style.left = left + inset(dw - pw, dpr) + 'px';
    canvas.style.top = top + inset(dh - ph, dpr) + 'px';
    // Laid out at its own size in whole CSS pixels, then scaled: a
    // transform maps it onto exactly pw x ph device pixels, where a
    // fractional CSS size would be rounded by the layout first.
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    const sx = pw / w / dpr, sy = ph / h / dpr;
    canvas.style.transform = sx === 1 && sy === 1 ? 'none' : 'scale(' + sx + ', ' + sy + ')';
    canvas.dataset.scale = k >= 1 ? String(k) : (pw / w).toFixed(3);
  }

  let dprQuery = null;
  function watchPixelRatio() {
    if (dprQuery) dprQuery.removeEventListener('change', onPixelRatio);
    dprQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    dprQuery.addEventListener('change', onPixelRatio);
  }
  function onPixelRatio() {
    watchPixelRatio();
    layout();
  }
  window.addEventListener('resize', layout);
  watchPixelRatio();
  // The stage's size in device pixels changes with the ratio too, also where
  // the media query above is not told (emulated ratios).
  if (window.ResizeObserver) {
    const observer = new ResizeObserver(layout);
    try {
      observer.observe(stage, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(stage);
    }
  }

  // ---- Fullscreen ----

  const root = document.documentElement;
  const canFullscreen = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  function inFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function fullscreenLabel() {
    fullscreen.textContent = inFullscreen() ? 'Quitter le plein écran' : 'Plein écran';
  }
  if (canFullscreen) {
    fullscreen.hidden = false;
    fullscreenLabel();
    fullscreen.addEventListener('click', function () {
      if (inFullscreen()) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        const request = root.requestFullscreen || root.webkitRequestFullscreen;
        const p = request.call(root, { navigationUI: 'hide' });
        if (p && p.catch) p.catch(function () {});
      }
    });
    for (const name of ['fullscreenchange', 'webkitfullscreenchange'])
      document.addEventListener(name, function () {
        fullscreenLabel();
        layout();
      });
  }

  // ---- The module ----

  let ex = null; // its exports
  let memory = null;
  let asyncStack = 0, asyncStackSize = 0;
  let suspended = false; // unwound, waiting to be resumed
  let rewinding = false;
  let timer = 0;
  const events = []; // [kind, button, x, y, width, height, key, shift, repeat]

  // The page's clock in microseconds (the module keeps the virtual clock of
  // the test mode and of links itself). A timer that fired is at or past its
  // deadline, whatever the coarser performance.now() says: the program is
  // then never woken just before its deadline to wait again.
  let clockFloor = 0, clockLast = 0;
  function now() {
    let t = performance.now() * 1000;
    if (t < clockFloor) t = clockFloor;
    if (t < clockLast) t = clockLast;
    clockLast = t;
    return t;
  }

  function utf8(ptr, length) {
    return new TextDecoder().decode(new Uint8Array(memory.buffer, ptr, length));
  }

  // Calls the entry point, or resumes it after a wait.
  function run() {
    let code;
    try {
      code = ex.pf_main();
    } catch (e) {
      fail('L\u2019animation s\u2019est arrêtée sur une erreur interne. Rechargez la page pour la relancer.', e);
      return;
    }
    if (ex.asyncify_get_state() === 1) {
      ex.asyncify_stop_unwind();
      suspended = true;
      if (waitingFirst && !yielding) {
        waitingFirst = false;
        started();
      }
      return;
    }
    stats.state = 'ended';
    showMessage(code === 0 ? 'L\u2019animation est terminée.'
                           : 'L\u2019animation s\u2019est terminée sur une erreur (code ' + code + ').');
  }

  function resume() {
    if (!suspended) return;
    suspended = false;
    if (timer) {
      clearTimeout(timer);
      timer = 0;
    }
    rewinding = true;
    ex.asyncify_start_rewind(asyncStack);
    run();
  }

  function suspend() {
    const header = new Int32Array(memory.buffer, asyncStack, 2);
    header[0] = asyncStack + 8;
    header[1] = asyncStack + asyncStackSize;
    ex.asyncify_start_unwind(asyncStack);
  }

  // Queues an input event for the program and wakes it; none is kept once
  // the program has ended or failed, nor while a link replays.
  function push(event) {
    if (stats.state === 'ended' || stats.state === 'failed' || !ex || replaying) return;
    events.push(event);
    resume();
  }

  function wait(deadline) {
    if (rewinding) {
      rewinding = false;
      ex.asyncify_stop_rewind();
      return;
    }
    if (events.length) return;
    yielding = false;
    const t = now();
    if (deadline >= 0 && deadline <= t) return;
    if (deadline >= 0) {
      // Whole milliseconds, rounded up: never woken before the deadline.
      timer = setTimeout(function () {
        timer = 0;
        tickCame(performance.now() - deadline / 1000);
        if (deadline > clockFloor) clockFloor = deadline;
        resume();
      }, Math.ceil((deadline - t) / 1000));
    }
    suspend();
  }

  // While the module plays a scenario it gives the page a moment now and
  // then: it is resumed once the page has drawn and taken its input.
  let yielding = false;
  const afterYield = new MessageChannel();
  afterYield.port1.onmessage = resume;
  function yieldNow() {
    if (rewinding) {
      rewinding = false;
      ex.asyncify_stop_rewind();
      return;
    }
    yielding = true;
    showProgress();
    suspend();
    afterYield.port2.postMessage(0);
  }

  // ---- Presenting ----

  const ctx = canvas.getContext('2d', { alpha: false });
  let image = null; // an ImageData over the module's copy of the picture
  let frameAsked = false;

  // The module has something to show: it is drawn at the next frame, when
  // the module converts what changed and hands it to draw().
  function present() {
    stats.presents++;
    askFrame();
  }

  function draw(ptr, width, height, rectsPtr, n) {
    // The module's memory may have grown since: view it again.
    if (!image || image.data.buffer !== memory.buffer || image.data.byteOffset !== ptr ||
        image.width !== width || image.height !== height)
      image = new ImageData(new Uint8ClampedArray(memory.buffer, ptr, width * height * 4),
                            width, height);
    const r = new Int32Array(memory.buffer, rectsPtr, 4 * n);
    for (let i = 0; i < 4 * n; i += 4) {
      ctx.putImageData(image, 0, 0, r[i], r[i + 1], r[i + 2] - r[i], r[i + 3] - r[i + 1]);
      stats.drawn += (r[i + 2] - r[i]) * (r[i + 3] - r[i + 1]);
    }
    stats.frames++;
  }

  // Frames give way to ticks: when a tick comes a whole period late, the
  // browser's work of showing frames is taking the time, and frames are
  // spaced out (up to kMaxFrameGapMs apart); ticks on time bring them back.
  const kLateMs = 16, kMaxFrameGapMs = 250;
  let frameGap = 0, lastFrame = -Infinity, frameTimer = 0;
  function tickCame(lateMs) {
    if (lateMs > kLateMs) frameGap = Math.min(kMaxFrameGapMs, Math.max(2 * frameGap, 20));
    else frameGap = Math.max(0, frameGap - 1);
  }
  function askFrame() {
    if (frameAsked || frameTimer) return;
    const wait = lastFrame + frameGap - performance.now();
    if (wait > 0) {
      frameTimer = setTimeout(function () {
        frameTimer = 0;
        askFrame();
      }, Math.ceil(wait));
      return;
    }
    frameAsked = true;
    requestAnimationFrame(drawFrame);
  }

  function flush() {
    if (ex) ex.pf_frame();
  }

  function drawFrame() {
    frameAsked = false;
    lastFrame = performance.now();
    // Not every change of ratio comes with an event (emulated ones, some
    // browsers): each frame drawn checks it.
    if ((window.devicePixelRatio || 1) !== laidOutRatio) layout();
    flush();
  }

  // A canvas whose pixels the browser dropped (memory pressure) gets all of
  // them again.
  canvas.addEventListener('contextrestored', function () {
    push([kEventExpose]);
  });

  // A tab shown again after being hidden: the program is woken at once, so
  // that its late timer message (one, however long it was hidden) comes now.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && !testMode && suspended) resume();
  });

  // ---- Input ----

  // A point of the page as client coordinates, through the picture's scale.
  function toClient(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * canvas.width / r.width);
    const y = Math.floor((e.clientY - r.top) * canvas.height / r.height);
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }

  function click(button, at) {
    push([kEventButton, button, at[0], at[1]]);
  }

  // Mouse buttons act when pressed, as on the desktop; a button pressed
  // while another is held comes as a pointermove.
  function mouseButton(e) {
    const bit = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
    if (!bit || !(e.buttons & bit)) return;
    click(e.button === 0 ? 0 : 1, toClient(e));
  }

  // A touch (or a pen's tip) is a left click when lifted, a right click when
  // held kLongPressMs; moved away or joined by another finger, nothing.
  let touch = null;
  function endTouch() {
    if (touch && touch.timer) clearTimeout(touch.timer);
    touch = null;
  }

  canvas.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    // The picture clicked takes the keys, away from a button focused before.
    canvas.focus({ preventScroll: true });
    if (e.pointerType === 'mouse' || e.button === 2) {
      mouseButton(e);
      return;
    }
    if (touch) {
      endTouch();
      touch = { cancelled: true, id: e.pointerId };
      return;
    }
    const t = touch = { id: e.pointerId, x: e.clientX, y: e.clientY, at: toClient(e), timer: 0 };
    t.timer = setTimeout(function () {
      t.timer = 0;
      if (touch !== t) return;
      touch = { cancelled: true, id: t.id }; // the lift that follows does nothing
      click(1, t.at);
    }, kLongPressMs);
    if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (e.pointerType === 'mouse') {
      if (e.button >= 0) mouseButton(e);
      return;
    }
    if (touch && !touch.cancelled && touch.id === e.pointerId &&
        Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > kTouchSlop) {
      endTouch();
      touch = { cancelled: true, id: e.pointerId };
    }
  });
  canvas.addEventListener('pointerup', function (e) {
    if (!touch || touch.id !== e.pointerId) {
      if (touch && touch.cancelled) touch = null;
      return;
    }
    const t = touch;
    endTouch();
    if (!t.cancelled) click(0, t.at);
  });
  canvas.addEventListener('pointercancel', endTouch);
  canvas.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });

  // ---- Keys ----

  // A key as its virtual-key code, 0 for none: letters by what the key
  // prints in the layout (KeyboardEvent.key), digits by their place
  // (KeyboardEvent.code), since the top row of some layouts gives symbols
  // unshifted; the keypad's digits only as digits (NumLock on). Of the
  // function keys only F1, the help: the others reload the page, fill the
  // screen or open the browser's tools.
  function virtualKey(e) {
    let m = /^Digit(\d)$/.exec(e.code);
    if (m) return 0x30 + Number(m[1]);
    m = /^Numpad(\d)$/.exec(e.code);
    if (m && /^\d$/.test(e.key)) return kVkNumpad0 + Number(m[1]);
    if (/^[a-z]$/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    if (e.key === 'F1') return kVkF1;
    return kNamedKeys[e.key] || 0;
  }

  function key(vk, shift, repeat) {
    push([kEventKey, 0, 0, 0, 0, 0, vk, shift ? 1 : 0, repeat ? 1 : 0]);
  }

  // The page's keys go to the program, and the browser does not act on
  // them too: Space and the arrows would scroll, F1 open its help. Keys
  // with Ctrl, Alt or the command key stay the browser's; a focused button
  // keeps Space, which clicks it: it then acts once, as a button.
  document.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
    const vk = virtualKey(e);
    if (!vk) return;
    if (vk === kVkSpace && e.target instanceof Element && e.target.closest('button')) return;
    if (vk === kVkSpace || vk === kVkF1 || (vk >= 0x25 && vk <= 0x28)) e.preventDefault();
    key(vk, e.shiftKey, e.repeat);
  });

  // The buttons beside the picture send the keys they stand for.
  [kVkSpace, kVkRight, kVkL, kVkF1].forEach(function (vk, i) {
    programButtons[i].addEventListener('click', function () {
      key(vk, false, false);
    });
  });

  // The window's title is the page's, and says the pace: " (pause)",
  // " (lent)" or " (pause, lent)" after the program's name. The buttons'
  // labels follow it.
  function setTitle(title) {
    document.title = title;
    canvas.setAttribute('aria-label', title);
    const m = / \(([^()]*)\)$/.exec(title);
    const pace = m ? m[1].split(', ') : [];
    pauseButton.textContent = pace.includes('pause') ? 'Reprendre' : 'Pause';
    pauseButton.title = (pace.includes('pause') ? 'Reprendre' : 'Pause') + ' (Espace)';
    slowButton.textContent = pace.includes('lent') ? 'Vitesse normale' : 'Ralenti';
    slowButton.title = (pace.includes('lent') ? 'Vitesse normale' : 'Ralenti, quatre fois moins vite') +
                       ' (L)';
    layout();
  }

  // ---- Imports ----

  const imports = {
    pf: {
      now: now,
      wait: wait,
      yield: yieldNow,
      next_event: function (out) {
        const e = events.shift();
        if (!e) return 0;
        new Int32Array(memory.buffer, out, 9).fill(0).set(e);
        return 1;
      },
      open: function (title, length, width, height) {
        canvas.width = width;
        canvas.height = height;
        image = null;
        setTitle(utf8(title, length));
        return 1;
      },
      set_title: function (title, length) {
        setTitle(utf8(title, length));
      },
      show: function (visible) {
        canvas.hidden = !visible;
        showProgramButtons(visible);
        if (visible) {
          message.hidden = true;
          stats.state = 'running';
          layout();
          keepOffline();
        }
      },
      close: function () {
        canvas.hidden = true;
        showProgramButtons(false);
      },
      present: present,
      draw: draw,
      message_box: function (caption, cl, text, tl) {
        window.alert(utf8(caption, cl) + '\n\n' + utf8(text, tl));
      },
      played: played,
      snapshot: function (name, length, ptr, width, height) {
        snapshots[utf8(name, length)] = rgbOf(ptr, width, height);
      },
      clip_data: clipData,
      clip_patch: clipPatch,
      clip_end: clipEnd,
    },
    wasi_snapshot_preview1: wasi(),
  };

  // The WASI calls of the C library: standard output and error to the
  // console, the clocks, no files, no environment.
  function wasi() {
    const kBadf = 8;
    const lines = { 1: '', 2: '' };
    return {
      fd_write: function (fd, iovs, count, written) {
        const v = new Uint32Array(memory.buffer, iovs, 2 * count);
        let total = 0, text = '';
        for (let i = 0; i < count; i++) {
          text += new TextDecoder().decode(new Uint8Array(memory.buffer, v[2 * i], v[2 * i + 1]));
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
  }

  // ---- Scenarios: the test mode's and links ----

  const snapshots = {};
  let waitingFirst = true; // until the program first waits for the page
  let started;
  const ready = new Promise(function (resolve) { started = resolve; });
  let whenPlayed = []; // {resolve, reject} of what waits for the module to play
  let replaying = false; // a link is being replayed
  let replayStart = 0;

  // Writes TEXT into the module and has it played: as a runner scenario, or
  // as a link's fragment. Returns the module's answer: 0, or its fault.
  function giveToPlay(text, link) {
    const bytes = new TextEncoder().encode(text);
    new Uint8Array(memory.buffer, ex.pf_buffer(bytes.length), bytes.length).set(bytes);
    return ex.pf_play(bytes.length, link ? 1 : 0);
  }
  function result() {
    return utf8(ex.pf_result(), ex.pf_result_length());
  }

  function played() {
    if (replaying) {
      replaying = false;
      stats.replayMs = performance.now() - replayStart;
      progress.hidden = true;
      toolsEnabled(true);
    }
    const w = whenPlayed;
    whenPlayed = [];
    for (const p of w) p.resolve();
  }

  function showProgress() {
    if (!replaying || performance.now() - replayStart < 500) return;
    progress.hidden = false;
    const done = Math.floor(ex.pf_progress() * 100);
    progressBar.value = done;
    progressText.textContent = 'Ouverture du lien\u2026 ' + done + '\u00a0%';
  }

  function base64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  // Pixels of the module (0x00RRGGBB) as R, G, B bytes.
  function rgbOf(ptr, w, h) {
    const px = new Uint32Array(memory.buffer, ptr, w * h);
    const out = new Uint8Array(w * h * 3);
    for (let i = 0; i < w * h; i++) {
      out[3 * i] = px[i] >> 16;
      out[3 * i + 1] = px[i] >> 8;
      out[3 * i + 2] = px[i];
    }
    return { width: w, height: h, rgb: out };
  }
  function windowRgb() {
    return rgbOf(ex.pf_pixels(), ex.pf_width(), ex.pf_height());
  }
  function forTest(p) {
    return p && { width: p.width, height: p.height, rgb: base64(p.rgb) };
  }

  if (testMode) {
    window.pfTest = {
      ready: ready,
      // Plays a scenario after what was played before; resolves when the
      // program waits with nothing left to play.
      run: function (text) {
        return ready.then(function () {
          return new Promise(function (resolve, reject) {
            if (giveToPlay(text, false) !== 0) {
              reject(new Error(result()));
              return;
            }
            whenPlayed.push({ resolve: resolve, reject: reject });
            resume();
          });
        });
      },
      snapshot: function (name) { return forTest(snapshots[name]); },
      // What the page downloaded so far, as {name, base64}; forgotten once
      // read.
      downloads: function () {
        const taken = downloads.splice(0);
        return Promise.all(taken.map(function (d) {
          return d.blob.arrayBuffer().then(function (b) {
            return { name: d.name, base64: base64(new Uint8Array(b)) };
          });
        }));
      },
      pixels: function () { return forTest(windowRgb()); },
      // What the canvas holds, once every present is drawn on it.
      canvas: function () {
        flush();
        const d = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
        const out = new Uint8Array(canvas.width * canvas.height * 3);
        for (let i = 0, j = 0; i < d.length; i += 4, j += 3) {
          out[j] = d[i];
          out[j + 1] = d[i + 1];
          out[j + 2] = d[i + 2];
        }
        return { width: canvas.width, height: canvas.height, rgb: base64(out) };
      },
    };
  }

  // The link's faults, as the module numbers them (scenario::LinkFault).
  const kLinkTooLong = 1, kLinkBadCharacter = 2, kLinkBadCommand = 3, kLinkNotInLink = 4,
    kLinkTooManyTicks = 5;
  function quoted(text) {
    return '\u00ab\u00a0' + (text.length > 40 ? text.slice(0, 40) + '\u2026' : text) + '\u00a0\u00bb';
  }
  function linkHours() {
    return ex.pf_link_max_seconds() / 3600 + '\u00a0heures';
  }
  function linkFault(code, what) {
    const start = ' L\u2019animation démarre depuis le début.';
    switch (code) {
      case kLinkTooLong:
        return 'Ce lien est trop long pour être ouvert (plus de ' +
               ex.pf_link_max_chars().toLocaleString('fr-FR') + ' caractères).' + start;
      case kLinkBadCharacter:
        return 'Ce lien est abîmé\u00a0: il contient des caractères qu\u2019un lien de ' +
               'l\u2019animation n\u2019a jamais.' + start;
      case kLinkBadCommand:
        return 'Ce lien est incomplet ou abîmé\u00a0: ' + quoted(what) + ' n\u2019y est pas ' +
               'compris.' + start;
      case kLinkNotInLink:
        return 'Ce lien demande ' + quoted(what) + ', ce qu\u2019un lien ne peut pas faire.' + start;
      case kLinkTooManyTicks:
        return 'Ce lien dure plus de ' + linkHours() + ' d\u2019animation, plus qu\u2019un lien ' +
               'ne rejoue.' + start;
    }
    return 'Ce lien ne peut pas être ouvert.' + start;
  }

  // The address's fragment, if any, replayed before the program goes on;
  // nothing else of the address is read. A bad one is said, and the program
  // starts from its first picture.
  function openLink() {
    const fragment = location.hash.slice(1);
    if (!fragment) return;
    const code = fragment.length > ex.pf_link_max_chars() ? kLinkTooLong : giveToPlay(fragment, true);
    if (code !== 0) {
      notify(linkFault(code, code === kLinkTooLong ? '' : result()));
      return;
    }
    replaying = true;
    replayStart = performance.now();
    toolsEnabled(false);
  }

  // Another link given to the same page (only the fragment changed, so the
  // browser keeps the page): opened as a link is, from the start.
  window.addEventListener('hashchange', function () { location.reload(); });

  // ---- The tools: a picture, a clip, a link ----

  const imageButton = document.getElementById('pf-image');
  const clipButton = document.getElementById('pf-clip');
  const linkButton = document.getElementById('pf-link');
  const progress = document.getElementById('pf-progress');
  const progressBar = progress.querySelector('progress');
  const progressText = progress.querySelector('span');
  const notice = document.getElementById('pf-notice');
  const share = document.getElementById('pf-share');
  const shareText = share.querySelector('p');
  const shareField = share.querySelector('input');

  // While a link replays, no button acts: nothing the page does would be
  // taken meanwhile.
  function toolsEnabled(on) {
    for (const b of programButtons) b.disabled = !on;
  }

  // A short French message over the picture, until closed or replaced.
  function notify(text) {
    notice.querySelector('p').textContent = text;
    notice.hidden = false;
  }
  for (const panel of [notice, share]) {
    panel.querySelector('button').addEventListener('click', function () { panel.hidden = true; });
    panel.addEventListener('keydown', function (e) {
      if (e.key === 'Escape') panel.hidden = true;
    });
  }

  // "moteur_2026-12-25_14-05-09.png": the program, the date and the time.
  function fileName(extension) {
    const d = new Date();
    const two = function (n) { return String(n).padStart(2, '0'); };
    const program = (window.PF_MODULE && window.PF_MODULE.name) || 'animation';
    return program + '_' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) +
           '_' + two(d.getHours()) + '-' + two(d.getMinutes()) + '-' + two(d.getSeconds()) +
           '.' + extension;
  }

  const downloads = []; // what was downloaded, for the test mode
  function download(blob, name) {
    if (testMode) downloads.push({ name: name, blob: blob });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.hidden = true;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  }

  // PNG: RGB rows behind filter 0, compressed where the browser has a
  // deflate stream, else kept in stored blocks; the pixels are the
  // module's, not the canvas's, which a browser may alter when read back.
  const crcTable = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c >>> 0;
  }
  function crc32(bytes, crc) {
    let c = crc ^ 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  function pngChunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const v = new DataView(out.buffer);
    v.setUint32(0, data.length);
    for (let i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    v.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length), 0));
    return out;
  }
  function storedZlib(raw) {
    const blocks = Math.max(1, Math.ceil(raw.length / 65535));
    const out = new Uint8Array(2 + raw.length + 5 * blocks + 4);
    out[0] = 0x78;
    out[1] = 0x01;
    let at = 2, a = 1, b = 0;
    for (let i = 0; i < blocks; i++) {
      const part = raw.subarray(i * 65535, Math.min(raw.length, (i + 1) * 65535));
      out[at] = i === blocks - 1 ? 1 : 0;
      out[at + 1] = part.length & 255;
      out[at + 2] = part.length >> 8;
      out[at + 3] = ~part.length & 255;
      out[at + 4] = (~part.length >> 8) & 255;
      out.set(part, at + 5);
      at += 5 + part.length;
    }
    for (let i = 0; i < raw.length; i++) {
      a = (a + raw[i]) % 65521;
      b = (b + a) % 65521;
    }
    new DataView(out.buffer).setUint32(at, ((b << 16) | a) >>> 0);
    return out;
  }
  function zlib(raw) {
    if (typeof CompressionStream !== 'function') return Promise.resolve(storedZlib(raw));
    const stream = new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); },
                                                   function () { return storedZlib(raw); });
  }
  function png(picture) {
    const w = picture.width, h = picture.height;
    const raw = new Uint8Array((w * 3 + 1) * h);
    for (let y = 0; y < h; y++)
      raw.set(picture.rgb.subarray(y * w * 3, (y + 1) * w * 3), y * (w * 3 + 1) + 1);
    const header = new Uint8Array(13);
    const v = new DataView(header.buffer);
    v.setUint32(0, w);
    v.setUint32(4, h);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    return zlib(raw).then(function (data) {
      return new Blob([new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), pngChunk('IHDR', header),
                       pngChunk('IDAT', data), pngChunk('IEND', new Uint8Array(0))],
                      { type: 'image/png' });
    });
  }

  imageButton.addEventListener('click', function () {
    if (!ex || !ex.pf_width()) return;
    const name = fileName('png');
    png(windowRgb()).then(function (blob) { download(blob, name); });
  });

  // A clip's bytes as the module gives them: the first piece kept as it is,
  // for the colour table written at the end, the others handed to the
  // browser as they come.
  let clipHead = null, clipParts = [];
  function clipData(ptr, n) {
    const bytes = new Uint8Array(memory.buffer, ptr, n).slice();
    if (!clipHead) clipHead = bytes;
    else clipParts.push(bytes);
    if (clipParts.length >= 16) clipParts = [new Blob(clipParts)];
  }
  function clipPatch(offset, ptr, n) {
    clipHead.set(new Uint8Array(memory.buffer, ptr, n), offset);
  }
  function clipLabel(recording) {
    clipButton.textContent = recording ? 'Arrêter le clip' : 'Clip';
    clipButton.setAttribute('aria-pressed', recording ? 'true' : 'false');
  }
  function clipEnd(namePtr, nameLength, ok, longest) {
    const name = utf8(namePtr, nameLength) || fileName('gif');
    if (ok && clipHead) download(new Blob([clipHead].concat(clipParts), { type: 'image/gif' }), name);
    clipHead = null;
    clipParts = [];
    clipLabel(false);
    if (!ok)
      notify('Le clip n\u2019a pas pu être enregistré.');
    else if (longest)
      notify('Le clip s\u2019est arrêté de lui-même après ' + ex.pf_clip_max_seconds() / 60 +
             '\u00a0minutes, sa longueur maximale, et il a été téléchargé.');
  }
  clipButton.addEventListener('click', function () {
    if (!ex) return;
    if (clipButton.getAttribute('aria-pressed') === 'true') {
      ex.pf_clip_stop();
      return;
    }
    clipHead = null;
    clipParts = [];
    if (ex.pf_clip_start()) clipLabel(true);
  });

  linkButton.addEventListener('click', function () {
    if (!ex) return;
    const code = ex.pf_link();
    if (code !== 0) {
      notify(code === kLinkTooManyTicks
        ? 'Cette page tourne depuis plus de ' + linkHours() + '\u00a0: un lien ne rejoue pas ' +
          'autant d\u2019animation. Rechargez la page pour repartir du début.'
        : 'Il s\u2019est passé trop de choses sur cette page pour qu\u2019un lien les ' +
          'contienne. Rechargez la page pour repartir du début.');
      return;
    }
    const fragment = result();
    const url = location.href.split('#')[0] + (fragment ? '#' + fragment : '');
    shareField.value = url;
    shareText.textContent = 'Ce lien rouvre l\u2019animation dans l\u2019état où elle est\u00a0:';
    share.hidden = false;
    shareField.focus();
    shareField.select();
    const copied = navigator.clipboard && navigator.clipboard.writeText
      ? navigator.clipboard.writeText(url) : Promise.reject(new Error('no clipboard'));
    copied.then(function () {
      shareText.textContent = 'Lien copié dans le presse-papiers. Il rouvre l\u2019animation ' +
                              'dans l\u2019état où elle est\u00a0:';
    }, function () {
      shareText.textContent = 'Copiez ce lien (Ctrl+C, ou appui long puis Copier)\u00a0; il ' +
                              'rouvre l\u2019animation dans l\u2019état où elle est\u00a0:';
    });
  });

  // ---- Start ----

  // The site's files kept for use offline, once the program shows its window
  // and the page has loaded, so that the worker's fetches do not delay the
  // start: a failure (a browser that refuses service workers) changes
  // nothing else. Not in test mode, whose pages stay as they are served, nor
  // from disk, where there are none.
  let offlineAsked = false;
  function keepOffline() {
    const worker = (window.PF_MODULE || {}).worker;
    if (offlineAsked || !worker || testMode || !('serviceWorker' in navigator) ||
        !/^https?:$/.test(location.protocol)) return;
    offlineAsked = true;
    const register = function () {
      navigator.serviceWorker.register(worker).catch(function () {});
    };
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  }

  function bytesOf(source) {
    if (source.base64) {
      const s = atob(source.base64);
      const b = new Uint8Array(s.length);
      for (let i = 0; i < s.length; i++) b[i] = s.charCodeAt(i);
      return Promise.resolve(b);
    }
    return fetch(source.url).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
  }

  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail('Ce navigateur ne peut pas faire fonctionner l\u2019animation : il ne prend pas en ' +
           'charge WebAssembly. Ouvrez la page dans un navigateur à jour.');
      return;
    }
    const source = window.PF_MODULE || {};
    bytesOf(source).catch(function (e) {
      const local = location.protocol === 'file:' && !source.base64;
      throw { text: local
        ? 'Cette page ne peut pas charger l\u2019animation depuis le disque. Ouvrez plutôt ' +
          'la version en un seul fichier, ou la page publiée sur un serveur.'
        : 'L\u2019animation n\u2019a pas pu être chargée. Vérifiez la connexion puis rechargez la page.',
        error: e };
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports).catch(function (e) {
        throw { text: 'L\u2019animation n\u2019a pas pu démarrer : ce navigateur refuse son ' +
                      'programme. Ouvrez la page dans un navigateur à jour.', error: e };
      });
    }).then(function (result) {
      ex = result.instance.exports;
      memory = ex.memory;
      asyncStack = ex.pf_async_stack();
      asyncStackSize = ex.pf_async_stack_size();
      ex._initialize();
      if (testMode) ex.pf_set_test_mode();
      openLink();
      run();
    }).catch(function (e) {
      if (e && e.text) fail(e.text, e.error);
      else fail('L\u2019animation s\u2019est arrêtée sur une erreur interne. Rechargez la page pour la relancer.', e);
    });
  }

  start();
})();
