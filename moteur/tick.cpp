// The tick: the supply phase advances, the moving figures are redrawn from
// the state, then the rotor's mechanics take one step and the operating point
// is plotted.
#include "tick.h"

#include "aimant.h"
#include "alim_frein.h"
#include "champs.h"
#include "ecran.h"
#include "etat.h"
#include "force_laplace.h"
#include "geometrie.h"
#include "palette_moteur.h"
#include "primitives.h"
#include "regime.h"
#include "trigo.h"

// Coil directions as the drawing routines receive them.
static const float PI_F = (float)PI;
static const float DEUX_PI_3_F = (float)DEUX_PI_3;

static void Champs(HDC dc, bool selected, HPEN pen, float c1, int o1, float c2,
                   float c3, int o3) {
  if (!selected)
    return;
  VecteurChamps(dc, (float)teta, (float)old_teta, c1, o1, flux_max, pen);
  // The middle vector gives way to the resultant field.
  if (!champs_resultant_selected)
    VecteurChamps(dc, (float)teta, (float)old_teta, c2, 0, flux_max, pen);
  VecteurChamps(dc, (float)teta, (float)old_teta, c3, o3, flux_max, pen);
}

void Tick(HWND hwnd) {
  HDC dc = DcScene(hwnd);

  old_teta = teta;
  teta = teta + delta_teta;

  // Between ticks only the moving figures, all inside the rotor disc,
  // cover the rod and the lever; after a repaint, the box covers the rod's
  // end too, which the tick draws back over it.
  Frein(dc, false, !frein_repeint);
  frein_repeint = false;
  Champs(dc, bobine1_selected, blue_pen_3, 0.0f, 77, 0.0f, PI_F, 77);
  Champs(dc, bobine2_selected, green_pen_3, DEUX_PI_3_F, 77, DEUX_PI_3_F,
         DEUX_PI_3_F, -77);
  Champs(dc, bobine3_selected, red_pen_3, -DEUX_PI_3_F, 77, -DEUX_PI_3_F,
         -DEUX_PI_3_F, -77);
  // The magnet at the angle the previous tick reached.
  AimantTourne(dc, (float)(alpha - PI_6), (float)(old_alpha - PI_6),
               (float)delta_alpha, AIMANT);
  if (champs_resultant_selected)
    ChampsResultant(dc, (float)teta, (float)old_teta, flux_max);

  old_alpha = alpha;
  alpha = alpha + delta_alpha;

  // Torque on each pole, from the new phase and the new rotor angle.
  couple_nord_0 = cosinus(teta - alpha) * (-flux_max) * i_rotor_nord;
  couple_nord_M_PI3 = cosinus(teta - alpha + PI_3) * flux_max * i_rotor_nord;
  couple_nord = couple_nord_0 + couple_nord_M_PI3;
  couple_sud_0 = cosinus(teta - alpha - PI) * flux_max * i_rotor_sud;
  couple_sud_M_PI3 =
      cosinus(teta - alpha - PI + PI_3) * (-flux_max) * i_rotor_sud;
  couple_sud = couple_sud_0 + couple_sud_M_PI3;

  old_couple_utile = couple_utile;
  couple = couple_nord + couple_sud;
  // Friction is 50 times the speed, taken at the speed of two ticks back.
  couple_utile = couple + 50 * old_delta_alpha;
  old_delta_alpha = delta_alpha;

  // Inertia 50000, viscous friction 0.001 per tick, and a brake against the
  // speed. The second test reads what the first may have written, so a
  // speed that the first turns negative gets the brake with that sign.
  if (delta_alpha >= 0)
    delta_alpha =
        old_delta_alpha - (couple + frein) / 50000 - old_delta_alpha * 0.001;
  if (delta_alpha < 0)
    delta_alpha =
        old_delta_alpha - (couple - frein) / 50000 - old_delta_alpha * 0.001;

  if (champs_resultant_selected) {
    ForceLaplace(dc, (float)(alpha - PI_6), (float)(old_alpha - PI_6),
                 (float)teta, (float)couple_nord);
    ForceLaplace(dc, (float)(alpha - PI - PI_6), (float)(old_alpha - PI - PI_6),
                 (float)teta, (float)couple_sud);
  }

  // The operating point, while the rotor turns the motor's way: the last
  // one turns to trail colour, the new one is black.
  if (delta_alpha < 0) {
    SelectObject(dc, yellow_pen_fonce_3);
    CreatePoint(dc, (int)(460 - old_delta_alpha * 4000),
                (int)(180 - old_couple_utile * 4));
    SelectObject(dc, black_pen_3);
    CreatePoint(dc, (int)(460 - delta_alpha * 4000),
                (int)(180 - couple_utile * 4));
    graphique_trace = true;
  }

  RendDcScene(hwnd, dc);
  SuitRegime();
}
