// Runs the project's sine, cosine and tangent (trigo.h) over a fixed table
// of arguments and prints, for each function and each family of arguments,
// how many were taken and a hash of every result's bits. Every build (Linux,
// Windows, the browser module) must print the same lines, those of
// reference.txt beside this file.
//
// The families: the programs' angles, a wider range, the hard cases a few
// units in the last place around multiples of pi/2 (where the argument's
// reduction loses the most), any finite value (huge ones take the long
// reduction), and a few special values.
//
//   trigo_table             the project's functions
//   trigo_table --platform  the platform's own library instead, for comparison
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "trigo.h"

namespace {

bool platform = false;

double Cos(double x) { return platform ? std::cos(x) : cosinus(x); }
double Sin(double x) { return platform ? std::sin(x) : sinus(x); }
double Tan(double x) { return platform ? std::tan(x) : tangente(x); }
float Cosf(float x) { return platform ? std::cos(x) : cosinus(x); }
float Sinf(float x) { return platform ? std::sin(x) : sinus(x); }
float Tanf(float x) { return platform ? std::tan(x) : tangente(x); }

// splitmix64: the same integers on every platform.
uint64_t state;
uint64_t Next() {
  uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}
// Uniform in [lo, hi): one rounding of each operation, everywhere the same.
double Uniform(double lo, double hi) {
  return lo + (hi - lo) * ((double)(Next() >> 11) * 0x1p-53);
}

uint64_t Bits(double d) {
  uint64_t i;
  std::memcpy(&i, &d, sizeof i);
  return i;
}
double FromBits(uint64_t i) {
  double d;
  std::memcpy(&d, &i, sizeof d);
  return d;
}
uint32_t Bits(float f) {
  uint32_t i;
  std::memcpy(&i, &f, sizeof i);
  return i;
}
float FromBits(uint32_t i) {
  float f;
  std::memcpy(&f, &i, sizeof f);
  return f;
}

// FNV-1a over the results' bits. A NaN counts as one value whatever its
// sign and payload, which the processors set differently.
struct Hash {
  uint64_t h = 0xcbf29ce484222325u;
  long n = 0;
  void Add(uint64_t bits) {
    for (int i = 0; i < 8; i++) {
      h ^= (bits >> (8 * i)) & 0xff;
      h *= 0x100000001b3u;
    }
    n++;
  }
  void Add(double d) { Add(d != d ? 0x7ff8000000000000u : Bits(d)); }
  void Add(float f) { Add((uint64_t)(f != f ? 0x7fc00000u : Bits(f))); }
};

void Print(const char *function, const char *family, const Hash &hash) {
  char hex[17];
  for (int i = 0; i < 16; i++)
    hex[i] = "0123456789abcdef"[(hash.h >> (60 - 4 * i)) & 15];
  hex[16] = 0;
  std::printf("%s %s %ld %s\n", function, family, hash.n, hex);
}

const long kCount = 1 << 18; // arguments of each family and function

// One family of double arguments: `make` gives the i-th argument.
template <typename Make> void Doubles(const char *family, Make make) {
  struct {
    const char *name;
    double (*f)(double);
  } functions[] = {{"cos", Cos}, {"sin", Sin}, {"tan", Tan}};
  for (auto &fn : functions) {
    state = 0x5eed; // each function over the same arguments
    Hash hash;
    for (long i = 0; i < kCount; i++)
      hash.Add(fn.f(make()));
    Print(fn.name, family, hash);
  }
}
template <typename Make> void Floats(const char *family, Make make) {
  struct {
    const char *name;
    float (*f)(float);
  } functions[] = {{"cosf", Cosf}, {"sinf", Sinf}, {"tanf", Tanf}};
  for (auto &fn : functions) {
    state = 0x5eed;
    Hash hash;
    for (long i = 0; i < kCount; i++)
      hash.Add(fn.f(make()));
    Print(fn.name, family, hash);
  }
}

// The double `ulps` steps from d (toward +infinity when positive).
double Step(double d, int ulps) {
  for (; ulps > 0; ulps--)
    d = std::nextafter(d, HUGE_VAL);
  for (; ulps < 0; ulps++)
    d = std::nextafter(d, -HUGE_VAL);
  return d;
}
float Step(float f, int ulps) {
  for (; ulps > 0; ulps--)
    f = std::nextafter(f, HUGE_VALF);
  for (; ulps < 0; ulps++)
    f = std::nextafter(f, -HUGE_VALF);
  return f;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--platform") == 0)
    platform = true;
  else if (argc != 1) {
    std::fprintf(stderr, "usage: trigo_table [--platform]\n");
    return 2;
  }
  const double kPi2 = 1.5707963267948966;

  Doubles("[0,3.2)", [] { return Uniform(0, 3.2); });
  Doubles("[-1e4,1e4)", [] { return Uniform(-1e4, 1e4); });
  Doubles("k*pi/2,|k|<2^20,+-16ulp", [&] {
    double k = (double)(int64_t)(Next() % (2u << 20)) - (double)(1 << 20);
    return Step(k * kPi2, (int)(Next() % 33) - 16);
  });
  Doubles("k*pi/2,|k|<2^60,+-4ulp", [&] {
    // One draw a statement: the order of a call's arguments is the
    // compiler's.
    double mantissa = (double)(Next() >> 11);
    double k = std::nearbyint(std::ldexp(mantissa, (int)(Next() % 61) - 53));
    return Step(k * kPi2, (int)(Next() % 9) - 4);
  });
  Doubles("finite", [] {
    uint64_t b = Next();
    // Any sign and mantissa; any exponent but the one of infinities.
    b = (b & 0x800fffffffffffffu) | ((b >> 52) % 2047) << 52;
    return FromBits(b);
  });
  {
    // Zeros, the smallest and largest values, infinities, NaN, and a
    // double known to be among the hardest to reduce.
    const double specials[] = {0.0,
                               -0.0,
                               FromBits((uint64_t)1),
                               0x1p-1022,
                               0x1p-27,
                               kPi2,
                               3.141592653589793,
                               1.7976931348623157e308,
                               -1.7976931348623157e308,
                               HUGE_VAL,
                               -HUGE_VAL,
                               FromBits(0x7ff8000000000000u),
                               0x1.6ac5b262ca1ffp+849};
    const char *names[] = {"cos", "sin", "tan"};
    double (*fs[])(double) = {Cos, Sin, Tan};
    for (int f = 0; f < 3; f++) {
      Hash hash;
      for (double x : specials)
        hash.Add(fs[f](x));
      Print(names[f], "special", hash);
    }
  }

  Floats("[0,2000)", [] { return (float)Uniform(0, 2000); });
  Floats("k*pi/2,|k|<2^20,+-16ulp", [&] {
    double k = (double)(int64_t)(Next() % (2u << 20)) - (double)(1 << 20);
    return Step((float)(k * kPi2), (int)(Next() % 33) - 16);
  });
  Floats("finite", [] {
    uint32_t b = (uint32_t)Next();
    b = (b & 0x807fffffu) | ((b >> 23) % 255) << 23;
    return FromBits(b);
  });
  return 0;
}
