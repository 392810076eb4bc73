// Polygon fills, under the alternate and the winding rule.
//
// Each edge is walked from its upper end, one row at a time, with the exact
// rational crossing, so a row's first pixel ceil(x) is exact and an edge
// shared by two polygons gives both the same crossings. Horizontal edges
// cross no row. Each row: the crossings of the edges that cross it, sorted,
// filled between pairs (alternate) or where the winding number is not zero.
#include <algorithm>
#include <vector>

#include "gdi/edges.h"
#include "gdi/raster.h"

namespace pf {
namespace gdi {

namespace {
struct Crossing {
  int64_t x; // first pixel at or right of the crossing
  int dir;
};
} // namespace

void fill_polygon(Painter &p, const POINT *pts, int n, int mode,
                  uint32_t pixel) {
  const Rect b = p.bounds();
  if (b.empty() || n < 3)
    return;
  std::vector<Edge> edges;
  edges.reserve((size_t)n);
  int64_t rows_begin = b.bottom, rows_end = b.top;
  for (int i = 0; i < n; i++) {
    const POINT &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
    if (a.y == c.y)
      continue;
    const Edge e(a.x, a.y, c.x, c.y, b.top, b.bottom);
    if (e.y_begin >= e.y_end)
      continue;
    edges.push_back(e);
    rows_begin = std::min(rows_begin, e.y_begin);
    rows_end = std::max(rows_end, e.y_end);
  }
  // Two crossings a row, the usual case, are filled between under either
  // rule: a closed outline crosses a row in opposite directions.
  auto two = [&](int64_t y, int64_t xa, int64_t xb) {
    p.span(y, std::min(xa, xb), std::max(xa, xb), pixel);
  };
  std::vector<Crossing> row(edges.size());
  auto other = [&](int64_t y) {
    size_t k = 0;
    for (Edge &e : edges)
      if (e.cross(y, &row[k].x))
        row[k++].dir = e.dir;
    // Few crossings a row: insertion sort, which keeps equal ones in order.
    for (size_t i = 1; i < k; i++) {
      const Crossing c = row[i];
      size_t j = i;
      for (; j > 0 && row[j - 1].x > c.x; j--)
        row[j] = row[j - 1];
      row[j] = c;
    }
    int winding = 0;
    for (size_t i = 0; i + 1 < k; i++) {
      winding += row[i].dir;
      if (mode == WINDING ? winding != 0 : i % 2 == 0)
        p.span(y, row[i].x, row[i + 1].x, pixel);
    }
  };
  walk_rows(edges, rows_begin, rows_end, two, other);
}

} // namespace gdi
} // namespace pf
