// The site's files kept for use offline by its service worker, registered
// once the program shows its window and the page has loaded, so that the
// worker's fetches do not delay the start: a failure (a browser that
// refuses service workers) changes nothing else. Not in test mode, whose
// pages stay as they are served, nor from disk, where there are none.
import { testMode } from './testmode.mjs';

let offlineAsked = false;
export function keepOffline() {
  const worker = (window.PF_MODULE || {}).worker;
  if (offlineAsked || !worker || testMode || !('serviceWorker' in navigator) ||
      !/^https?:$/.test(location.protocol)) return;
  offlineAsked = true;
  const register = function () {
    navigator.serviceWorker.register(worker).catch(function () {});
  };
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
