// Test fixture shared by the common kit's tests and both programs' tests: the
// window under test on the headless backend, opened the way the shell opens
// it, and helpers to drive it and to look at what it drew. In a program's
// tests it is the program's window; in the common kit's, a bare window.
//
//   class MonTest : public FenetreTest {}; // or TEST_F(FenetreTest, ...)
//   TEST_F(MonTest, Exemple) {
//     Tick(10);       // ten WM_TIMER straight to WndProc
//     Gauche(20, 20); // a left click at (20, 20)
//     Appuie('A', true); // Shift+A through the message loop
//     auto calls = Journal([&] { Tick(); }); // the drawing calls of a tick
//     EXPECT_EQ(Pixel(CENTRE_X, CENTRE_Y), FOND); // a pixel, 0x00RRGGBB
//   }
//
// SetUp opens the window: the class "MyWindowClass" is registered once per
// process with the program's WndProc (as the shell does it), then the window
// is created (WM_CREATE starts the timer), shown and painted once. TearDown
// destroys it. The program's own state globals are not reset here: a
// program's fixture derives from this one and resets them before calling
// FenetreTest::SetUp().
#ifndef FENETRE_TEST_H
#define FENETRE_TEST_H

#include <stdint.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pf/testing.h>
#include <windows.h>

#include "clavier.h"
#include "fenetre.h"
#include "geometrie.h"
#include "mode_emploi.h"
#include "palette.h"
#include "primitives.h"

// The window procedure and title of the window under test: each test
// program defines them (a program's tests take the program's own).
LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
extern const char *const TITRE_FENETRE;

// Colours as the headless backend stores pixels (0x00RRGGBB).
const uint32_t FOND = 0x00C8C8, BLANC = 0xFFFFFF, NOIR = 0x000000;
const uint32_t CUIVRE = 0xFF6E00, ROUGE = 0xFF0000, BLEU = 0x0000FF;

// A COLORREF (0x00BBGGRR) as a stored pixel.
inline uint32_t Pixel_de(COLORREF c) {
  return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 |
         GetBValue(c);
}

// Points of the drawing log compared and printed in test messages.
inline bool operator==(const POINT &a, const POINT &b) {
  return a.x == b.x && a.y == b.y;
}
inline std::ostream &operator<<(std::ostream &o, const POINT &p) {
  return o << "(" << p.x << ", " << p.y << ")";
}
typedef std::vector<POINT> Points;

// A line of text as the drawing log shows it: its place and its bytes.
struct Texte {
  int x, y;
  std::string texte;
};

class FenetreTest : public ::testing::Test {
protected:
  HWND hwnd = NULL;

  void SetUp() override {
    en_pause = au_ralenti = false;
    messages_ralenti = 0;
    static bool enregistree = false;
    if (!enregistree) {
      ASSERT_NE(EnregistreClasse(WndProc), 0);
      enregistree = true;
    }
    hwnd = CreeFenetre(TITRE_FENETRE);
    ASSERT_NE(hwnd, (HWND)NULL);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }

  void TearDown() override {
    pf::log_enable(false);
    pf::log_clear();
    pf::set_idle(nullptr, nullptr);
    if (hwnd)
      DestroyWindow(hwnd);
    hwnd = NULL;
  }

