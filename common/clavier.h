// The keyboard and the pace of the animation, the same in both programs.
// Space pauses and resumes; Right runs exactly one tick (and pauses first
// if needed); L switches slow motion on and off, one tick every fourth
// timer message; F1 shows the state in words, the keys and what the
// colours mean in a message box. Each click target has
// a letter that acts as a left click on it, and with Shift as a right
// click. The window's title says when the animation is paused or slowed.
#ifndef CLAVIER_H
#define CLAVIER_H

#include <windows.h>

extern bool en_pause;
extern bool au_ralenti;
extern int messages_ralenti; // timer messages since the last slow tick

// Timer messages per tick in slow motion.
const int RALENTI = 4;

// A click target's key: its letter (the virtual-key code), a point that lies
// in that target's region and in no other, what the target is, for the help
// box (Latin-1), the line of the state in words that tells its state, and
// whether a right click on it does anything.
struct ToucheCible {
  char lettre;
  int x, y;
  const char *role;
  int phrase;
  bool droit;
};

// What the keyboard needs of a program: its title, its tick, its state in
// words, its two click handlers, its targets' keys, and what the colours of
// its picture mean where they carry meaning (Latin-1, a sentence a line).
struct Clavier {
  const char *titre;
  void (*tick)(HWND hwnd);
  const char *(*etat_en_mots)();
  void (*clic_gauche)(HWND hwnd, int x, int y);
  void (*clic_droit)(HWND hwnd, int x, int y);
  const ToucheCible *cibles;
  int nombre;
  const char *couleurs;
};

// WM_TIMER: one tick, none while paused, and in slow motion one at every
// RALENTI-th timer message.
void Minuteur(HWND hwnd, const Clavier &clavier);

// WM_KEYDOWN: the key `touche`, lParam as the message gives it (bit 30 set
// on an auto-repeat, which only the step follows).
void Touche(HWND hwnd, WPARAM touche, LPARAM lParam, const Clavier &clavier);

#endif
