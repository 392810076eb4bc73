// The motor's window procedure: the paint of the static scene, the mouse
// commands, which test the click against every region in a fixed order and
// act on each one that holds it, and the keyboard, whose letters click on
// the regions.
#include "commandes.h"

#include "aimant.h"
#include "alim_frein.h"
#include "bobines.h"
#include "clavier.h"
#include "credits.h"
#include "ecran.h"
#include "etat.h"
#include "etat_en_mots.h"
#include "geometrie.h"
#include "graphique.h"
#include "palette_moteur.h"
#include "primitives.h"
#include "tick.h"
#include "trigo.h"

// The instructions line after line, then the credits, each indented by a
// space.
static const LignePanneau LIGNES[] = {
    LIGNE_PANNEAU(370, "Cliquer gauche (droit):"),
    LIGNE_PANNEAU(386, "- sur ALIM pour mise sous (hors) tension et pour"),
    LIGNE_PANNEAU(402, "  augmenter(diminuer) la fr\xe9quence."),
    LIGNE_PANNEAU(418, "- sur les bobines pour visualiser (effacer)le champs."),
    LIGNE_PANNEAU(434, "- sur le rotor pour visualiser (effacer) le champs"),
    LIGNE_PANNEAU(450, "  tournant r\xe9sultant et le couple."),
    LIGNE_PANNEAU(466, "- sur le frein pour augmenter (diminuer) le couple"),
    LIGNE_PANNEAU(482, "  r\xe9sistant."),
    LIGNE_PANNEAU(506, " " AUTHOR_CREDIT),
    LIGNE_PANNEAU(522, " Physique appliqu\xe9"
                       "e"),
    LIGNE_PANNEAU(538, " " SCHOOL_CREDIT),
};
const Panneau MODE_EMPLOI = {450, LIGNES, sizeof LIGNES / sizeof LIGNES[0]};

// Bounds of the two right-hand coils, along their axes at +-60 degrees:
// x 271 to 430, y 70 to 244 from the centre's row.
static const int X1 = CENTRE_X + (int)(SPIRE_INTERIEURE * cosinus(PI_3) -
                                       DEMI_SPIRE * cosinus(PI_6));
static const int X2 = CENTRE_X + (int)(SPIRE_EXTERIEURE * cosinus(PI_3) +
                                       DEMI_SPIRE * cosinus(PI_6));
static const int Y1 =
    (int)(SPIRE_INTERIEURE * sinus(PI_3) - DEMI_SPIRE * sinus(PI_6));
static const int Y2 =
    (int)(SPIRE_EXTERIEURE * sinus(PI_3) + DEMI_SPIRE * sinus(PI_6));

static bool SurRemiseAZero(int x, int y) {
  return 740 < x && x <= 789 && 343 < y && y <= 354;
}
static bool SurAlim(int x, int y) {
  return 0 < x && x <= 49 && 0 < y && y <= 49;
}
static bool SurBobineGauche(int x, int y) {
  return 10 < x && x <= 159 && 240 < y && y <= 339;
}
static bool SurBobineHaut(int x, int y) {
  return X1 < x && x < X2 && CENTRE_Y - Y2 < y && y < CENTRE_Y - Y1;
}
static bool SurBobineBas(int x, int y) {
  return X1 < x && x < X2 && CENTRE_Y + Y1 < y && y < CENTRE_Y + Y2;
}
static bool SurFrein(int x, int y) {
  return 235 < x && x <= 274 && 440 < y && y <= 489;
}

// Blanks the rotor disc, and with `bobines` redraws the coils, whose
// innermost turns the wipe touches.
static void EffaceRotor(HWND hwnd, bool bobines) {
  HDC dc = DcScene(hwnd);
  CentralPaint(dc, RAYON_ROTOR, background_pen);
  if (bobines) {
    CreateBobine1(dc);
    CreateBobine2(dc);
    CreateBobine3(dc);
  }
  RendDcScene(hwnd, dc);
}

static void Peinture(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = DebutPeinture(hwnd, &ps);
  // The box shows the supply as it is, also when repainted while running.
  CreateAlim(dc, flux_max != 0);
  CreateBobine1(dc);
  CreateBobine2(dc);
  CreateBobine3(dc);
  // The chart frame, with the brake-level line back on it.
  RepeintGraphique(hwnd, dc);
  Frein(dc, true, false);
  frein_repeint = true;
  ModeEmploi(dc, MODE_EMPLOI);
  AimantTourne(dc, (float)(alpha - PI_6), (float)(old_alpha - PI_6),
               (float)delta_alpha, AIMANT);
  FinPeinture(hwnd, &ps);
}

