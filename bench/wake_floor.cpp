// The floor of a program at the animations' pace (pf/pace.h) on this
// machine: wakes at that pace for SECONDS (20 by default), does nothing else,
// and prints the CPU it used as a share of one core.
//   build/bench/wake_floor [SECONDS]
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "pf/pace.h"

int main(int argc, char **argv) {
  const long seconds = argc > 1 ? atol(argv[1]) : 20;
  const long period = 1000L * pf::kTickMicros;
  timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  timespec cpu0;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  for (long i = 0; i < pf::kTicksPerSecond * seconds; i++) {
    next.tv_nsec += period;
    if (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      next.tv_sec++;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  timespec cpu1;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
  const double used = (double)(cpu1.tv_sec - cpu0.tv_sec) +
                      (double)(cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
  printf("%ld wake-ups in %ld s: %.3f %% of one core\n",
         pf::kTicksPerSecond * seconds, seconds,
         100.0 * used / (double)seconds);
  return 0;
}
