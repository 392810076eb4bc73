// The log of drawing calls.
#include <vector>

#include "gdi/log.h"

namespace pf {
namespace gdi {

namespace {
// Never destroyed, like the object table.
std::vector<DrawCall> &calls() {
  static auto *log = new std::vector<DrawCall>;
  return *log;
}
} // namespace

bool log_on = false;

DrawCall &log_push(Draw kind, const Context &c) {
  calls().emplace_back();
  DrawCall &d = calls().back();
  d.kind = kind;
  d.pen_colour = c.pen_colour;
  d.pen_width = c.pen_width;
  d.brush_colour = c.brush_colour;
  d.text_colour = c.text_colour;
  d.bk_colour = c.bk_colour;
  return d;
}

} // namespace gdi

void log_enable(bool on) { gdi::log_on = on; }
const std::vector<DrawCall> &log_calls() { return gdi::calls(); }
void log_clear() { gdi::calls().clear(); }

} // namespace pf
