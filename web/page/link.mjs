// Links: the link in the address replayed before the program goes on, and
// the link button, which makes one of everything done so far.
import { codes } from './codes.mjs';
import { notify, openPanel } from './notice.mjs';
import { afterPlayed, giveToPlay, replayStarted, result } from './play.mjs';
import { ex } from './runtime.mjs';
import { kLinkCopied, kLinkPlayed, kLinkShown, kLinkToCopy, linkFault, linkRefused } from './texts.mjs';
import { sayAll } from './words.mjs';

const share = document.getElementById('pf-share');
const shareText = share.querySelector('p');
const shareField = share.querySelector('input');

// The address's fragment, if any, replayed before the program goes on;
// nothing else of the address is read. A bad one is said, and the program
// starts from its first picture.
//
// Once opened (or refused), the fragment leaves the address: reloading the
// page then starts from the first picture, as the page says it does. The
// link itself stays in the browser's history.
export function openLink() {
  const fragment = location.hash.slice(1);
  if (!fragment) return;
  const max = ex.pf_link_max_chars();
  const code = fragment.length > max ? codes.link.TooLong : giveToPlay(fragment, true);
  if (code !== 0) {
    dropFragment();
    notify(linkFault(code, code === codes.link.TooLong ? '' : result(), max,
                     ex.pf_link_max_seconds()));
    return;
  }
  replayStarted();
  afterPlayed().then(function () {
    dropFragment();
    sayAll(kLinkPlayed);
  }, function () {});
}

export function addressWithoutLink() {
  return location.href.split('#')[0];
}
function dropFragment() {
  history.replaceState(history.state, '', addressWithoutLink());
}

// Another link given to the same page (only the fragment changed, so the
// browser keeps the page): opened as a link is, from the start.
window.addEventListener('hashchange', function () { location.reload(); });

document.getElementById('pf-link').addEventListener('click', function () {
  if (!ex) return;
  const code = ex.pf_link();
  if (code !== 0) {
    notify(linkRefused(code, ex.pf_link_max_seconds()));
    return;
  }
  const fragment = result();
  const url = addressWithoutLink() + (fragment ? '#' + fragment : '');
  shareField.value = url;
  shareText.textContent = kLinkShown;
  openPanel(share, shareField);
  shareField.select();
  const copied = navigator.clipboard && navigator.clipboard.writeText
    ? navigator.clipboard.writeText(url) : Promise.reject(new Error('no clipboard'));
  copied.then(function () {
    shareText.textContent = kLinkCopied;
  }, function () {
    shareText.textContent = kLinkToCopy;
  });
});
