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
  const Rect &b = p.bounds();
  if (b.empty() || n < 3)
    return;
  // The programs' polygons have a few corners: their edges and crossings
  // stay on the stack.
  constexpr int kSmall = 16;
  Edge small_edges[kSmall];
  Crossing small_row[kSmall];
  std::vector<Edge> big_edges;
  std::vector<Crossing> big_row;
  if (n > kSmall) {
    big_edges.resize(n);
    big_row.resize(n);
  }
  Edge *edges = n > kSmall ? big_edges.data() : small_edges;
  Crossing *row = n > kSmall ? big_row.data() : small_row;
  int count = 0;
  int64_t rows_begin = b.bottom, rows_end = b.top;
  for (int i = 0; i < n; i++) {
    const POINT &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
    if (a.y == c.y)
      continue;
    const Edge e(a.x, a.y, c.x, c.y, b.top, b.bottom);
    if (e.y_begin >= e.y_end)
      continue;
    edges[count++] = e;
    rows_begin = std::min(rows_begin, e.y_begin);
    rows_end = std::max(rows_end, e.y_end);
  }
  for (int64_t y = rows_begin; y < rows_end; y++) {
    int k = 0;
    for (int i = 0; i < count; i++)
      if (edges[i].cross(y, &row[k].x))
        row[k++].dir = edges[i].dir;
    // Few crossings a row: insertion sort, which keeps equal ones in order.
    for (int i = 1; i < k; i++) {
      const Crossing c = row[i];
      int j = i;
      for (; j > 0 && row[j - 1].x > c.x; j--)
        row[j] = row[j - 1];
      row[j] = c;
    }
    int winding = 0;
    for (int i = 0; i + 1 < k; i++) {
      winding += row[i].dir;
      if (mode == WINDING ? winding != 0 : i % 2 == 0)
        p.span(y, row[i].x, row[i + 1].x, pixel);
    }
  }
}

} // namespace gdi
} // namespace pf
