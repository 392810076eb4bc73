// The keyboard: pause, one step, slow motion, the help box and the click
// targets' letters, and the title that shows the pace.
#include "clavier.h"

#include <stdio.h>

bool en_pause = false;
bool au_ralenti = false;
int messages_ralenti = 0;

namespace {

// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
const LPARAM DEJA_ENFONCEE = (LPARAM)1 << 30;

const char AIDE_TEMPS[] =
    "Espace : pause, reprise.\n"
    "Fl\xe8"
    "che droite : un pas de l'animation (maintenue : pas \xe0 pas).\n"
    "L : ralenti (quatre fois moins vite), vitesse normale.\n"
    "F1 : cette aide.\n"
    "\n"
    "Chaque lettre agit comme un clic gauche, avec Maj comme un clic droit :\n";

// The program's title with the pace after it.
void Titre(HWND hwnd, const char *titre) {
  const char *allure = en_pause ? (au_ralenti ? " (pause, lent)" : " (pause)")
                                : (au_ralenti ? " (lent)" : "");
  char texte[64];
  snprintf(texte, sizeof texte, "%s%s", titre, allure);
  SetWindowTextA(hwnd, texte);
}

// The help box: the state in words first, so that a screen reader reads it
// out with the box, then the keys of the pace, the targets' letters and
// what the colours mean.
void Aide(HWND hwnd, const Clavier &clavier) {
  char texte[2048];
  size_t n = (size_t)snprintf(texte, sizeof texte, "%s\n%s",
                              clavier.etat_en_mots(), AIDE_TEMPS);
  for (int i = 0; i < clavier.nombre && n < sizeof texte; i++)
    n += (size_t)snprintf(texte + n, sizeof texte - n, "%c : %s.\n",
                          clavier.cibles[i].lettre, clavier.cibles[i].role);
  if (n < sizeof texte)
    snprintf(texte + n, sizeof texte - n, "\nCouleurs :\n%s", clavier.couleurs);
  MessageBoxA(hwnd, texte, clavier.titre, MB_OK | MB_ICONINFORMATION);
}

} // namespace

void Minuteur(HWND hwnd, const Clavier &clavier) {
  if (en_pause)
    return;
  if (au_ralenti) {
    messages_ralenti++;
    if (messages_ralenti < RALENTI)
      return;
    messages_ralenti = 0;
  }
  clavier.tick(hwnd);
}

void Touche(HWND hwnd, WPARAM touche, LPARAM lParam, const Clavier &clavier) {
  if (touche == VK_RIGHT) {
    if (!en_pause) {
      en_pause = true;
      Titre(hwnd, clavier.titre);
    }
    clavier.tick(hwnd);
    return;
  }
  // Held down, the other keys act once, as a click does.
  if (lParam & DEJA_ENFONCEE)
    return;
  if (touche == VK_SPACE) {
    en_pause = !en_pause;
    Titre(hwnd, clavier.titre);
  } else if (touche == 'L') {
    au_ralenti = !au_ralenti;
    messages_ralenti = 0;
    Titre(hwnd, clavier.titre);
  } else if (touche == VK_F1) {
    Aide(hwnd, clavier);
  } else {
    bool maj = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    for (int i = 0; i < clavier.nombre; i++)
      if (touche == (WPARAM)clavier.cibles[i].lettre) {
        const ToucheCible &c = clavier.cibles[i];
        if (maj)
          clavier.clic_droit(hwnd, c.x, c.y);
        else
          clavier.clic_gauche(hwnd, c.x, c.y);
      }
  }
}
