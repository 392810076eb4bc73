// The pace of the animations: the layer delivers at most this many timer
// messages a second (a timer's period is at least kTickMicros), and
// scenarios, links and clips count time in these ticks. Not part of Win32.
#ifndef PF_PACE_H
#define PF_PACE_H

#include <stdint.h>

namespace pf {

constexpr int kTicksPerSecond = 64;
constexpr int64_t kTickMicros = 1000000 / kTicksPerSecond;
static_assert(kTickMicros * kTicksPerSecond == 1000000,
              "a tick is a whole number of microseconds");

} // namespace pf

#endif
