/*
 * Captures a context's surface and clip for drawing, and passes each finished band's box to the
 * damage.
 */
#include "gdi/painter.h"

namespace pf {
namespace gdi {

Painter::Painter(Context &c)
    : pixels_(c.surface->pixels.data()), width_((size_t)c.surface->width),
      clips_(c.clips.data()), nclips_((ptrdiff_t)c.clips.size()),
      left_(c.bounds.left), top_(c.bounds.top), right_(c.bounds.right),
      bottom_(c.bounds.bottom),
      damage_(c.surface->damage.is(c.surface->whole()) ? nullptr
                                                       : &c.surface->damage),
      band_(kNoBand) {}

void Painter::finish() {
  // Also guards a null damage_: only mark sets a band, and only while damage is kept.
  if (band_ == kNoBand)
    return;
  band_ = kNoBand;
  damage_->add(box_);
}

} // namespace gdi
} // namespace pf
