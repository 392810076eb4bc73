#include "gdi/painter.h"

namespace pf {
namespace gdi {

Painter::Painter(Context &c)
    : pixels_(c.surface->pixels.data()), width_((size_t)c.surface->width),
      clips_(c.clips.data()), nclips_((int)c.clips.size()), bounds_(c.bounds),
      damage_(c.surface->damage.is(c.surface->whole()) ? nullptr
                                                       : &c.surface->damage),
      band_(kNoBand) {}

Painter::~Painter() {
  if (!damage_)
    return;
  finish();
  damage_->add(held_);
}

bool Painter::changes(const uint32_t *row, int a, int b, int y,
                      uint32_t pixel) {
  // A changed stretch mostly differs at an end: those first.
  if (row[a] == pixel && row[b - 1] == pixel &&
      std::all_of(row + a, row + b, [pixel](uint32_t q) { return q == pixel; }))
    return false;
  // The box of the current band grows by columns [a, b) of row y; a row of
  // another band finishes the box first. A long slanted stroke thus damages
  // a staircase of small boxes rather than the box around it.
  if (y >> kBandShift != band_) {
    finish();
    band_ = y >> kBandShift;
    box_ = Rect{a, y, b, y + 1};
    return true;
  }
  box_.left = std::min(box_.left, a);
  box_.right = std::max(box_.right, b);
  box_.bottom = std::max(box_.bottom, y + 1);
  box_.top = std::min(box_.top, y);
  return true;
}

void Painter::finish() {
  if (band_ == kNoBand)
    return;
  band_ = kNoBand;
  if (!held_.empty() && waste(held_, box_) > RectList::kSlack) {
    damage_->add(held_);
    held_ = box_;
  } else {
    held_ = held_.unite(box_);
  }
}

} // namespace gdi
} // namespace pf
