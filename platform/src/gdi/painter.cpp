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
