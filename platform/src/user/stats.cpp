// The layer's statistics for the benchmarks (bench/window.sh), only when
// PF_BENCH_STATS is set, written to stderr at exit: the timer messages
// delivered and the times of the first and last; the presents, the pixels
// their damage covered, and the wall-clock time of the first one.
#include <stdio.h>
#include <stdlib.h>

#include <chrono>

#include <pf/input.h>

#include "user.h"

namespace pf {

namespace {

long long g_presents = 0, g_pixels = 0;
long long g_ticks = 0; // ticks_delivered() at the last tick noted
Micros g_first = 0, g_last = 0;
long long g_first_present = 0; // microseconds since the epoch

void report() {
  const double span = (double)(g_last - g_first) / 1e6;
  fprintf(stderr, "pf-stats: ticks %lld over %.3f s, %.3f per second\n",
          g_ticks, span, span > 0 ? (double)(g_ticks - 1) / span : 0.0);
  fprintf(stderr,
          "pf-stats: presents %lld; first frame sent at %lld us; %lld "
          "pixels each\n",
          g_presents, g_first_present, g_presents ? g_pixels / g_presents : 0);
}

} // namespace

void stats_note(Stat what, Micros now, const RectList *damage) {
  // The environment is read at the first note.
  static const bool on = [] {
    const char *v = getenv("PF_BENCH_STATS");
    const bool set = v && *v && *v != '0';
    if (set)
      atexit(report);
    return set;
  }();
  if (!on)
    return;
  if (what == Stat::Tick) {
    if (g_ticks == 0)
      g_first = now;
    g_ticks = (long long)ticks_delivered();
    g_last = now;
    return;
  }
  if (g_presents++ == 0)
    g_first_present = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  for (const Rect &r : *damage)
    g_pixels += r.area();
}

} // namespace pf
