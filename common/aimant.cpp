// The rotor magnet, moved without wiping the rotor disc: only the strips
// that the poles' trailing sides uncover are repainted in the background
// colour before the poles are filled at the new angle.
//
// Each pole's tip edge is a chord of the tip circle. As the pole turns, the
// old chord's leading half stands out beyond the new chord by up to
// R * tan(w) * step, and no trailing strip ever passes back over it: left
// alone, those slivers build a dotted ring on the tip circle. So each pole
// also repaints a thin band inside its old tip edge before it is filled
// again; the band lies within the old pole, and what it takes of the new
// pole is filled straight after.
#include "aimant.h"

#include <math.h>

#include "geometrie.h"
#include "palette.h"
#include "trigo.h"

static const double BASE = 15; // half the bar's width at the centre
// Depth of the band repainted along the old tip edge: more than the old edge
// can stand out beyond the new one (R * tan(w) * step, under 4 pixels for the
// generator's two-tick step at its fastest), plus a pixel of truncation.
static const double RETRAIT = 6;

static POINT Polaire(double r, double phi) {
  POINT p;
  p.x = CENTRE_X + (int)(r * cosinus(phi));
  p.y = CENTRE_Y + (int)(r * sinus(phi));
  return p;
}

static HRGN Quadrilatere(POINT p1, POINT p2, POINT p3, POINT p4) {
  POINT p[4] = {p1, p2, p3, p4};
  return CreatePolygonRgn(p, 4, ALTERNATE);
}

void AimantTourne(HDC dc, float angle, float old_angle, float speed,
                  const DimensionsAimant &aimant) {
  const double R = aimant.rayon;
  const double W = aimant.demi_angle;
  const double LOIN = PI - W; // the far tip corners, round the south pole
  double a = angle;
  double a0 = old_angle;

  HRGN nord = Quadrilatere(Polaire(R, a + W), Polaire(BASE, a + PI_2),
                           Polaire(BASE, a - PI_2), Polaire(R, a - W));
  HRGN sud = Quadrilatere(Polaire(BASE, a + PI_2), Polaire(R, a + LOIN),
                          Polaire(R, a - LOIN), Polaire(BASE, a - PI_2));

  // A rotor at rest has no trailing side: only the poles are filled.
  if (speed == 0) {
    FillRgn(dc, nord, red_brush);
    FillRgn(dc, sud, blue_brush);
    DeleteObject(nord);
    DeleteObject(sud);
    return;
  }

  float s = (float)(speed / fabs((double)speed));
  HRGN trainee_nord =
      Quadrilatere(Polaire(R, a0 - s * W), Polaire(R, a - s * W),
                   Polaire(BASE, a - s * PI_2), Polaire(BASE, a0 - s * PI_2));
  HRGN trainee_sud =
      Quadrilatere(Polaire(BASE, a0 + s * PI_2), Polaire(R, a0 + s * LOIN),
                   Polaire(R, a + s * LOIN), Polaire(BASE, a + s * PI_2));

  // A band along each pole's old tip edge, RETRAIT pixels deep.
  HRGN pointe_nord =
      Quadrilatere(Polaire(R, a0 + W), Polaire(R, a0 - W),
                   Polaire(R - RETRAIT, a0 - W), Polaire(R - RETRAIT, a0 + W));
  HRGN pointe_sud = Quadrilatere(Polaire(R, a0 + LOIN), Polaire(R, a0 - LOIN),
                                 Polaire(R - RETRAIT, a0 - LOIN),
                                 Polaire(R - RETRAIT, a0 + LOIN));

  FillRgn(dc, trainee_nord, background_brush);
  FillRgn(dc, pointe_nord, background_brush);
  FillRgn(dc, nord, red_brush);
  FillRgn(dc, trainee_sud, background_brush);
  FillRgn(dc, pointe_sud, background_brush);
  FillRgn(dc, sud, blue_brush);

  DeleteObject(trainee_nord);
  DeleteObject(trainee_sud);
  DeleteObject(pointe_nord);
  DeleteObject(pointe_sud);
  DeleteObject(nord);
  DeleteObject(sud);
}
