// The painter's start and end: the written box goes to the surface's damage.
#include <limits>

#include "gdi/painter.h"

namespace pf {
namespace gdi {

Painter::Painter(Context &c)
    : s_(*c.surface), clips_(c.clips.data()), nclips_((int)c.clips.size()),
      bounds_(c.bounds), wl_(std::numeric_limits<int>::max()),
      wt_(std::numeric_limits<int>::max()),
      wr_(std::numeric_limits<int>::min()),
      wb_(std::numeric_limits<int>::min()) {}

Painter::~Painter() {
  if (wl_ < wr_ && wt_ < wb_)
    s_.damage.add(Rect{wl_, wt_, wr_, wb_});
}

} // namespace gdi
} // namespace pf
