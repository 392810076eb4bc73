// Integer helpers of the rasterisers: exact divisions and roundings that
// stay defined for any coordinate.
#ifndef PF_GDI_ARITH_H
#define PF_GDI_ARITH_H

#include <stdint.h>

#include <cmath>

namespace pf {
namespace gdi {

typedef __int128 Wide;

// Floor and ceiling of n / d for d > 0.
inline Wide floor_div(Wide n, Wide d) {
  Wide q = n / d;
  return q - (n % d != 0 && n < 0);
}
inline Wide ceil_div(Wide n, Wide d) {
  Wide q = n / d;
  return q + (n % d != 0 && n > 0);
}
// The same in 64 bits.
inline int64_t floor_div64(int64_t n, int64_t d) {
  int64_t q = n / d;
  return q - (n % d != 0 && n < 0);
}

// ceil(v) as an integer, with v first limited to [lo, hi] so that any
// double, however large, converts safely. Truncation and a correction:
// exact for every double in range, cheaper than a library call.
inline int64_t ceil_clamped(double v, int64_t lo, int64_t hi) {
  if (!(v > (double)lo)) // also catches NaN
    return lo;
  if (v > (double)hi)
    return hi;
  int64_t t = (int64_t)v;
  return t + ((double)t < v);
}

// floor(v) for |v| < 2^62.
inline int64_t floor_to_int(double v) {
  int64_t t = (int64_t)v;
  return t - ((double)t > v);
}

// Integer square root: the largest m with m * m <= q, for q >= 0.
inline int64_t isqrt(int64_t q) {
  int64_t m = (int64_t)std::sqrt((double)q);
  while (m > 0 && m * m > q)
    m--;
  while ((m + 1) * (m + 1) <= q)
    m++;
  return m;
}

} // namespace gdi
} // namespace pf

#endif
