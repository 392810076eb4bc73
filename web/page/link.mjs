// Links: the link in the address replayed before the program goes on, and
// the link button, which makes one of everything done so far.
import { codes } from './codes.mjs';
import { notify } from './notice.mjs';
import { giveToPlay, replayStarted, result } from './play.mjs';
import { ex } from './runtime.mjs';
import { kLinkCopied, kLinkShown, kLinkToCopy, linkFault, linkRefused } from './texts.mjs';

const share = document.getElementById('pf-share');
const shareText = share.querySelector('p');
const shareField = share.querySelector('input');

// The address's fragment, if any, replayed before the program goes on;
// nothing else of the address is read. A bad one is said, and the program
// starts from its first picture.
export function openLink() {
  const fragment = location.hash.slice(1);
  if (!fragment) return;
  const max = ex.pf_link_max_chars();
  const code = fragment.length > max ? codes.link.TooLong : giveToPlay(fragment, true);
  if (code !== 0) {
    notify(linkFault(code, code === codes.link.TooLong ? '' : result(), max,
                     ex.pf_link_max_seconds()));
    return;
  }
  replayStarted();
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
  const url = location.href.split('#')[0] + (fragment ? '#' + fragment : '');
  shareField.value = url;
  shareText.textContent = kLinkShown;
  share.hidden = false;
  shareField.focus();
  shareField.select();
  const copied = navigator.clipboard && navigator.clipboard.writeText
    ? navigator.clipboard.writeText(url) : Promise.reject(new Error('no clipboard'));
  copied.then(function () {
    shareText.textContent = kLinkCopied;
  }, function () {
    shareText.textContent = kLinkToCopy;
  });
});
