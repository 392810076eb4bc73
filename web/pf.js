// The page side of the browser backend (platform/src/backend_web.cpp): loads
// the program's module, gives it the canvas, the input, the clock and the
// few WASI calls its C library makes, and suspends it (asyncify) whenever it
// waits for the next message.
//
// The page provides #pf-stage, #pf-canvas, #pf-message, #pf-controls with
// the buttons #pf-pause, #pf-step, #pf-slow, #pf-help and #pf-fullscreen,
// and window.PF_MODULE: {url} for a module beside the page, or {base64} for
// one inlined in it, and {worker}, on the site's pages, for the service
// worker that keeps the site for use offline. With "?test" in the address
// the program runs on a virtual clock driven by window.pfTest (runner
// scenarios).
(function () {
  'use strict';

  const kLongPressMs = 500; // a touch held this long is a right click
  const kTouchSlop = 10; // CSS pixels a tap may move and stay a tap
  const kControlGap = 8; // CSS pixels between the fullscreen control and the picture
  const kEventButton = 0, kEventResize = 1, kEventExpose = 3, kEventKey = 4; // as backend_web.cpp reads them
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
    ticks: 0, // wake-ups at a deadline: each delivers one timer message
    presents: 0, // rectangles lists sent by the module
    frames: 0, // frames that drew some of them on the canvas
    drawn: 0, // pixels those frames drew
    state: 'loading', // then running, ended or failed
  };

  // The buttons that send the program keys, shown only while it runs.
  const programButtons = ['pf-pause', 'pf-step', 'pf-slow', 'pf-help'].map(function (id) {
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
  const events = []; // [kind, button, x, y, width, height]

  // The clock in microseconds. A timer that fired is at or past its
  // deadline, whatever the coarser performance.now() says: the program is
  // then never woken just before its deadline to wait again.
  let clockFloor = 0, clockLast = 0, virtualClock = 0;
  function now() {
    if (testMode) return virtualClock;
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
      if (testMode) player.idle();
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
  // the program has ended or failed.
  function push(event) {
    if (stats.state === 'ended' || stats.state === 'failed' || !ex) return;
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
    if (testMode) {
      const step = player.step();
      if (step === 'tick') {
        if (deadline > virtualClock) virtualClock = deadline;
        return;
      }
      if (step === 'acted') return;
      suspend(); // until more commands or an input event
      return;
    }
    const t = now();
    if (deadline >= 0 && deadline <= t) return;
    if (deadline >= 0) {
      // Whole milliseconds, rounded up: never woken before the deadline.
      timer = setTimeout(function () {
        timer = 0;
        tickCame(performance.now() - deadline / 1000);
        if (deadline > clockFloor) clockFloor = deadline;
        stats.ticks++;
        resume();
      }, Math.ceil((deadline - t) / 1000));
    }
    suspend();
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
    push([kEventExpose, 0, 0, 0, 0, 0]);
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
    push([kEventButton, button, at[0], at[1], 0, 0]);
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
    push([kEventKey, vk, shift ? 1 : 0, repeat ? 1 : 0, 0, 0]);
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
      next_event: function (out) {
        const e = events.shift();
        if (!e) return 0;
        new Int32Array(memory.buffer, out, 6).set(e);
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

  // ---- The test mode: runner scenarios on a virtual clock ----

  const player = {
    commands: [],
    next: 0,
    ticksLeft: 0,
    snapshots: {},
    waiting: [], // resolvers of run() promises
    // As the headless runner plays: 'tick' lets the clock run to the next
    // deadline, 'acted' has the loop look at its queues again, 'done' waits.
    step: function () {
      if (this.ticksLeft > 0) {
        this.ticksLeft--;
        return 'tick';
      }
      while (this.next < this.commands.length) {
        const c = this.commands[this.next++];
        switch (c[0]) {
          case 'paint':
            ex.pf_test_paint();
            return 'acted';
          case 'tick':
            if (c[1] === 0) continue;
            this.ticksLeft = c[1] - 1;
            return 'tick';
          case 'left':
          case 'right':
            events.push([kEventButton, c[0] === 'left' ? 0 : 1, c[1], c[2], 0, 0]);
            return 'acted';
          case 'key':
            events.push([kEventKey, c[1], c[2], 0, 0, 0]);
            return 'acted';
          case 'resize':
            events.push([kEventResize, 0, 0, 0, c[1], c[2]]);
            return 'acted';
          case 'snapshot':
            this.snapshots[c[1]] = surfaceRgb();
            continue;
        }
      }
      return 'done';
    },
    idle: function () {
      if (this.next < this.commands.length || this.ticksLeft > 0) return;
      const w = this.waiting;
      this.waiting = [];
      for (const resolve of w) resolve();
    },
  };

  const kSyntax = {
    paint: [0], tick: [1, 0, Number.MAX_SAFE_INTEGER], left: [2, -32768, 65535],
    right: [2, -32768, 65535], resize: [2, 0, 8192], snapshot: [1], key: [1],
  };
  // A key's name as the runner reads it: [virtual-key code, Shift], or null.
  function keyOfName(name) {
    let n = name.toLowerCase(), shift = 0;
    if (n.startsWith('shift+')) {
      shift = 1;
      n = n.slice(6);
    }
    const named = { space: kVkSpace, left: 0x25, up: 0x26, right: kVkRight, down: 0x28 };
    if (Object.hasOwn(named, n)) return [named[n], shift];
    if (/^[a-z0-9]$/.test(n)) return [n.toUpperCase().charCodeAt(0), shift];
    const f = /^f0*([1-9]|1[0-2])$/.exec(n);
    return f ? [kVkF1 + Number(f[1]) - 1, shift] : null;
  }
  function parseScenario(text) {
    const out = [];
    text.split('\n').forEach(function (line, i) {
      for (let piece of line.split(';')) {
        const hash = piece.indexOf('#');
        if (hash >= 0) piece = piece.slice(0, hash);
        const words = piece.trim().split(/\s+/).filter(Boolean);
        if (!words.length) continue;
        const s = kSyntax[words[0]];
        const bad = function (why) {
          throw new Error('scenario line ' + (i + 1) + ": '" + words.join(' ') + "': " + why);
        };
        if (!s) bad('unknown command');
        if (words.length - 1 !== s[0]) bad(words.length - 1 < s[0] ? 'missing argument' : 'extra argument');
        const c = [words[0]];
        if (words[0] === 'key') {
          const k = keyOfName(words[1]);
          if (!k) bad("unknown key '" + words[1] + "'");
          out.push(c.concat(k));
          continue;
        }
        for (let k = 1; k < words.length; k++) {
          if (words[0] === 'snapshot') {
            c.push(words[k]);
            continue;
          }
          const v = /^[-+]?\d+$/.test(words[k]) ? Number(words[k]) : NaN;
          if (!(v >= s[1] && v <= s[2])) bad("bad number '" + words[k] + "'");
          c.push(v);
        }
        out.push(c);
      }
    });
    return out;
  }

  function base64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  // The window's pixels as R, G, B bytes.
  function surfaceRgb() {
    const w = ex.pf_test_width(), h = ex.pf_test_height();
    const px = new Uint32Array(memory.buffer, ex.pf_test_pixels(), w * h);
    const out = new Uint8Array(w * h * 3);
    for (let i = 0; i < w * h; i++) {
      out[3 * i] = px[i] >> 16;
      out[3 * i + 1] = px[i] >> 8;
      out[3 * i + 2] = px[i];
    }
    return { width: w, height: h, rgb: base64(out) };
  }

  if (testMode) {
    let started;
    const ready = new Promise(function (resolve) { started = resolve; });
    player.waiting.push(function () { started(); });
    window.pfTest = {
      ready: ready,
      // Plays a scenario after what was played before; resolves when the
      // program waits with nothing left to play.
      run: function (text) {
        const commands = parseScenario(text);
        return ready.then(function () {
          return new Promise(function (resolve) {
            player.commands.push.apply(player.commands, commands);
            player.waiting.push(resolve);
            if (suspended) resume();
            else player.idle();
          });
        });
      },
      snapshot: function (name) { return player.snapshots[name]; },
      pixels: surfaceRgb,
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
      run();
    }).catch(function (e) {
      if (e && e.text) fail(e.text, e.error);
      else fail('L\u2019animation s\u2019est arrêtée sur une erreur interne. Rechargez la page pour la relancer.', e);
    });
  }

  start();
})();
