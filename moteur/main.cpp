/*
 * Starts the motor's window; FenetrePrincipale's result becomes the exit code.
 */
#include <windows.h>

#include "commandes.h"
#include "fenetre.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return FenetrePrincipale(hInstance, nCmdShow, TITRE, WndProc);
}
