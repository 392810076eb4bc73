// Runs a whole program on the headless backend for many ticks, with a
// seeded random click every hundred ticks or so, anywhere in and far beyond
// the client area, with both buttons, and now and then a full repaint.
// Throughout, it checks the program's state bounds and the live GDI object
// counts; at checkpoints, that the resident memory has stayed flat since the
// first second.
//   soak_PROGRAM [TICKS [SEED]]
// Prints what it played; exits 1 at the first broken rule.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <random>

#include <windows.h>

#include "pf/testing.h"

#include "etat_test.h"

namespace {

// Resident memory in kB, from /proc/self/status.
long resident_kb() {
  FILE *f = fopen("/proc/self/status", "r");
  if (!f)
    return -1;
  char line[256];
  long kb = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmRSS:", 6) == 0) {
      kb = strtol(line + 6, nullptr, 10);
      break;
    }
  fclose(f);
  return kb;
}

double seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

bool same(const pf::LiveCounts &a, const pf::LiveCounts &b) {
  return a.pens == b.pens && a.brushes == b.brushes && a.regions == b.regions &&
         a.dcs == b.dcs;
}

struct Soak {
  uint64_t ticks = 0, target = 0;
  uint64_t next_click = 0, next_paint = 0, next_check = 0;
  uint64_t clicks = 0, clicks_outside = 0, paints = 0;
  std::mt19937_64 rng;
  bool started = false, closed = false;
  pf::LiveCounts counts = {};
  double t0 = 0;
  long rss_base = -1, rss_max = 0;
  int width = 0, height = 0; // the client area, as the window first has it
  int failed = 0;
  char why[256] = "";
};

void fail(Soak &s, const char *what) {
  fprintf(stderr, "soak: tick %llu: %s\n", (unsigned long long)s.ticks, what);
  s.failed = 1;
}

uint64_t gap(Soak &s, uint64_t lo, uint64_t hi) {
  return lo + s.rng() % (hi - lo + 1);
}

// A click position: mostly inside the client area or just around it,
// sometimes anywhere a 16-bit coordinate can reach.
int coordinate(Soak &s, int size) {
  switch (s.rng() % 16) {
  case 0:
    return (int)(s.rng() % 98304) - 32768; // -32768 .. 65535
  case 1:
    return -(int)(s.rng() % 200) - 1; // just before the area
  case 2:
    return size + (int)(s.rng() % 400); // just past it
  default:
    return (int)(s.rng() % (unsigned)size);
  }
}

// Called whenever the loop would wait; Idle::Tick lets one tick run.
pf::Idle idle(void *user) {
  Soak &s = *static_cast<Soak *>(user);
  if (s.closed || s.failed)
    return pf::Idle::Tick;
  if (!s.started) {
    // The first paint is done: the objects alive now stay alive.
    s.started = true;
    pf::window_pixels(&s.width, &s.height);
    s.counts = pf::live_counts();
    s.t0 = seconds();
  }
  if (!EtatDansSesBornes(s.why, sizeof s.why))
    fail(s, s.why);
  if (s.ticks >= s.next_check) {
    s.next_check = s.ticks + 10000;
    pf::LiveCounts now = pf::live_counts();
    if (!same(now, s.counts)) {
      snprintf(s.why, sizeof s.why,
               "live objects changed: pens %d->%d, brushes %d->%d, regions "
               "%d->%d, contexts %d->%d",
               s.counts.pens, now.pens, s.counts.brushes, now.brushes,
               s.counts.regions, now.regions, s.counts.dcs, now.dcs);
      fail(s, s.why);
    }
    long rss = resident_kb();
    if (s.rss_base < 0 && seconds() - s.t0 >= 1.0)
      s.rss_base = rss;
    if (rss > s.rss_max)
      s.rss_max = rss;
    if (s.rss_base >= 0 && rss - s.rss_base >= 1024) {
      snprintf(s.why, sizeof s.why,
               "resident memory grew from %ld kB to %ld kB", s.rss_base, rss);
      fail(s, s.why);
    }
  }
  if (s.failed || s.ticks >= s.target) {
    s.closed = true;
    pf::push_close();
    return pf::Idle::Acted;
  }
  if (s.ticks >= s.next_click) {
    s.next_click = s.ticks + gap(s, 50, 150);
    int x = coordinate(s, s.width), y = coordinate(s, s.height);
    if (x < 0 || x >= s.width || y < 0 || y >= s.height)
      s.clicks_outside++;
    s.clicks++;
    pf::push_button((int)(s.rng() % 2), x, y);
    return pf::Idle::Acted;
  }
  if (s.ticks >= s.next_paint) {
    s.next_paint = s.ticks + gap(s, 20000, 80000);
    s.paints++;
    InvalidateRect(nullptr, nullptr, TRUE);
    return pf::Idle::Acted;
  }
  s.ticks++;
  return pf::Idle::Tick;
}

struct Instance {
  int unused;
} g_instance;

} // namespace

int main(int argc, char **argv) {
  static Soak s;
  s.target = argc > 1 ? strtoull(argv[1], nullptr, 10) : 10000000;
  uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 1;
  s.rng.seed(seed);
  s.next_click = gap(s, 50, 150);
  s.next_paint = gap(s, 20000, 80000);
  pf::set_idle(idle, &s);
  char command_line[] = "";
  int code = WinMain(reinterpret_cast<HINSTANCE>(&g_instance), nullptr,
                     command_line, SW_SHOWDEFAULT);
  double elapsed = seconds() - s.t0;
  printf("soak: seed %llu, %llu ticks, %llu clicks (%llu outside the client "
         "area), %llu repaints in %.1f s; resident %ld kB after the first "
         "second, %ld kB at most\n",
         (unsigned long long)seed, (unsigned long long)s.ticks,
         (unsigned long long)s.clicks, (unsigned long long)s.clicks_outside,
         (unsigned long long)s.paints, elapsed, s.rss_base, s.rss_max);
  if (code != 0) {
    fprintf(stderr, "soak: the program exited with %d\n", code);
    return 1;
  }
  if (!s.failed && s.ticks < s.target) {
    fprintf(stderr, "soak: the program stopped after %llu ticks\n",
            (unsigned long long)s.ticks);
    return 1;
  }
  if (s.rss_base < 0) {
    fprintf(stderr, "soak: the run was too short to measure memory\n");
    return s.failed;
  }
  return s.failed;
}