  // Messages straight to the window procedure, as the loop would dispatch
  // them.
  LRESULT Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return WndProc(hwnd, message, wParam, lParam);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; i++)
      WndProc(hwnd, WM_TIMER, 1, 0);
  }
  void Gauche(int x, int y, int n = 1) {
    for (int i = 0; i < n; i++)
      WndProc(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  }
  void Droit(int x, int y, int n = 1) {
    for (int i = 0; i < n; i++)
      WndProc(hwnd, WM_RBUTTONDOWN, 0, MAKELPARAM(x, y));
  }
  // A key pressed, through the real loop: the backend's event becomes the
  // WM_KEYDOWN that the window procedure gets, Shift as GetKeyState says.
  void Appuie(int touche, bool maj = false, bool repetee = false) {
    pf::push_key(touche, maj, repetee);
    MSG msg;
    // A quit message left over from an earlier window comes first.
    while (GetMessageA(&msg, NULL, 0, 0) == 0) {
    }
    ASSERT_EQ(msg.message, (UINT)WM_KEYDOWN);
    DispatchMessageA(&msg);
  }
  // The window's title as the backend has it.
  static std::string Titre() { return pf::headless_title(); }
  // The whole client area invalidated and erased, then painted.
  void Repeindre() {
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
  }
  // `n` messages through the real loop (GetMessageA, DispatchMessageA): the
  // timer, input pushed with pf::push_button, paints. A quit
  // message left over from an earlier window is skipped.
  void Boucle(int n) {
    MSG msg;
    for (int i = 0; i < n; i++) {
      if (GetMessageA(&msg, NULL, 0, 0) == 0)
        continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // The drawing calls made while `f` runs.
  static std::vector<pf::DrawCall> Journal(const std::function<void()> &f) {
    pf::log_clear();
    pf::log_enable(true);
    f();
    pf::log_enable(false);
    std::vector<pf::DrawCall> calls = pf::log_calls();
    pf::log_clear();
    return calls;
  }
  // The drawing calls of a routine given a fresh device context.
  std::vector<pf::DrawCall> Dessin(const std::function<void(HDC)> &f) {
    HDC dc = GetDC(hwnd);
    std::vector<pf::DrawCall> calls = Journal([&] { f(dc); });
    ReleaseDC(hwnd, dc);
    return calls;
  }
  // Runs a routine on a fresh device context, without logging.
  void Dessine(const std::function<void(HDC)> &f) {
    HDC dc = GetDC(hwnd);
    f(dc);
    ReleaseDC(hwnd, dc);
  }

  // The client area's size, as the window has it.
  static int Largeur() {
    int w = 0, h = 0;
    pf::window_pixels(&w, &h);
    return w;
  }
  static int Hauteur() {
    int w = 0, h = 0;
    pf::window_pixels(&w, &h);
    return h;
  }
  // A client pixel (0x00RRGGBB); 0xFFFFFFFF outside the client area.
  static uint32_t Pixel(int x, int y) {
    int w = 0, h = 0;
    const uint32_t *p = pf::window_pixels(&w, &h);
    if (!p || x < 0 || y < 0 || x >= w || y >= h)
      return 0xFFFFFFFFu;
    return p[y * w + x];
  }
  // The whole client area, row after row.
  static std::vector<uint32_t> Image(int *w = nullptr, int *h = nullptr) {
    int lw = 0, lh = 0;
    const uint32_t *p = pf::window_pixels(&lw, &lh);
    if (w)
      *w = lw;
    if (h)
      *h = lh;
    return p ? std::vector<uint32_t>(p, p + (size_t)lw * lh)
             : std::vector<uint32_t>();
  }
  // How many pixels of colour `c` lie in the box [x0, x1) x [y0, y1).
  static int Compte(uint32_t c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        n += Pixel(x, y) == c;
    return n;
  }

  // What a moving figure's erase must be, over the strokes `calls` made: a
  // stroke drawn again on the same points in the window's colour or in white
  // (the colours the figures move over) erases the last stroke there, and
  // must be at least as wide as it, or a rim of the old image stays. Returns
  // how many erases it saw.
  static int VerifieEffacements(const std::vector<pf::DrawCall> &calls) {
    int vus = 0;
    for (size_t i = 0; i < calls.size(); i++) {
      const pf::DrawCall &e = calls[i];
      uint32_t couleur = Pixel_de(e.pen_colour);
      if (e.kind != pf::Draw::Polyline || (couleur != FOND && couleur != BLANC))
        continue;
      for (size_t j = i; j-- > 0;) {
        const pf::DrawCall &d = calls[j];
        if (d.kind != pf::Draw::Polyline || !(d.points == e.points))
          continue;
        if (d.pen_colour != e.pen_colour) {
          vus++;
          EXPECT_GE(e.pen_width, d.pen_width)
              << "an erase in 0x" << std::hex << couleur << std::dec
              << " narrower than the stroke it erases, at " << e.points[0];
        }
        break;
      }
    }
    return vus;
  }

  // The box [x0, x1) x [y0, y1), where the window draws nothing, in the
  // background colour, and a stroke across it drawn again with `fond`
  // leaves no trace.
  void FondEtEffacement(int x0, int y0, int x1, int y1, HPEN fond) {
    EXPECT_EQ(Compte(FOND, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
    Dessine([&](HDC dc) {
      SelectObject(dc, red_pen_3);
      CreateLine(dc, x0 + 10, y0 + 10, x1 - 10, y1 - 10);
    });
    EXPECT_GT(Compte(ROUGE, x0, y0, x1, y1), 0);
    Dessine([&](HDC dc) {
      SelectObject(dc, fond);
      CreateLine(dc, x0 + 10, y0 + 10, x1 - 10, y1 - 10);
    });
    EXPECT_EQ(Compte(FOND, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
  }

  // The whole client area filled with colour `c` (0x00RRGGBB).
  void Remplit(uint32_t c) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF));
    Dessine([&](HDC dc) { FillRect(dc, &r, b); });
    DeleteObject(b);
  }
  // The black pixels of the client area, as indices row after row.
  static std::vector<size_t> Encre() {
    std::vector<uint32_t> image = Image();
    std::vector<size_t> encre;
    for (size_t i = 0; i < image.size(); i++)
      if (image[i] == NOIR)
        encre.push_back(i);
    return encre;
  }

  // A program's instructions panel as a user reads it, drawn on white so
  // that each line's opaque cell shows: every line in black on the window's
  // colour, its cell inside the client area with `marge` pixels to spare on
  // the right and room below, no line hiding any part of another, its bytes
  // printable ASCII or Latin-1 letters (an accent written in UTF-8 brings a
  // byte below 0xC0), and the build's two credit lines among the lines.
  void VerifiePanneau(const Panneau &panneau, const char *auteur,
                      const char *ecole, int marge) {
    int w = 0, h = 0;
    Image(&w, &h);
    Remplit(BLANC);
    auto calls = Dessin([&](HDC dc) { ModeEmploi(dc, panneau); });
    const std::vector<size_t> tout = Encre();
    ASSERT_EQ(calls.size(), (size_t)panneau.nombre);
    std::vector<size_t> lignes; // the ink of each line drawn alone
    bool credit_auteur = false, credit_ecole = false;
    for (int i = 0; i < panneau.nombre; i++) {
      const pf::DrawCall &c = calls[i];
      SCOPED_TRACE(c.text);
      EXPECT_EQ(c.kind, pf::Draw::Text);
      EXPECT_EQ(Pixel_de(c.text_colour), NOIR);
      EXPECT_EQ(Pixel_de(c.bk_colour), FOND);
      for (unsigned char o : c.text)
        EXPECT_TRUE((o >= 0x20 && o <= 0x7E) || o >= 0xC0)
            << "byte 0x" << std::hex << (int)o;
      credit_auteur |= c.text.find(auteur) != std::string::npos;
      credit_ecole |= c.text.find(ecole) != std::string::npos;

      Remplit(BLANC);
      const Panneau seule = {panneau.x, &panneau.lignes[i], 1};
      Dessine([&](HDC dc) { ModeEmploi(dc, seule); });
      const int x = c.points[0].x, y = c.points[0].y;
      ASSERT_EQ(Pixel(x, y) == BLANC, false) << "no cell at its place";
      int droite = x, bas = y;
      while (droite < w && Pixel(droite, y) != BLANC)
        droite++;
      while (bas < h && Pixel(x, bas) != BLANC)
        bas++;
      EXPECT_GE(x, 0);
      EXPECT_LE(droite, w - marge) << "the line runs into the right edge";
      EXPECT_LT(bas, h) << "the line runs off the bottom";
      EXPECT_GT(Compte(NOIR, x, y, droite, bas), 0) << "no ink";
      std::vector<size_t> seule_encre = Encre();
      lignes.insert(lignes.end(), seule_encre.begin(), seule_encre.end());
    }
    std::sort(lignes.begin(), lignes.end());
    EXPECT_TRUE(lignes == tout) << "a line hides part of another";
    EXPECT_TRUE(credit_auteur) << auteur;
    EXPECT_TRUE(credit_ecole) << ecole;
  }

  // An instructions panel as drawn: exactly `textes`, in this order, each in
  // black on the window's background colour.
  static void VerifieTextes(const std::vector<pf::DrawCall> &calls,
                            const std::vector<Texte> &textes) {
    ASSERT_EQ(calls.size(), textes.size());
    for (size_t i = 0; i < textes.size(); i++) {
      EXPECT_EQ(calls[i].kind, pf::Draw::Text);
      EXPECT_EQ(calls[i].points, (Points{{textes[i].x, textes[i].y}})) << i;
      EXPECT_EQ(calls[i].text, textes[i].texte) << i;
      EXPECT_EQ(calls[i].text_colour, RGB(0, 0, 0)) << i;
      EXPECT_EQ(calls[i].bk_colour, RGB(0, 200, 200)) << i;
    }
  }
};

#endif
