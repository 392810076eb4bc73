// The clip's button: the module records a GIF of what the window shows and
// hands its bytes over as they come; the page downloads it at the end.
import { download, fileName } from './download.mjs';
import { notify } from './notice.mjs';
import { ex, memory, utf8 } from './runtime.mjs';
import { clipLabel, clipLongest, kClipFailed } from './texts.mjs';

const clipButton = document.getElementById('pf-clip');

// The first piece is kept as it is, for the colour table written at the
// end; the others are handed to the browser as they come.
let clipHead = null, clipParts = [];
export function clipData(ptr, n) {
  const bytes = new Uint8Array(memory.buffer, ptr, n).slice();
  if (!clipHead) clipHead = bytes;
  else clipParts.push(bytes);
  if (clipParts.length >= 16) clipParts = [new Blob(clipParts)];
}
export function clipPatch(offset, ptr, n) {
  clipHead.set(new Uint8Array(memory.buffer, ptr, n), offset);
}
function showClipLabel(recording) {
  clipButton.textContent = clipLabel(recording);
  clipButton.setAttribute('aria-pressed', recording ? 'true' : 'false');
}
export function clipEnd(namePtr, nameLength, ok, longest) {
  const name = utf8(namePtr, nameLength) || fileName('gif');
  if (ok && clipHead) download(new Blob([clipHead].concat(clipParts), { type: 'image/gif' }), name);
  clipHead = null;
  clipParts = [];
  showClipLabel(false);
  if (!ok) notify(kClipFailed);
  else if (longest) notify(clipLongest(ex.pf_clip_max_seconds() / 60));
}

clipButton.addEventListener('click', function () {
  if (!ex) return;
  if (clipButton.getAttribute('aria-pressed') === 'true') {
    ex.pf_clip_stop();
    return;
  }
  clipHead = null;
  clipParts = [];
  if (ex.pf_clip_start()) showClipLabel(true);
});
