/*
 * Starts the generator by handing its title and window procedure to FenetrePrincipale, whose
 * result becomes the exit code.
 */
#include <windows.h>

#include "fenetre.h"
#include "generatrice.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return FenetrePrincipale(hInstance, nCmdShow, "GENERATRICE SYNCHRONE",
                           WndProc);
}
