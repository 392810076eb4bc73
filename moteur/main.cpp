#include <windows.h>

#include "fenetre.h"
#include "moteur.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  return FenetrePrincipale(hInstance, nCmdShow, "MOTEUR SYNCHRONE", WndProc);
}
