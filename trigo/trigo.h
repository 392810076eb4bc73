// The sine, cosine and tangent that the programs draw with. Every build
// (Linux, Windows, the browser module) compiles the same sources for them,
// with the same flags, instead of taking its platform's C library: those
// differ in the last bit for a few arguments in a hundred, and one such bit
// can move a pixel after enough ticks. Like <math.h>'s, each function takes
// and returns a double, or a float for a float argument.
#ifndef TRIGO_H
#define TRIGO_H

extern "C" {
double trigo_cos(double x);
double trigo_sin(double x);
double trigo_tan(double x);
float trigo_cosf(float x);
float trigo_sinf(float x);
float trigo_tanf(float x);
}

inline double cosinus(double x) { return trigo_cos(x); }
inline double sinus(double x) { return trigo_sin(x); }
inline double tangente(double x) { return trigo_tan(x); }
inline float cosinus(float x) { return trigo_cosf(x); }
inline float sinus(float x) { return trigo_sinf(x); }
inline float tangente(float x) { return trigo_tanf(x); }

#endif
