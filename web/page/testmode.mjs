// The test mode, with "?test" in the address: the program runs on a
// virtual clock that the tests drive through window.pfTest (test.mjs,
// loaded only then). What the page keeps for it meanwhile: the scenarios'
// snapshots and the files it downloaded.
export const testMode = /(^\?|&)test(&|$)/.test(location.search);

const snapshots = {};
export function snapshot(name, picture) {
  snapshots[name] = picture;
}

const downloads = [];
export function downloaded(blob, name) {
  downloads.push({ name: name, blob: blob });
}

// Loads test.mjs (built as pf-test.js, or inlined in the single file as a
// script the browser does not run) and hands it what it drives: PAGE, with
// the snapshots and downloads added.
export function loadTestMode(page) {
  page.snapshots = snapshots;
  page.downloads = downloads;
  window.pfTestInstall = function (install) {
    delete window.pfTestInstall;
    install(page);
  };
  const script = document.createElement('script');
  const inline = document.getElementById('pf-test-source');
  if (inline) script.textContent = inline.textContent;
  else script.src = 'pf-test.js';
  document.body.appendChild(script);
}
