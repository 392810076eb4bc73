// The site's service worker: keeps every file of the site, so that a
// program added to a home screen opens again with no network. site.mjs
// fills in the list of files, each with its SHA-256, and the version, a hash
// of that list.
//
// One cache per version, filled whole at install from the network, each file
// checked against its hash: a site caught halfway through an upload fails
// the install, and the version kept goes on being used. The new version
// takes over once no page of the old one is open (the next start of the
// program), and then deletes the old cache: a page is served by one version
// from its first file to its last, never a mix of two.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'machines-synchrones-' + kVersion;
const kCachePrefix = 'machines-synchrones-';
const kNames = new Set(kFiles.map(function (f) { return f[0]; }));

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    // addAll stores all the responses or none; "reload" goes past the HTTP
    // cache, the integrity makes a file of another version fail.
    return cache.addAll(kFiles.map(function (f) {
      return new Request(f[0], { cache: 'reload', integrity: f[1] });
    }));
  }).catch(function (error) {
    return caches.delete(kCache).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.startsWith(kCachePrefix) && k !== kCache;
    }).map(function (k) { return caches.delete(k); }));
  }));
});

// The site's file that a request asks for, or null.
function siteFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' || name.endsWith('/')) name += 'index.html';
  return kNames.has(name) ? name : null;
}

self.addEventListener('fetch', function (event) {
  const name = siteFile(event.request);
  if (!name) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(name);
  }).then(function (response) {
    return response || fetch(event.request);
  }));
});
