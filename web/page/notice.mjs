// The panels over the picture: a short French notice, and the link to
// share; each closed by its button or Escape.
const notice = document.getElementById('pf-notice');

// Shows TEXT until closed or replaced.
export function notify(text) {
  notice.querySelector('p').textContent = text;
  notice.hidden = false;
}

for (const panel of [notice, document.getElementById('pf-share')]) {
  panel.querySelector('button').addEventListener('click', function () { panel.hidden = true; });
  panel.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') panel.hidden = true;
  });
}
