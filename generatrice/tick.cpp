// The tick: the rotor turns by the speed set on the wheel, the rotor (as the
// magnet or as its field) and the drive are drawn again, and the chart takes
// one column.
#include "tick.h"

#include "aimant.h"
#include "champ_radial.h"
#include "ecran.h"
#include "etat.h"
#include "graphique.h"
#include "roue.h"

void Tick(HWND hwnd) {
  HDC dc = DcScene(hwnd);
  teta = teta + delta_teta;
  if (!champs_selected)
    AimantTourne(dc, teta, old_teta, delta_teta, AIMANT);
  Mecanic_entraine(dc, teta, old_teta, false);
  if (champs_selected)
    RadialChamp(dc, teta, old_teta);
  TemporelSignal(dc, volt1_selected, volt2_selected, volt3_selected);
  RendDcScene(hwnd, dc);
  // The angle this tick started from: the next tick erases there.
  old_teta = teta - delta_teta;
}
