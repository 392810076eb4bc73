// The panels over the picture: a short French notice, the link to share
// and the help. Each takes the focus when it opens and gives it back where
// it was when it closes (its button or Escape).
const notice = document.getElementById('pf-notice');
const openers = new Map(); // panel -> what had the focus before it opened
// Where the focus goes when what had it is gone: the picture.
const picture = document.getElementById('pf-canvas');

// Shows PANEL and puts the focus on FOCUS (an element inside it), keeping
// where the focus was to give it back.
export function openPanel(panel, focus) {
  if (panel.hidden) {
    const before = document.activeElement;
    openers.set(panel, before && before !== document.body && !panel.contains(before)
      ? before : picture);
  }
  panel.hidden = false;
  focus.focus();
}

export function closePanel(panel) {
  if (panel.hidden) return;
  const hadFocus = panel.contains(document.activeElement);
  panel.hidden = true;
  const back = openers.get(panel);
  openers.delete(panel);
  // Back where it was, if that is still there to take it.
  if (hadFocus || document.activeElement === document.body) {
    const target = back && back.isConnected && !back.closest('[hidden]') && !back.disabled
      ? back : picture;
    target.focus();
  }
}

// Shows TEXT until closed or replaced; the notice, an alert dialog named by
// its text, takes the focus on its button, so that it is read out.
export function notify(text) {
  notice.querySelector('p').textContent = text;
  openPanel(notice, notice.querySelector('button'));
}

for (const panel of document.querySelectorAll('.pf-panel')) {
  panel.querySelector('.pf-close').addEventListener('click', function () { closePanel(panel); });
  panel.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') {
      e.preventDefault();
      closePanel(panel);
    }
  });
}
