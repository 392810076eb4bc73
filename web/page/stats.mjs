// Figures for the tests and the measurements, as window.pfStats.
import { ex, memory } from './runtime.mjs';

export const stats = window.pfStats = {
  presents: 0, // frames the module asked for, having something new to show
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
// Of the pixels drawn, those that differed from what the canvas showed.
Object.defineProperty(stats, 'changed', {
  get: function () { return ex ? ex.pf_pixels_changed() : 0; },
});
Object.defineProperty(stats, 'ticks', {
  get: function () { return ex ? ex.pf_ticks() : 0; },
});
Object.defineProperty(stats, 'ticksPerSecond', {
  get: function () { return ex ? ex.pf_ticks_per_second() : 0; },
});
