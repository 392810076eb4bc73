// Random sequences of drawing calls on a small surface with a random clip:
// coordinates anywhere in 32 bits, pens from 0 to thousands of pixels wide,
// degenerate and self-crossing polygons, text of any bytes and length,
// stale and made-up handles. Checks that nothing is drawn outside the clip,
// that the damage box stays inside the surface and that every object and
// context is given back.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <windows.h>

#include "gdi/gdi.h"
#include "pf/testing.h"
#include "surface.h"

namespace {

// Half of the draws (2 and 3) land in -20..120, on or just around a surface of at most 96 x 64, so
// that many shapes really meet the clip; the others test far-off and overflowing values.
int coordinate(FuzzedDataProvider &in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
  case 0:
    return in.ConsumeIntegral<int32_t>();
  case 1:
    return in.ConsumeIntegralInRange(-100000, 100000);
  default:
    return in.ConsumeIntegralInRange(-20, 120);
  }
}

COLORREF colour(FuzzedDataProvider &in) {
  return in.ConsumeIntegral<uint32_t>() & 0x00FFFFFF;
}

// May return no points at all, so callers also pass empty arrays with a count of 0.
std::vector<POINT> points(FuzzedDataProvider &in) {
  std::vector<POINT> pts(in.ConsumeIntegralInRange(0, 40));
  for (POINT &p : pts)
    p = POINT{coordinate(in), coordinate(in)};
  return pts;
}

