// window.pfTest, the test mode's API: scenarios played on the virtual
// clock, their snapshots, the page's downloads, the window's pixels and the
// canvas's. Loaded only with "?test" in the address; PAGE is what the
// runtime hands it (testmode.mjs).
function base64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(s);
}
function forTest(p) {
  return p && { width: p.width, height: p.height, rgb: base64(p.rgb) };
}

export function install(page) {
  window.pfTest = {
    ready: page.ready,
    // Plays a scenario after what was played before; resolves when the
    // program waits with nothing left to play.
    run: function (text) {
      return page.ready.then(function () {
        if (page.giveToPlay(text, false) !== 0) throw new Error(page.result());
        const played = page.afterPlayed();
        page.resume();
        return played;
      });
    },
    snapshot: function (name) { return forTest(page.snapshots[name]); },
    // What the page downloaded so far, as {name, base64}; forgotten once
    // read.
    downloads: function () {
      const taken = page.downloads.splice(0);
      return Promise.all(taken.map(function (d) {
        return d.blob.arrayBuffer().then(function (b) {
          return { name: d.name, base64: base64(new Uint8Array(b)) };
        });
      }));
    },
    pixels: function () { return forTest(page.windowRgb()); },
    // What the canvas shows, once every present is drawn on it, as the
    // picture's pixels.
    canvas: function () {
      return forTest(page.shownPicture());
    },
  };
}
