// One-pixel lines.
//
// Bresenham from the first point: along the major axis the line takes steps
// i = 0 .. n-1 (n = the major distance; the last point is not drawn), and at
// step i its minor offset is the nearest integer to i * dminor / dmajor,
// halves rounded away from the start, i.e.
//   m(i) = floor((2 i dminor + dmajor) / (2 dmajor)).
// Clipping solves m(i) against the clip box for the range of i directly, so
// the pixels drawn are exactly those of the unclipped line.
#include <algorithm>

#include "gdi/arith.h"
#include "gdi/raster.h"

namespace pf {
namespace gdi {

void line_thin(Painter &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               uint32_t pixel) {
  const Rect b = p.bounds();
  if (b.empty())
    return;
  int64_t dx = x1 - x0, dy = y1 - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0)
    return;
  bool xmajor = adx >= ady;
  int64_t M0 = xmajor ? x0 : y0, m0 = xmajor ? y0 : x0;
  int64_t sM = (xmajor ? dx : dy) < 0 ? -1 : 1;
  int64_t sm = (xmajor ? dy : dx) < 0 ? -1 : 1;
  int64_t dM = xmajor ? adx : ady, dm = xmajor ? ady : adx;
  // Clip box on each axis, inclusive.
  int64_t Mlo = xmajor ? b.left : b.top,
          Mhi = (xmajor ? b.right : b.bottom) - 1;
  int64_t mlo = xmajor ? b.top : b.left,
          mhi = (xmajor ? b.bottom : b.right) - 1;

  // Steps whose major coordinate is inside.
  Wide ilo = sM > 0 ? (Wide)Mlo - M0 : (Wide)M0 - Mhi;
  Wide ihi = sM > 0 ? (Wide)Mhi - M0 : (Wide)M0 - Mlo;
  if (ilo < 0)
    ilo = 0;
  if (ihi > dM - 1)
    ihi = dM - 1;
  // Minor offsets that are inside: A <= m(i) <= B.
  Wide A = sm > 0 ? (Wide)mlo - m0 : (Wide)m0 - mhi;
  Wide B = sm > 0 ? (Wide)mhi - m0 : (Wide)m0 - mlo;
  if (B < 0 || A > dm)
    return;
  if (dm == 0) {
    if (A > 0)
      return;
  } else {
    // m(i) >= A  <=>  i >= ceil((2A - 1) dM / (2 dm))
    if (A > 0)
      ilo = std::max(ilo, ceil_div((2 * A - 1) * dM, 2 * (Wide)dm));
    // m(i) <= B  <=>  2 i dm < (2B + 1) dM
    ihi = std::min(ihi, ceil_div((2 * B + 1) * dM, 2 * (Wide)dm) - 1);
  }
  if (ilo > ihi)
    return;

  int64_t i = (int64_t)ilo, iend = (int64_t)ihi;
  Wide num = 2 * (Wide)i * dm + dM;
  int64_t twoM = 2 * dM, twom = 2 * dm;
  int64_t m = (int64_t)floor_div(num, twoM);
  int64_t rem = (int64_t)(num - (Wide)m * twoM);
  int64_t M = M0 + sM * i, mm = m0 + sm * m;
  for (; i <= iend; i++) {
    if (xmajor)
      p.put(M, mm, pixel);
    else
      p.put(mm, M, pixel);
    M += sM;
    rem += twom;
    if (rem >= twoM) {
      rem -= twoM;
      mm += sm;
    }
  }
}

} // namespace gdi
} // namespace pf
