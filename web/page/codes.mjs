// The numbers the page shares with the module, as the module states them:
// the kinds of the events it takes and the virtual-key codes
// (pf_input_codes, from the backend), and the link faults (pf_link_faults).
// Read once the module is instantiated; until then the page sends nothing.
import { ex, memory } from './runtime.mjs';

export const codes = { event: null, vk: null, link: null };

// The zero-ended UTF-8 text at ptr in the module's memory.
function text(ptr) {
  const bytes = new Uint8Array(memory.buffer, ptr);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

export function readCodes() {
  const input = JSON.parse(text(ex.pf_input_codes()));
  codes.event = input.event;
  codes.vk = input.vk;
  codes.link = JSON.parse(text(ex.pf_link_faults()));
}
