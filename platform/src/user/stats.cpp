// The layer's statistics for the benchmarks (bench/window.sh), only when
// PF_BENCH_STATS is set, written to stderr at exit: the timer messages
// delivered and the times of the first and last; the presents, the pixels
// their damage covered, and the wall-clock time of the first one.
#include <stdio.h>
#include <stdlib.h>

#include <chrono>

#include "user.h"

namespace pf {

namespace {

struct Stats {
  bool on = false;
  long long ticks = 0, presents = 0, pixels = 0;
  Micros first = 0, last = 0;
  long long first_present = 0; // microseconds since the epoch
};

Stats &stats() {
  static Stats *s = [] {
    Stats *t = new Stats;
    const char *v = getenv("PF_BENCH_STATS");
    t->on = v && *v && *v != '0';
    if (t->on)
      atexit([] {
        const Stats &k = stats();
        double span = (double)(k.last - k.first) / 1e6;
        fprintf(stderr, "pf-stats: ticks %lld over %.3f s, %.3f per second\n",
                k.ticks, span, span > 0 ? (double)(k.ticks - 1) / span : 0.0);
        fprintf(stderr,
                "pf-stats: presents %lld; first frame sent at %lld us; %lld "
                "pixels each\n",
                k.presents, k.first_present,
                k.presents ? k.pixels / k.presents : 0);
      });
    return t;
  }();
  return *s;
}

} // namespace

void stats_note(Stat what, Micros now, const RectList *damage) {
  Stats &k = stats();
  if (!k.on)
    return;
  if (what == Stat::Tick) {
    if (k.ticks++ == 0)
      k.first = now;
    k.last = now;
    return;
  }
  if (k.presents++ == 0)
    k.first_present = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  for (const Rect &r : *damage)
    k.pixels += r.area();
}

} // namespace pf
