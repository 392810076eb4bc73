// What the sine, cosine and tangent sources of the C library of the browser
// module (musl's, in Debian's wasi-libc source package) take from that
// library's internal libm.h, for building them alone on any platform: the
// bits of a double or a float as integers, and their functions under names
// of their own (trigo_*), so that they neither clash with the platform's
// library nor are taken by the compiler for the functions it knows.
#ifndef TRIGO_LIBM_H
#define TRIGO_LIBM_H

#include <float.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

// The sources count on each operation being rounded to its type once, as
// in WebAssembly: no wider evaluation.
_Static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");
_Static_assert(sizeof(double_t) == sizeof(double), "double_t must be double");

#define cos trigo_cos
#define sin trigo_sin
#define tan trigo_tan
#define cosf trigo_cosf
#define sinf trigo_sinf
#define tanf trigo_tanf
#define floor trigo_floor
#define scalbn trigo_scalbn
#define __cos trigo_kernel_cos
#define __sin trigo_kernel_sin
#define __tan trigo_kernel_tan
#define __cosdf trigo_kernel_cosdf
#define __sindf trigo_kernel_sindf
#define __tandf trigo_kernel_tandf
#define __rem_pio2 trigo_rem_pio2
#define __rem_pio2f trigo_rem_pio2f
#define __rem_pio2_large trigo_rem_pio2_large

double trigo_cos(double x);
double trigo_sin(double x);
double trigo_tan(double x);
float trigo_cosf(float x);
float trigo_sinf(float x);
float trigo_tanf(float x);
double trigo_floor(double x);
double trigo_scalbn(double x, int n);
double trigo_kernel_cos(double x, double y);
double trigo_kernel_sin(double x, double y, int iy);
double trigo_kernel_tan(double x, double y, int odd);
float trigo_kernel_cosdf(double x);
float trigo_kernel_sindf(double x);
float trigo_kernel_tandf(double x, int odd);
int trigo_rem_pio2(double x, double *y);
int trigo_rem_pio2f(float x, double *y);
int trigo_rem_pio2_large(double *x, double *y, int e0, int nx, int prec);

// The floating-point flags are not read: as in the module's library, an
// expression kept only for its flags is not evaluated.
#define FORCE_EVAL(x) ((void)(x))

static inline uint64_t trigo_bits(double d) {
  uint64_t i;
  memcpy(&i, &d, sizeof i);
  return i;
}
static inline double trigo_double(uint64_t i) {
  double d;
  memcpy(&d, &i, sizeof d);
  return d;
}
static inline uint32_t trigo_bitsf(float f) {
  uint32_t i;
  memcpy(&i, &f, sizeof i);
  return i;
}
static inline float trigo_float(uint32_t i) {
  float f;
  memcpy(&f, &i, sizeof f);
  return f;
}

#define EXTRACT_WORDS(hi, lo, d)                                               \
  do {                                                                         \
    uint64_t trigo_u = trigo_bits(d);                                          \
    (hi) = trigo_u >> 32;                                                      \
    (lo) = (uint32_t)trigo_u;                                                  \
  } while (0)
#define GET_HIGH_WORD(hi, d) ((hi) = trigo_bits(d) >> 32)
#define GET_LOW_WORD(lo, d) ((lo) = (uint32_t)trigo_bits(d))
#define INSERT_WORDS(d, hi, lo)                                                \
  ((d) = trigo_double(((uint64_t)(hi) << 32) | (uint32_t)(lo)))
#define SET_HIGH_WORD(d, hi) INSERT_WORDS(d, hi, (uint32_t)trigo_bits(d))
#define SET_LOW_WORD(d, lo) INSERT_WORDS(d, trigo_bits(d) >> 32, lo)
#define GET_FLOAT_WORD(w, f) ((w) = trigo_bitsf(f))
#define SET_FLOAT_WORD(f, w) ((f) = trigo_float(w))

#endif
