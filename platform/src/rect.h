// An integer rectangle of client pixels: left and top inclusive, right and
// bottom exclusive. Used everywhere rectangles are combined: clip lists,
// update regions, the written box of a drawing call, damage.
#ifndef PF_RECT_H
#define PF_RECT_H

#include <algorithm>

namespace pf {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  long long area() const { return empty() ? 0 : (long long)width() * height(); }
  bool contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  // An empty rectangle is contained in any other.
  bool contains(const Rect &r) const {
    return r.empty() || (left <= r.left && top <= r.top && right >= r.right &&
                         bottom >= r.bottom);
  }
  // The common part; empty when there is none.
  Rect intersect(const Rect &r) const {
    return Rect{std::max(left, r.left), std::max(top, r.top),
                std::min(right, r.right), std::min(bottom, r.bottom)};
  }
  // The smallest rectangle holding both; an empty side counts for nothing.
  Rect unite(const Rect &r) const {
    if (r.empty())
      return *this;
    if (empty())
      return r;
    return Rect{std::min(left, r.left), std::min(top, r.top),
                std::max(right, r.right), std::max(bottom, r.bottom)};
  }
  bool operator==(const Rect &r) const {
    return left == r.left && top == r.top && right == r.right &&
           bottom == r.bottom;
  }
  bool operator!=(const Rect &r) const { return !(*this == r); }
};

} // namespace pf

#endif
