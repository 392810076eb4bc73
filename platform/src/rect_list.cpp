#include "rect_list.h"

#include <algorithm>

namespace pf {

void RectList::add(const Rect &r) {
  if (r.empty())
    return;
  if (open_) {
    Rect &last = rects_[n_ - 1];
    if (last.contains(r))
      return;
    if (joins(last, r)) {
      last = last.unite(r);
      return;
    }
    const Rect done = last;
    n_--;
    open_ = false;
    place(done);
  }
  if (n_ < kMaxRects) {
    rects_[n_++] = r;
    open_ = true;
    return;
  }
  place(r);
}

void RectList::place(const Rect &r) {
  Rect grown = r;
  // Join every listed rectangle whose union with the new one costs next to
  // nothing, pass after pass while the union grows into others.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < n_;) {
      const Rect &q = rects_[i];
      // Most listed rectangles lie far from the new one: a gap wider than
      // kSlack alone wastes more than kSlack.
      if (q.left > grown.right + kSlack || grown.left > q.right + kSlack ||
          q.top > grown.bottom + kSlack || grown.top > q.bottom + kSlack) {
        i++;
        continue;
      }
      // Inside one listed already (a figure drawn again where it was): so
      // is every one joined so far.
      if (q.contains(grown))
        return;
      if (joins(q, grown)) {
        grown = grown.unite(q);
        remove(i);
        grew = true;
      } else {
        i++;
      }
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

void RectList::clip(const Rect &r) {
  open_ = false; // removing one may move the last elsewhere
  for (int i = 0; i < n_;) {
    rects_[i] = rects_[i].intersect(r);
    if (rects_[i].empty())
      remove(i);
    else
      i++;
  }
}

Rect RectList::bounds() const {
  Rect all;
  for (const Rect &r : *this)
    all = all.unite(r);
  return all;
}

} // namespace pf
