// An edge walked a row at a time: the crossings of polygon fills and of the
// bands of wide strokes.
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
  int64_t c, e, cs, es, dy;

  Walk() = default; // to be assigned
  // The edge from a to c, from row `from` on (clipped rows above skipped).
  Walk(int64_t ax, int64_t ay, int64_t cx, int64_t cy, int64_t from) {
    if (ay == cy) {
      c = e = cs = es = 0; // crosses no row
      dy = 1;
      return;
    }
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

// A polygon's edge on the rows it crosses within [top, bottom): rows
// y_begin <= y < y_end (none when y_begin >= y_end), its crossing on each
// of them in turn, and its direction for the winding rule.
struct Edge {
  int64_t y_begin, y_end;
  Walk w;
  int dir; // +1 downward, -1 upward

  Edge() = default; // to be assigned
  Edge(int64_t ax, int64_t ay, int64_t cx, int64_t cy, int64_t top,
       int64_t bottom)
      : y_begin(std::max(std::min(ay, cy), top)),
        y_end(std::min(std::max(ay, cy), bottom)),
        w(ax, ay, cx, cy, std::max(std::min(ay, cy), top)),
        dir(ay < cy ? 1 : -1) {}
  // The crossing on row y, rows taken in order from y_begin; false when
  // the edge does not cross row y.
  bool cross(int64_t y, int64_t *x) {
    if (y < y_begin || y >= y_end)
      return false;
    *x = w.x();
    w.step();
    return true;
  }
};

// Rows y <= row < y_end of `edges` (an array or a vector of Edge), taken in
// order from the edges' first rows. A run of rows that exactly two edges
// cross, up to the next row where an edge begins or ends, goes to
// two(row, xa, xb) with their crossings, the two edges stepped here: the
// usual case, a figure's two sides. Any other row goes to other(row), which
// takes the crossings itself with Edge::cross.
template <class Edges, class Two, class Other>
inline void walk_rows(Edges &edges, int64_t y, int64_t y_end, Two two,
                      Other other) {
  while (y < y_end) {
    Walk *w[2];
    int k = 0;
    int64_t end = y_end;
    for (Edge &e : edges) {
      if (y < e.y_begin) {
        end = std::min(end, e.y_begin);
      } else if (y < e.y_end) {
        if (k < 2)
          w[k] = &e.w;
        k++;
        end = std::min(end, e.y_end);
      }
    }
    if (k != 2) {
      other(y++);
      continue;
    }
    Walk a = *w[0], c = *w[1];
    for (; y < end; y++) {
      two(y, a.x(), c.x());
      a.step();
      c.step();
    }
    *w[0] = a;
    *w[1] = c;
  }
}

} // namespace gdi
} // namespace pf

#endif
