// A short list of rectangles that together cover every rectangle added to
// it (and may cover more): the window's update region, the surface's damage,
// and what a present sends.
//
// The one merge rule: a rectangle whose union with one already listed would
// cover at most kSlack pixels that neither covers joins it (pass after pass,
// while the union grows into others); one inside a listed one adds nothing;
// past kMaxRects the new one merges into the one whose union wastes least.
// The last rectangle added is held apart while the next ones join it by
// that test alone (a figure's pieces come one after another, mostly next to
// each other); the first that does not join it sends it to the others by
// the whole rule. The rectangles may overlap; their order means nothing.
#ifndef PF_RECT_LIST_H
#define PF_RECT_LIST_H

#include <algorithm>

#include "rect.h"

namespace pf {

class RectList {
public:
  static constexpr int kMaxRects = 32;
  static constexpr long long kSlack = 64;

  void add(const Rect &r);
  void clear() {
    n_ = 0;
    open_ = false;
  }
  bool empty() const { return n_ == 0; }
  // Whether the list is exactly the rectangle r: drawing inside r then has
  // nothing to add.
  bool is(const Rect &r) const { return n_ == 1 && rects_[0] == r; }
  // The rectangles cut to `r`, those left empty dropped.
  void clip(const Rect &r);
  // The box of everything listed (empty when nothing is).
  Rect bounds() const;
  const Rect *begin() const { return rects_; }
  const Rect *end() const { return rects_ + n_; }
  int size() const { return n_; }

private:
  // r goes in by the whole rule.
  void place(const Rect &r);
  void remove(int i) { rects_[i] = rects_[--n_]; }
  Rect rects_[kMaxRects];
  int n_ = 0;
  bool open_ = false; // rects_[n_ - 1] is the one held apart
};

// Pixels that the union of a and b covers and neither of them does; both
// are not empty.
inline long long waste(const Rect &a, const Rect &b) {
  const long long uw = std::max(a.right, b.right) - std::min(a.left, b.left);
  const long long uh = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
  const long long ow = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long oh = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const long long overlap = ow > 0 && oh > 0 ? ow * oh : 0;
  return uw * uh - (long long)a.width() * a.height() -
         (long long)b.width() * b.height() + overlap;
}

// Whether waste(a, b) <= RectList::kSlack. The overlap only adds to the
// waste (the union's area less both areas): most pairs compared waste too
// much without it.
inline bool joins(const Rect &a, const Rect &b) {
  const long long uw = std::max(a.right, b.right) - std::min(a.left, b.left);
  const long long uh = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
  const long long apart = uw * uh - (long long)a.width() * a.height() -
                          (long long)b.width() * b.height();
  if (apart > RectList::kSlack)
    return false;
  const long long ow = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long oh = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return apart + (ow > 0 && oh > 0 ? ow * oh : 0) <= RectList::kSlack;
}

} // namespace pf

#endif
