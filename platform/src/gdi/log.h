// The log of drawing calls, for tests and the scenario runner.
#ifndef PF_GDI_LOG_H
#define PF_GDI_LOG_H

#include <pf/testing.h>

#include "gdi/dc.h"

namespace pf {
namespace gdi {

// Whether drawing calls are logged: one flag, tested inline by every call.
extern bool log_flag;
inline bool log_on() { return log_flag; }
// A new entry with the context's pen; the caller fills in the rest.
DrawCall &log_push(Draw kind, const Context &c);

} // namespace gdi
} // namespace pf

#endif
