// The generator's window procedure: the paint of the static scene, the
// mouse commands, which test the click against every target in a fixed
// order and act on each one that holds it, and the keyboard, whose letters
// click on the targets.
#include "commandes.h"

#include "bobines.h"
#include "clavier.h"
#include "credits.h"
#include "ecran.h"
#include "etat.h"
#include "etat_en_mots.h"
#include "geometrie.h"
#include "graphique.h"
#include "palette_generatrice.h"
#include "primitives.h"
#include "roue.h"
#include "tick.h"
#include "trigo.h"
#include "voltmetres.h"

// The instructions in three pairs of lines, then the credits.
static const LignePanneau LIGNES[] = {
    LIGNE_PANNEAU(0, "Cliquer gauche (droit) sur la roue d'entrainement"),
    LIGNE_PANNEAU(16, "pour acc\xe9l\xe9rer(ralentir)."),
    LIGNE_PANNEAU(48, "Cliquer gauche (droit) sur les voltm\xe8tres"),
    LIGNE_PANNEAU(64, "pour visualiser(effacer) la tension."),
    LIGNE_PANNEAU(96, "Cliquer gauche (droit) sur l'aimant"),
    LIGNE_PANNEAU(112, "pour visualiser(effacer) le champs."),
    LIGNE_PANNEAU(148, AUTHOR_CREDIT),
    LIGNE_PANNEAU(164, "Physique appliqu\xe9"
                       "e"),
    LIGNE_PANNEAU(180, SCHOOL_CREDIT),
};
const Panneau MODE_EMPLOI = {0, LIGNES, sizeof LIGNES / sizeof LIGNES[0]};

namespace {

// A click strictly inside the square of half-width `h` around the point at
// radius `r` and angle `a`; each bound truncated, then offset by the centre.
bool DansCarre(int x, int y, double r, double a, double h) {
  return (int)(r * cosinus(a) - h) + CENTRE_X < x &&
         x < (int)(r * cosinus(a) + h) + CENTRE_X &&
         (int)(r * sinus(a) - h) + CENTRE_Y < y &&
         y < (int)(r * sinus(a) + h) + CENTRE_Y;
}

bool SurRoue(int x, int y) {
  return DansCarre(x, y, DISTANCE_ROUE, A_ROUE, RAYON_ROUE);
}
bool SurVolt1(int x, int y) {
  return DansCarre(x, y, DISTANCE_VOLT, A_VOLT1, RAYON_VOLT);
}
bool SurVolt2(int x, int y) {
  return DansCarre(x, y, DISTANCE_VOLT, A_VOLT2, RAYON_VOLT);
}
bool SurVolt3(int x, int y) {
  return DansCarre(x, y, DISTANCE_VOLT, A_VOLT3, RAYON_VOLT);
}

void Peindre(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = DebutPeinture(hwnd, &ps);
  ModeEmploi(dc, MODE_EMPLOI);
  CreateBobine1cable(dc);
  CreateBobine2cable(dc);
  CreateBobine3cable(dc);
  CreateBobine1volt(dc);
  CreateBobine2volt(dc);
  CreateBobine3volt(dc);
  CreateBobine1(dc);
  CreateBobine2(dc);
  CreateBobine3(dc);
  CreateAxe(dc);
  Mecanic_entraine(dc, teta, old_teta, true);
  FinPeinture(hwnd, &ps);
}

void ClicGauche(HWND hwnd, int x, int y) {
  // The step is taken in double and rounded back to float, after the limit
  // test, so the limits land a hair past the tenths.
  if (SurRoue(x, y) && delta_teta > -LIMITE_ROUE)
    delta_teta = (float)(delta_teta - PAS_ROUE);
  if (SurVolt2(x, y))
    volt2_selected = true;
  if (SurVolt1(x, y))
    volt1_selected = true;
  if (SurVolt3(x, y))
    volt3_selected = true;
  if (SurRotor(x, y)) {
    champs_selected = true;
    HDC dc = DcScene(hwnd);
    CentralPaint(dc, RAYON_ROTOR, background_pen);
    RendDcScene(hwnd, dc);
  }
}

void ClicDroit(HWND hwnd, int x, int y) {
  if (SurRoue(x, y) && delta_teta < LIMITE_ROUE)
    delta_teta = (float)(delta_teta + PAS_ROUE);
  if (SurVolt1(x, y))
    volt1_selected = false;
  if (SurVolt2(x, y))
    volt2_selected = false;
  if (SurVolt3(x, y))
    volt3_selected = false;
  if (SurRotor(x, y)) {
    champs_selected = false;
    HDC dc = DcScene(hwnd);
    CentralPaint(dc, RAYON_ROTOR, background_pen);
    // The wipe bites into the innermost turns: redraw the coils.
    CreateBobine1(dc);
    CreateBobine2(dc);
    CreateBobine3(dc);
    RendDcScene(hwnd, dc);
  }
}

} // namespace

// Each target's letter and the middle of its square.
static const ToucheCible CIBLES[] = {
    {'E', 151, 480, "roue d'entra\xeenement, acc\xe9l\xe9rer (ralentir)", 0,
     true},
    {'G', 80, 376, "voltm\xe8tre de gauche", 1, true},
    {'H', 274, 91, "voltm\xe8tre du haut", 1, true},
    {'D', 425, 402, "voltm\xe8tre de droite", 1, true},
    {'R', CENTRE_X, CENTRE_Y, "aimant, son champ", 2, true},
};
// What the picture's colours mean, for those who cannot tell them apart.
static const char COULEURS[] =
    "Tensions : courbe verte pour le voltm\xe8tre de gauche, rouge pour celui "
    "du haut, bleue pour celui de droite ; le V de chaque voltm\xe8tre a la "
    "couleur de sa courbe.\n"
    "Rotor : p\xf4le nord de l'aimant en rouge, p\xf4le sud en bleu ; son "
    "champ radial en fl\xe8"
    "ches rouges.\n";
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
    Peindre(hwnd);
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
