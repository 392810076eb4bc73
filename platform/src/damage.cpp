#include "damage.h"

namespace pf {

namespace {
// Whether a and b overlap or share an edge: their union then wastes nothing
// that either did not already cover along that edge.
bool touching(const Rect &a, const Rect &b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}
} // namespace

void Damage::add(const Rect &r) {
  if (r.empty())
    return;
  Rect grown = r;
  // Join every listed rectangle the new one touches, as often as the union
  // grows into another.
  for (int i = 0; i < n_;) {
    if (touching(rects_[i], grown)) {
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
  // Full: merge the new rectangle into the one whose union adds least area.
  int best = 0;
  long long best_waste = -1;
  for (int i = 0; i < n_; i++) {
    long long waste =
        rects_[i].unite(grown).area() - rects_[i].area() - grown.area();
    if (best_waste < 0 || waste < best_waste) {
      best = i;
      best_waste = waste;
    }
  }
  grown = grown.unite(rects_[best]);
  remove(best);
  add(grown);
}

Rect Damage::bounds() const {
  Rect all;
  for (const Rect &r : *this)
    all = all.unite(r);
  return all;
}

} // namespace pf