static void ClicGauche(HWND hwnd, int x, int y) {
  if (SurRemiseAZero(x, y))
    RemiseAZero(hwnd);
  if (SurAlim(x, y)) {
    flux_max = 5.0;
    delta_teta = delta_teta - PAS_ALIM;
    if (delta_teta < LIMITE_ALIM)
      delta_teta = LIMITE_ALIM;
    HDC dc = DcScene(hwnd);
    CreateAlim(dc, true);
    RendDcScene(hwnd, dc);
  }
  if (SurRotor(x, y)) {
    champs_resultant_selected = true;
    EffaceRotor(hwnd, true);
  }
  if (SurBobineGauche(x, y)) {
    bobine1_selected = true;
    EffaceRotor(hwnd, false);
  }
  if (SurBobineBas(x, y)) {
    bobine3_selected = true;
    EffaceRotor(hwnd, false);
  }
  if (SurBobineHaut(x, y)) {
    bobine2_selected = true;
    EffaceRotor(hwnd, false);
  }
  if (SurFrein(x, y)) {
    frein = frein + delta_frein;
    frein_ordonnee = frein * 4;
    DeplaceLigneFrein(hwnd);
  }
}

static void ClicDroit(HWND hwnd, int x, int y) {
  if (SurAlim(x, y)) {
    HDC dc = DcScene(hwnd);
    delta_teta = delta_teta + PAS_ALIM;
    if (delta_teta >= 0) {
      flux_max = 0;
      delta_teta = 0;
      CreateAlim(dc, false);
    }
    // The arrows drawn with the old amplitude go with the disc.
    CentralPaint(dc, RAYON_ROTOR, background_pen);
    RendDcScene(hwnd, dc);
  }
  if (SurRotor(x, y)) {
    champs_resultant_selected = false;
    EffaceRotor(hwnd, true);
  }
  if (SurBobineGauche(x, y)) {
    bobine1_selected = false;
    EffaceRotor(hwnd, true);
  }
  if (SurBobineHaut(x, y)) {
    bobine2_selected = false;
    EffaceRotor(hwnd, true);
  }
  if (SurBobineBas(x, y)) {
    bobine3_selected = false;
    EffaceRotor(hwnd, true);
  }
  if (SurFrein(x, y)) {
    frein = frein - delta_frein;
    if (frein <= 0.0001)
      frein = 0;
    frein_ordonnee = frein * 4;
    DeplaceLigneFrein(hwnd);
  }
}

// Each region's letter and a point of that region alone: its middle, away
// from where the rotor overlaps the right-hand coils and the lower-right
// coil the brake.
static const ToucheCible CIBLES[] = {
    {'A', 25, 25, "ALIM, mise sous tension et fr\xe9quence", 0, true},
    {'G', 85, 290, "bobine de gauche", 1, true},
    {'H', 350, 133, "bobine du haut", 1, true},
    {'B', 350, 447, "bobine du bas", 1, true},
    {'R', CENTRE_X, CENTRE_Y, "rotor, champ tournant et couple", 2, true},
    {'F', 255, 465, "frein", 4, true},
    {'Z', 765, 349, "remise \xe0 z\xe9ro du graphique (clic gauche)", 5, false},
};
// What the picture's colours mean, for those who cannot tell them apart.
static const char COULEURS[] =
    "ALIM \xe9"
    "crit en vert : sous tension ; en rouge : hors tension.\n"
    "Champs des bobines : fl\xe8"
    "ches bleues pour la bobine de gauche, vertes pour celle du haut, "
    "rouges pour celle du bas.\n"
    "Champ tournant r\xe9sultant : fl\xe8"
    "che noire ; forces sur le rotor : fl\xe8"
    "ches jaunes.\n"
    "Rotor : p\xf4le nord en rouge, p\xf4le sud en bleu.\n"
    "Graphique : point noir pour le point de fonctionnement actuel, points "
    "jaune fonc\xe9 pour les pr\xe9"
    "c\xe9"
    "dents ; ligne noire horizontale : couple r\xe9sistant du frein.\n";
const Clavier CLAVIER = {TITRE,
                         Tick,
                         EtatEnMots,
                         ClicGauche,
                         ClicDroit,
                         CIBLES,
                         sizeof CIBLES / sizeof CIBLES[0],
                         COULEURS};

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetTimer(hwnd, 1, 1, NULL);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_PAINT:
    Peinture(hwnd);
    return 0;
  case WM_TIMER:
    Minuteur(hwnd, CLAVIER);
    return 0;
  case WM_KEYDOWN:
    Touche(hwnd, wParam, lParam, CLAVIER);
    return 0;
  case WM_LBUTTONDOWN:
    ClicGauche(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
  case WM_RBUTTONDOWN:
    ClicDroit(hwnd, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
