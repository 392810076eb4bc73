// Edges walked a row at a time, and the two chains of a y-monotone polygon:
// the crossings of polygon fills and of the bands of wide strokes.
#ifndef PF_GDI_EDGES_H
#define PF_GDI_EDGES_H

#include <stdint.h>

#include <algorithm>
#include <utility>

#include "gdi/arith.h"

namespace pf {
namespace gdi {

// One edge walked a row at a time from its upper end: the first pixel at
// or right of its crossing with each row, exact. The crossing is
// q + r / dy (0 <= r < dy) and steps by qs + rs / dy a row; what is kept is
// its ceiling c = q + (r > 0) and the excess e = c * dy - (q * dy + r), in
// [0, dy). A step adds qs + 1 to c and dy - rs to e, then takes one pixel
// back if e reached dy: the same ceilings as stepping q and r, without
// working each one out.
struct Walk {
  int64_t c = 0, e = 0, cs = 0, es = 0, dy = 1;

  // The edge from a to c, from row `from` on (clipped rows above skipped).
  inline __attribute__((always_inline))
  Walk(int64_t ax, int64_t ay, int64_t cx, int64_t cy, int64_t from) {
    if (ay == cy)
      return; // crosses no row
    if (ay > cy) {
      std::swap(ax, cx);
      std::swap(ay, cy);
    }
    dy = cy - ay;
    const int64_t ex = cx - ax, qs = floor_div64(ex, dy), rs = ex - qs * dy;
    int64_t q = 0, r = 0;
    if (from > ay) { // rows above the clip skipped, in exact arithmetic
      const Wide num = (Wide)(from - ay) * ex, qq = floor_div(num, dy);
      r = (int64_t)(num - qq * dy);
      q = (int64_t)qq;
    }
    q += ax;
    c = q + (r > 0);
    e = r > 0 ? dy - r : 0;
    cs = qs + 1;
    es = dy - rs;
  }
  int64_t x() const { return c; }
  void step() {
    c += cs;
    e += es;
    if (e >= dy) {
      e -= dy;
      c--;
    }
  }
};

// ---- Two chains ----
//
// A polygon is y-monotone when its vertices, taken round, go down from its
// top to its bottom and back up once. Every row between its top and bottom
// rows then crosses exactly one non-horizontal edge of each of the two
// chains from top to bottom (the top-left rule counts an edge on rows
// top <= y < bottom, so the edges of a chain share out its rows), and the
// row's pixels run from the lesser crossing to the greater. Walking the two
// chains gives the same crossings as walking every edge and gathering the
// active ones, without the per-row loop over all edges. Convex polygons and
// the bands of wide strokes are y-monotone.

template <class P> struct Chain {
  const P *v;
  int n, i, d;       // the current edge runs from v[i] to v[i + d], round
  int64_t y_end = 0; // the current edge's lower end: rows y < y_end
  Walk w{0, 0, 0, 0, 0};
  bool live = false;

  Chain(const P *v, int n, int top, int d) : v(v), n(n), i(top), d(d) {}
  // Moves to the edge that covers row y, from the current vertex on:
  // horizontal edges and those ending at or above y cross no row left.
  inline __attribute__((always_inline)) void seek(int64_t y) {
    live = false;
    for (int k = 0; k < n; k++) {
      const int j = i + d == n ? 0 : i + d < 0 ? n - 1 : i + d;
      if ((int64_t)v[j].y > y) {
        w = Walk(v[i].x, v[i].y, v[j].x, v[j].y, y);
        y_end = v[j].y;
        live = true;
        return;
      }
      i = j;
    }
  }
};

// Walks rows y_from <= y < y_to of the y-monotone polygon v, which must lie
// within its rows, a section at a time: section(y, end, wa, wb) does rows
// y <= row < end, on which both chains keep the same edge, stepping the
// chains' walks wa and wb (their crossings come in either order) once a
// row.
template <class P, class Section>
inline __attribute__((always_inline)) void
walk_chains(const P *v, int n, int top, int64_t y_from, int64_t y_to,
            Section &&section) {
  Chain<P> a(v, n, top, 1), b(v, n, top, -1);
  a.seek(y_from);
  b.seek(y_from);
  int64_t y = y_from;
  while (y < y_to && a.live && b.live) {
    const int64_t end = std::min({a.y_end, b.y_end, y_to});
    // Both edges are fixed until `end`: a tight loop over their rows, on
    // copies that stay in registers.
    Walk wa = a.w, wb = b.w;
    section(y, end, wa, wb);
    a.w = wa;
    b.w = wb;
    y = end;
    if (y >= y_to)
      break;
    if (a.y_end == y)
      a.seek(y);
    if (b.y_end == y)
      b.seek(y);
  }
}

struct Vertex {
  int64_t x, y;
};

// Rows between two edges, from the lesser crossing to the greater, stepping
// both walks. Each crossing moves one way all along an edge.
struct TwoEdges {
  Walk a, b;
  inline __attribute__((always_inline)) void operator()(int64_t, int64_t &lo,
                                                        int64_t &hi) {
    lo = std::min(a.x(), b.x());
    hi = std::max(a.x(), b.x());
    a.step();
    b.step();
  }
};

template <class Writer>
inline __attribute__((always_inline)) void
between(Writer &out, int64_t y, int64_t end, bool inside, Walk &wa, Walk &wb) {
  TwoEdges src{wa, wb};
  out.run(y, end, inside, src);
  wa = src.a;
  wb = src.b;
}

} // namespace gdi
} // namespace pf

#endif