// The abort is what makes libFuzzer report the input as a failure and save it.
void die(const char *what) {
  fprintf(stderr, "fuzz_gdi: %s\n", what);
  abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Taken before the context is opened, as the process runs many inputs: the end compares against
  // this baseline, not against zero.
  const pf::LiveCounts before = pf::live_counts();
  const int width = in.ConsumeIntegralInRange(1, 96);
  const int height = in.ConsumeIntegralInRange(1, 64);
  // A pixel counts as drawn once it differs from this value, so both pixel checks at the end rely
  // on the whole surface starting with it.
  const uint32_t fill = 0x123456;
  pf::Surface surface;
  surface.pixels.assign((size_t)width * height, fill);
  const std::vector<uint32_t> &pixels = surface.pixels;
  surface.width = width;
  surface.height = height;

  // Up to three clip rectangles inside the surface (possibly empty).
  std::vector<pf::Rect> clip(in.ConsumeIntegralInRange(0, 3));
  // Right and bottom are drawn from left and top upwards, so a rectangle is never inverted, but it
  // can be empty: with width 50 and left 50, right can only be 50.
  for (pf::Rect &r : clip) {
    r.left = in.ConsumeIntegralInRange(0, width);
    r.top = in.ConsumeIntegralInRange(0, height);
    r.right = in.ConsumeIntegralInRange(r.left, width);
    r.bottom = in.ConsumeIntegralInRange(r.top, height);
  }
  // No rectangles means a null clip, which the check below takes as the whole surface being
  // drawable; a list of only empty rectangles allows no pixel.
  HDC dc = pf::dc_open(nullptr, &surface, clip.empty() ? nullptr : clip.data(),
                       (int)clip.size());
  if (!dc)
    die("no context");

  std::vector<HGDIOBJ> made; // every object created, deleted or not
  // One time in eight, or while nothing has been made, the handle is a raw number. Otherwise it is
  // any earlier object, whatever its kind and even if already deleted, so callers cast it without
  // checking.
  auto pick = [&]() -> HGDIOBJ {
    if (made.empty() || in.ConsumeIntegralInRange(0, 7) == 0)
      return (HGDIOBJ)(uintptr_t)in.ConsumeIntegral<uint64_t>();
    return made[in.ConsumeIntegralInRange<size_t>(0, made.size() - 1)];
  };

  // An exhausted provider keeps returning the lowest value of a range, so without the test on
  // remaining bytes short inputs would just repeat case 0.
  for (int step = 0; step < 64 && in.remaining_bytes() > 0; step++) {
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: {
      int w = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 4)
                               : in.ConsumeIntegralInRange(-10, 5000);
      int style = in.ConsumeIntegralInRange(0, 7) == 0
                      ? in.ConsumeIntegral<int>()
                      : PS_SOLID;
      // Only handles that were really created are kept, here and in the next two cases.
      if (HPEN p = CreatePen(style, w, colour(in)))
        made.push_back(p);
      break;
    }
    case 1:
      if (HBRUSH b = CreateSolidBrush(colour(in)))
        made.push_back(b);
      break;
    case 2: {
      std::vector<POINT> pts = points(in);
      // ALTERNATE is 1 and WINDING is 2, so 0 and 3 try invalid fill modes.
      int mode = in.ConsumeIntegralInRange(0, 3);
      if (HRGN r = CreatePolygonRgn(pts.data(), (int)pts.size(), mode))
        made.push_back(r);
      break;
    }
    case 3:
      SelectObject(dc, pick());
      break;
    case 4:
      // The handle stays in the list, which is how later picks come to use stale ones.
      DeleteObject(pick());
      break;
    case 5: {
      std::vector<POINT> pts = points(in);
      int n = (int)pts.size();
      // The count may be negative or too small but never exceeds the array, so any read past the
      // end is the callee's doing.
      if (in.ConsumeIntegralInRange(0, 7) == 0)
        n = in.ConsumeIntegralInRange(-5, n); // counts short of the array
      Polyline(dc, pts.data(), n);
      break;
    }
    case 6: {
      POINT old;
      MoveToEx(dc, coordinate(in), coordinate(in),
               in.ConsumeBool() ? &old : nullptr);
      break;
    }
    case 7:
      LineTo(dc, coordinate(in), coordinate(in));
      break;
    case 8: {
      int l = coordinate(in), t = coordinate(in);
      Rectangle(dc, l, t, coordinate(in), coordinate(in));
      break;
    }
    case 9: {
      int l = coordinate(in), t = coordinate(in);
      Ellipse(dc, l, t, coordinate(in), coordinate(in));
      break;
    }
    case 10: {
      RECT r;
      r.left = coordinate(in);
      r.top = coordinate(in);
      r.right = coordinate(in);
      r.bottom = coordinate(in);
      FillRect(dc, &r, (HBRUSH)pick());
      break;
    }
    case 11:
      FillRgn(dc, (HRGN)pick(), (HBRUSH)pick());
      break;
    case 12: {
      std::string text =
          in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 600));
      // The length is passed explicitly, since the bytes may include zeros.
      int n = (int)text.size();
      if (in.ConsumeIntegralInRange(0, 7) == 0)
        n = in.ConsumeIntegralInRange(-5, n);
      int x = coordinate(in), y = coordinate(in);
      TextOutA(dc, x, y, text.data(), n);
      break;
    }
    case 13: {
      int x = coordinate(in), y = coordinate(in);
      SetPixel(dc, x, y, colour(in));
      GetPixel(dc, x, y);
      break;
    }
    case 14:
      SetTextColor(dc, colour(in));
      SetBkColor(dc, colour(in));
      SetBkMode(dc, in.ConsumeIntegralInRange(0, 3));
      break;
    case 15:
      // Calls on a context that is not one.
      Rectangle((HDC)(uintptr_t)in.ConsumeIntegral<uint64_t>(), 0, 0, 10, 10);
      break;
    }
  }
  // The context goes first so that no object is still selected in it when deleted. The loop then
  // also passes handles that case 4 has already deleted.
  pf::dc_close(dc);
  for (HGDIOBJ h : made)
    DeleteObject(h);

  // Nothing outside the clip, the damage box inside the surface.
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      bool inside = clip.empty();
      for (const pf::Rect &r : clip)
        inside |= r.contains(x, y);
      if (!inside && pixels[(size_t)y * width + x] != fill)
        die("a pixel outside the clip was drawn");
    }
  // Every changed pixel in the damage, and the damage inside the surface.
  for (const pf::Rect &d : surface.damage)
    if (d.empty() || d.left < 0 || d.top < 0 || d.right > width ||
        d.bottom > height)
      die("damage outside the surface");
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      // Starts false even when there is no damage at all: in that case every pixel must still hold
      // the fill value.
      bool damaged = false;
      for (const pf::Rect &d : surface.damage)
        damaged |= d.contains(x, y);
      if (!damaged && pixels[(size_t)y * width + x] != fill)
        die("a changed pixel outside the damage");
    }
  pf::LiveCounts after = pf::live_counts();
  if (after.pens != before.pens || after.brushes != before.brushes ||
      after.regions != before.regions || after.dcs != before.dcs)
    die("objects or contexts not given back");
  return 0;
}
