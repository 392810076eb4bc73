// Polygon fills, under the alternate and the winding rule.
//
// Each edge is walked from its upper end, one row at a time, with the exact
// rational crossing, so a row's first pixel ceil(x) is exact and an edge
// shared by two polygons gives both the same crossings. Horizontal edges
// cross no row.
#include <algorithm>
#include <vector>

#include "gdi/edges.h"
#include "gdi/raster.h"

namespace pf {
namespace gdi {

namespace {

// Whether the heights of the polygon's non-horizontal edges, taken round,
// change from falling to rising and back exactly once each.
bool y_monotone(const POINT *pts, int n) {
  int turns = 0, first = 0, last = 0;
  for (int i = 0; i < n; i++) {
    const LONG y = pts[i].y, ny = pts[i + 1 < n ? i + 1 : 0].y;
    if (y == ny)
      continue;
    const int dir = ny > y ? 1 : -1;
    if (last != 0 && dir != last)
      turns++;
    if (first == 0)
      first = dir;
    last = dir;
  }
  if (first != 0 && first != last)
    turns++;
  return turns == 2;
}

// A y-monotone polygon (every convex one) has two crossings on each of its
// rows, filled from the lesser to the greater under either rule: its two
// chains give them.
void fill_monotone(Painter &p, const POINT *pts, int n, uint32_t pixel) {
  const Rect &b = p.bounds();
  int top = 0;
  int64_t ymax = pts[0].y, xmin = pts[0].x, xmax = pts[0].x;
  for (int i = 1; i < n; i++) {
    if (pts[i].y < pts[top].y)
      top = i;
    ymax = std::max<int64_t>(ymax, pts[i].y);
    xmin = std::min<int64_t>(xmin, pts[i].x);
    xmax = std::max<int64_t>(xmax, pts[i].x);
  }
  const int64_t y0 = std::max<int64_t>(pts[top].y, b.top);
  const int64_t y1 = std::min<int64_t>(ymax, b.bottom);
  // Crossings lie between the vertices' columns.
  const bool inside = xmin >= b.left && xmax <= b.right;
  auto fill = [&](auto &out) {
    walk_chains(
        pts, n, top, y0, y1,
        [&](int64_t y, int64_t end, Walk & wa, Walk & wb) __attribute__((
            always_inline)) { between(out, y, end, inside, wa, wb); });
  };
  if (p.single_clip()) {
    RowWriter out(p, pixel);
    fill(out);
  } else {
    SpanWriter out(p, pixel);
    fill(out);
  }
}

struct Edge {
  int64_t y_begin, y_end; // rows y_begin <= y < y_end, already clipped
  Walk w;
  int dir; // +1 downward, -1 upward (winding rule)
};

struct Crossing {
  int64_t x; // first pixel at or right of the crossing
  int dir;
};

} // namespace

void fill_polygon(Painter &p, const POINT *pts, int n, int mode,
                  uint32_t pixel) {
  const Rect &b = p.bounds();
  if (b.empty() || n < 3)
    return;
  if (y_monotone(pts, n)) {
    fill_monotone(p, pts, n, pixel);
    return;
  }
  std::vector<Edge> edges;
  int64_t rows_begin = b.bottom, rows_end = b.top;
  for (int i = 0; i < n; i++) {
    const POINT &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
    if (a.y == c.y)
      continue;
    const int64_t y_begin = std::max<int64_t>(std::min(a.y, c.y), b.top);
    const int64_t y_end = std::min<int64_t>(std::max(a.y, c.y), b.bottom);
    if (y_begin >= y_end)
      continue;
    edges.push_back(Edge{y_begin, y_end, Walk(a.x, a.y, c.x, c.y, y_begin),
                         a.y < c.y ? 1 : -1});
    rows_begin = std::min(rows_begin, y_begin);
    rows_end = std::max(rows_end, y_end);
  }
  std::vector<Crossing> row(edges.size());
  for (int64_t y = rows_begin; y < rows_end; y++) {
    size_t k = 0;
    for (Edge &e : edges) {
      if (y < e.y_begin || y >= e.y_end)
        continue;
      row[k++] = Crossing{e.w.x(), e.dir};
      e.w.step();
    }
    // Few crossings per row: insertion sort, which keeps equal ones in
    // order.
    for (size_t i = 1; i < k; i++) {
      const Crossing c = row[i];
      size_t j = i;
      for (; j > 0 && row[j - 1].x > c.x; j--)
        row[j] = row[j - 1];
      row[j] = c;
    }
    // Alternate: between the first and second crossing, the third and
    // fourth... Winding: wherever the crossings so far do not cancel out.
    int winding = 0;
    for (size_t i = 0; i + 1 < k; i++) {
      winding += row[i].dir;
      if (mode == WINDING ? winding != 0 : i % 2 == 0)
        p.span(y, row[i].x, row[i + 1].x, pixel);
    }
  }
}

} // namespace gdi
} // namespace pf
