// Figures for the tests and the measurements, as window.pfStats.
import { memory } from './runtime.mjs';

export const stats = window.pfStats = {
  ticks: 0, // wake-ups at a deadline: each delivers one timer message
  presents: 0, // rectangles lists sent by the module
  frames: 0, // frames that drew some of them on the canvas
  drawn: 0, // pixels those frames drew
  state: 'loading', // then running, ended or failed
  replayMs: null, // how long the link given in the address took to replay
};
// The module's memory, in bytes.
Object.defineProperty(stats, 'moduleBytes', {
  get: function () { return memory ? memory.buffer.byteLength : 0; },
});
