// The program's module once instantiated: its exports, its memory, and
// asyncify's run and resume. The program suspends (unwinds) whenever it
// waits for the next message and is resumed (rewound) when an input event,
// its deadline or a wake-up comes.
import { tickCame } from './display.mjs';
import { fail, showMessage } from './loading.mjs';
import { replaying, showProgress } from './play.mjs';
import { stats } from './stats.mjs';
import { ended, kInternalError } from './texts.mjs';
import { testMode } from './testmode.mjs';
import { programWaits } from './words.mjs';

export let ex = null; // its exports
export let memory = null;
let asyncStack = 0, asyncStackSize = 0;
export let suspended = false; // unwound, waiting to be resumed
let rewinding = false;
let timer = 0;

export function setInstance(instance) {
  ex = instance.exports;
  memory = ex.memory;
  asyncStack = ex.pf_async_stack();
  asyncStackSize = ex.pf_async_stack_size();
}

// The UTF-8 text of `length` bytes at ptr in the module's memory.
export function utf8(ptr, length) {
  return new TextDecoder().decode(new Uint8Array(memory.buffer, ptr, length));
}

// Resolved when the program first waits for the page.
let waitingFirst = true;
let started;
export const ready = new Promise(function (resolve) { started = resolve; });

// Calls the entry point, or resumes it after a wait.
export function run() {
  let code;
  try {
    code = ex.pf_main();
  } catch (e) {
    fail(kInternalError, e);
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
  showMessage(ended(code));
}

export function resume() {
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

// The page's clock in microseconds (the module keeps the virtual clock of
// the test mode and of links itself). A timer that fired is at or past its
// deadline, whatever the coarser performance.now() says: the program is
// then never woken just before its deadline to wait again.
let clockFloor = 0, clockLast = 0;
export function now() {
  let t = performance.now() * 1000;
  if (t < clockFloor) t = clockFloor;
  if (t < clockLast) t = clockLast;
  clockLast = t;
  return t;
}

const events = []; // [kind, button, x, y, width, height, key, shift, repeat]

// Queues an input event for the program and wakes it; none is kept once
// the program has ended or failed, nor while a link replays.
export function push(event) {
  if (stats.state === 'ended' || stats.state === 'failed' || !ex || replaying) return;
  events.push(event);
  resume();
}

// The next queued event into the module's out[0..8]; 0 when none.
export function nextEvent(out) {
  const e = events.shift();
  if (!e) return 0;
  new Int32Array(memory.buffer, out, 9).fill(0).set(e);
  return 1;
}

export function wait(deadline) {
  if (rewinding) {
    rewinding = false;
    ex.asyncify_stop_rewind();
    return;
  }
  if (events.length) return;
  programWaits();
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
export function yieldNow() {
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

// A tab shown again after being hidden: the program is woken at once, so
// that its late timer message (one, however long it was hidden) comes now.
document.addEventListener('visibilitychange', function () {
  if (!document.hidden && !testMode && suspended) resume();
});
