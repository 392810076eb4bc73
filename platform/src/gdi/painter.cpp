// The painter's start and end: the last band's box goes to the damage.
#include "gdi/painter.h"

namespace pf {
namespace gdi {

Painter::Painter(Context &c)
    : s_(*c.surface), clips_(c.clips.data()), nclips_((int)c.clips.size()),
      bounds_(c.bounds), written_(c.surface->damage) {}

Painter::~Painter() { written_.flush(); }

} // namespace gdi
} // namespace pf
