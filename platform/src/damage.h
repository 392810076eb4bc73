// What drawing changed on a surface since the last present: the seam
// between the GDI half, which adds to it, and a backend, which reads it when
// it presents and then clears it.
//
// Damage is a short list of rectangles, at most kMaxRects, that together
// cover every pixel written since the last clear (and may cover more).
// Writers add boxes of what they wrote (GDI: each call's box, band by band
// of rows); a rectangle whose union with one already listed would cover at
// most kSlack pixels that neither covers joins it, and past kMaxRects the
// new one merges into the one whose union wastes least. A backend walks the
// rectangles in any order; they may overlap.
#ifndef PF_DAMAGE_H
#define PF_DAMAGE_H

#include "rect.h"

namespace pf {

class Damage {
public:
  static constexpr int kMaxRects = 32;
  static constexpr long long kSlack = 64;

  // Adds r, which the caller has clipped to the surface.
  void add(const Rect &r);
  void clear() { n_ = 0; }
  bool empty() const { return n_ == 0; }
  // The box of everything damaged (empty when nothing is).
  Rect bounds() const;
  const Rect *begin() const { return rects_; }
  const Rect *end() const { return rects_ + n_; }
  int size() const { return n_; }

private:
  void remove(int i) { rects_[i] = rects_[--n_]; }
  Rect rects_[kMaxRects];
  int n_ = 0;
};

} // namespace pf

#endif
