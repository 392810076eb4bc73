// The log of drawing calls, for tests and the scenario runner. Off by
// default; while off, drawing calls only test one flag.
#include <vector>

#include "gdi/log.h"

namespace pf {
namespace gdi {

namespace {

struct Log {
  std::vector<DrawCall> calls;
};

Log &the_log() {
  static Log *log = new Log; // never destroyed, like the object table
  return *log;
}

} // namespace

bool log_flag = false;

DrawCall &log_push(Draw kind, const Context &c) {
  std::vector<DrawCall> &calls = the_log().calls;
  calls.emplace_back();
  DrawCall &d = calls.back();
  d.kind = kind;
  d.pen_colour = c.pen_colour;
  d.pen_width = c.pen_width;
  d.brush_colour = c.brush_colour;
  d.text_colour = c.text_colour;
  d.bk_colour = c.bk_colour;
  return d;
}

} // namespace gdi

void log_enable(bool on) { gdi::log_flag = on; }
const std::vector<DrawCall> &log_calls() { return gdi::the_log().calls; }
void log_clear() { gdi::the_log().calls.clear(); }

} // namespace pf
