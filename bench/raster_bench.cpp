// The GDI rasterisers on their own, on a surface the size of the programs'
// window: the strokes and fills that a tick redraws most.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cmath>
#include <vector>

#include "client_area.h"
#include "gdi/gdi.h"
#include "surface.h"

namespace {

struct Surface {
  pf::Surface s;
  HDC dc;
  Surface() {
    s.pixels.assign((size_t)kClientWidth * kClientHeight, 0x00C8C8);
    s.width = kClientWidth;
    s.height = kClientHeight;
    dc = pf::dc_open(nullptr, &s, nullptr, 0);
  }
  ~Surface() { pf::dc_close(dc); }
};

// Two-point polylines with one pen, as the programs draw them.
void Strokes(benchmark::State &state, int width,
             const std::vector<POINT> &segments) {
  Surface s;
  HPEN pen = CreatePen(PS_SOLID, width, RGB(100, 0, 100));
  HGDIOBJ old = SelectObject(s.dc, pen);
  for (auto _ : state)
    for (size_t i = 0; i + 1 < segments.size(); i += 2)
      Polyline(s.dc, &segments[i], 2);
  state.SetItemsProcessed(state.iterations() * (int64_t)segments.size() / 2);
  SelectObject(s.dc, old);
  DeleteObject(pen);
}

// The brake's rod and lever, two pixels wide, the lever clipped.
void BM_Brake(benchmark::State &state) {
  Strokes(state, 2, {{255, 290}, {255, 435}, {262, 294}, {-50, 668}});
}
BENCHMARK(BM_Brake);

// Field arrows three pixels wide: a shaft and two barbs, at several angles.
void BM_Arrows(benchmark::State &state) {
  std::vector<POINT> v;
  for (int k = 0; k < 8; k++) {
    const int tx = 260 + (k - 4) * 17, ty = 290 + (k % 3 - 1) * 45;
    v.push_back({tx, ty});
    v.push_back({260, 290});
    v.push_back({tx, ty});
    v.push_back({260 + (tx - 260) / 2 + 8, 290 + (ty - 290) / 2 - 8});
  }
  Strokes(state, 3, v);
}
BENCHMARK(BM_Arrows);

// Short arrows, 3 to 20 pixels, as the radial field's.
void BM_ShortArrows(benchmark::State &state) {
  std::vector<POINT> v;
  for (int k = 0; k < 12; k++) {
    const double a = k * 0.5235987755982988, len = 3 + (k * 7) % 18;
    const int bx = 260 + (int)(85 * std::cos(a)),
              by = 290 + (int)(85 * std::sin(a));
    const int tx = bx + (int)(len * std::cos(a)),
              ty = by + (int)(len * std::sin(a));
    v.push_back({tx, ty});
    v.push_back({bx, by});
    v.push_back({tx, ty});
    v.push_back({bx + (int)(5 * std::sin(a)), by - (int)(5 * std::cos(a))});
  }
  Strokes(state, 3, v);
}
BENCHMARK(BM_ShortArrows);

// Dots: zero-length strokes of a three-pixel pen.
void BM_Dots(benchmark::State &state) {
  std::vector<POINT> v;
  for (int k = 0; k < 16; k++) {
    v.push_back({500 + k * 7, 100 + k * 3});
    v.push_back({500 + k * 7, 100 + k * 3});
  }
  Strokes(state, 3, v);
}
BENCHMARK(BM_Dots);

// A small convex quadrilateral, as the magnet's strips and poles are.
void BM_Quad(benchmark::State &state) {
  Surface s;
  const POINT q[4] = {{230, 250}, {290, 270}, {280, 300}, {220, 280}};
  HRGN rgn = CreatePolygonRgn(q, 4, ALTERNATE);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  for (auto _ : state)
    FillRgn(s.dc, rgn, brush);
  DeleteObject(rgn);
  DeleteObject(brush);
}
BENCHMARK(BM_Quad);

// A five-pointed star drawn in one stroke: a polygon that crosses itself,
// filled edge by edge rather than by its two chains.
void BM_Star(benchmark::State &state) {
  Surface s;
  const POINT star[5] = {
      {300, 200}, {359, 381}, {205, 269}, {395, 269}, {241, 381}};
  HRGN rgn = CreatePolygonRgn(star, 5, WINDING);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  for (auto _ : state)
    FillRgn(s.dc, rgn, brush);
  DeleteObject(rgn);
  DeleteObject(brush);
}
BENCHMARK(BM_Star);

// The generator's rotor disc, filled and outlined in place, as every tick.
void BM_Disc(benchmark::State &state) {
  Surface s;
  HBRUSH brush = CreateSolidBrush(RGB(0, 200, 200));
  HGDIOBJ old = SelectObject(s.dc, brush);
  for (auto _ : state)
    Ellipse(s.dc, 153, 183, 367, 397);
  SelectObject(s.dc, old);
  DeleteObject(brush);
}
BENCHMARK(BM_Disc);

} // namespace

BENCHMARK_MAIN();
