// The window shell: start-up failures, the loop and the exit code.
#include <string.h>

#include "fenetre_test.h"

namespace {

// These tests run the whole shell, which registers its own class, so they
// rename the class to one that is not registered yet and put the name back
// afterwards.
class Coquille : public ::testing::Test {
protected:
  char nom[16];
  void SetUp() override {
    memcpy(nom, g_szClassName, sizeof nom);
    // An earlier test's window, destroyed, left its quit message: take it
    // (with no window open, the call returns at once either way).
    MSG msg;
    GetMessageA(&msg, NULL, 0, 0);
  }
  void TearDown() override {
    memcpy(g_szClassName, nom, sizeof nom);
    pf::set_idle(nullptr, nullptr);
    pf::headless_fail_open(false);
  }
};

TEST_F(Coquille, CreationFailureShowsItsBoxAndReturnsNonZero) {
  strcpy(g_szClassName, "EssaiCreation");
  pf::headless_fail_open(true);
  testing::internal::CaptureStderr();
  int code = FenetrePrincipale(NULL, SW_SHOWNORMAL, TITRE_FENETRE, WndProc);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("Error!: Window Creation Failed!"), std::string::npos)
      << err;
  EXPECT_EQ(err.find("Registration"), std::string::npos) << err;

  // The class is now taken: the same start fails at registration and does
  // not try to open a window.
  pf::headless_fail_open(true);
  testing::internal::CaptureStderr();
  code = FenetrePrincipale(NULL, SW_SHOWNORMAL, TITRE_FENETRE, WndProc);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("Error!: Window Registration Failed!"), std::string::npos)
      << err;
  EXPECT_EQ(err.find("Creation"), std::string::npos) << err;
  EXPECT_EQ(err.find("no display"), std::string::npos) << err;
}

// A normal run ticks until the close box, then returns the quit code 0.
struct Fermeture {
  int attentes = 0;
  int largeur = 0, hauteur = 0;
};

pf::Idle Ferme(void *user) {
  Fermeture *f = (Fermeture *)user;
  if (f->attentes++ == 50) {
    pf::window_pixels(&f->largeur, &f->hauteur);
    pf::push_close();
    return pf::Idle::Acted;
  }
  return pf::Idle::Tick;
}

TEST_F(Coquille, ClosingTheWindowEndsWithCodeZero) {
  strcpy(g_szClassName, "EssaiBoucle");
  Fermeture f;
  pf::set_idle(Ferme, &f);
  EXPECT_EQ(FenetrePrincipale(NULL, SW_SHOWNORMAL, TITRE_FENETRE, WndProc), 0);
  EXPECT_GT(f.attentes, 50);
  // The loop ran with the programs' window, the one CreeFenetre makes.
  HWND fenetre = CreeFenetre(TITRE_FENETRE);
  ASSERT_NE(fenetre, (HWND)NULL);
  RECT client;
  GetClientRect(fenetre, &client);
  DestroyWindow(fenetre);
  EXPECT_GT(f.largeur, 0);
  EXPECT_EQ(f.largeur, client.right);
  EXPECT_EQ(f.hauteur, client.bottom);
}

} // namespace
