#include "damage.h"

#include <algorithm>

namespace pf {

namespace {
// Pixels that the union of a and b covers and neither of them does; both
// are not empty. Worked out in plain integers: every add compares the new
// rectangle with each listed one.
inline long long waste(const Rect &a, const Rect &b) {
  const long long uw = std::max(a.right, b.right) - std::min(a.left, b.left);
  const long long uh = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
  const long long ow = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long oh = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const long long overlap = ow > 0 && oh > 0 ? ow * oh : 0;
  return uw * uh - (long long)a.width() * a.height() -
         (long long)b.width() * b.height() + overlap;
}
} // namespace

void Damage::add(const Rect &r) {
  if (r.empty())
    return;
  Rect grown = r;
  // Join every listed rectangle whose union with the new one costs next to
  // nothing, as often as the union grows into another.
  for (int i = 0; i < n_;) {
    if (waste(rects_[i], grown) <= kSlack) {
      grown = grown.unite(rects_[i]);
      remove(i);
      i = 0;
    } else {
      i++;
    }
  }
  if (n_ < kMaxRects) {
    rects_[n_++] = grown;
    return;
  }
  // Full: merge the new rectangle into the one whose union wastes least.
  int best = 0;
  long long best_waste = -1;
  for (int i = 0; i < n_; i++) {
    const long long w = waste(rects_[i], grown);
    if (best_waste < 0 || w < best_waste) {
      best = i;
      best_waste = w;
    }
  }
  rects_[best] = rects_[best].unite(grown);
}

Rect Damage::bounds() const {
  Rect all;
  for (const Rect &r : *this)
    all = all.unite(r);
  return all;
}

} // namespace pf
