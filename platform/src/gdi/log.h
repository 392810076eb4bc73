// The log of drawing calls, for tests and the scenario runner.
#ifndef PF_GDI_LOG_H
#define PF_GDI_LOG_H

#include <pf/testing.h>

#include "gdi/dc.h"

namespace pf {
namespace gdi {

// Whether drawing calls are logged: off by default, so that drawing only
// tests this flag.
extern bool log_on;
// A new entry with the context's pen, brush and text colours; the caller
// adds the points and what the call uses instead.
DrawCall &log_push(Draw kind, const Context &c);

} // namespace gdi
} // namespace pf

#endif
