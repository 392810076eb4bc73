// Field arrows. Angles arrive as floats; their sines and cosines are taken
// in double precision, and each coordinate is the centre plus a truncated
// offset.
#include "champs.h"

#include "geometrie.h"
#include "palette_moteur.h"
#include "primitives.h"
#include "trigo.h"

// The phase only scales the arrow along the coil's fixed axis, through cos(a - c). With flux 5 and
// `a` equal to `c`, the tip lies 30 pixels past `offset` and the barbs end 10 past it; 60 degrees
// apart, 15 and 5; beyond 90 degrees the arrow reverses.
static void FlecheBobine(HDC dc, float a, float c, int offset, double flux) {
  double k = cosinus((double)a - (double)c);
  double cc = cosinus((double)c), sc = sinus((double)c);
  double S = offset + 6 * flux * k; // tip, along the axis
  double H = offset + 2 * flux * k; // back ends of the barbs
  int tx = CENTRE_X + (int)(S * cc), ty = CENTRE_Y + (int)(S * sc);
  CreateLine(dc, tx, ty, CENTRE_X + (int)(offset * cc),
             CENTRE_Y + (int)(offset * sc));
  CreateLine(dc, tx, ty, CENTRE_X + (int)(H * cc + flux * sc),
             CENTRE_Y + (int)(H * sc - flux * cc));
  CreateLine(dc, tx, ty, CENTRE_X + (int)(H * cc - flux * sc),
             CENTRE_Y + (int)(H * sc + flux * cc));
}

void VecteurChamps(HDC dc, float teta, float old_teta, float coil_angle,
                   int offset, double flux, HPEN pen) {
  // Erasing comes first, or it would cut into the new arrow where the two overlap. It fits the old
  // arrow only if `old_teta` and `flux` are the values that arrow was drawn with.
  SelectObject(dc, background_pen);
  FlecheBobine(dc, old_teta, coil_angle, offset, flux);
  SelectObject(dc, pen);
  FlecheBobine(dc, teta, coil_angle, offset, flux);
}

// Unlike a coil's arrow, this one keeps its length as it turns: with flux 5 it is 60 pixels long,
// its barbs ending 30 from the centre and 5 to either side.
static void FlecheResultante(HDC dc, float teta, double flux) {
  double a = teta;
  double ca = cosinus(a), sa = sinus(a);
  int tx = CENTRE_X + (int)(12 * flux * ca),
      ty = CENTRE_Y + (int)(12 * flux * sa);
  CreateLine(dc, tx, ty, CENTRE_X, CENTRE_Y);
  CreateLine(dc, tx, ty, CENTRE_X + (int)(6 * flux * ca + flux * sa),
             CENTRE_Y + (int)(6 * flux * sa - flux * ca));
  CreateLine(dc, tx, ty, CENTRE_X + (int)(6 * flux * ca - flux * sa),
             CENTRE_Y + (int)(6 * flux * sa + flux * ca));
}

void ChampsResultant(HDC dc, float teta, float old_teta, double flux) {
  SelectObject(dc, background_pen);
  FlecheResultante(dc, old_teta, flux);
  SelectObject(dc, black_pen_3);
  FlecheResultante(dc, teta, flux);
}
