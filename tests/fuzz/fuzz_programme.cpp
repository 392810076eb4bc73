// One program's window driven through the real message loop by a random
// sequence of ticks, clicks of either button at any 16-bit coordinates,
// repaints of random rectangles and resizes. Checks the state bounds after
// each step and that every object and context is given back once the window
// is gone.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <windows.h>

#include "commandes.h"
#include "etat_test.h"
#include "fenetre.h"
#include "pf/testing.h"

namespace {

void die(const char *what) {
  fprintf(stderr, "fuzz: %s\n", what);
  abort();
}

// The loop runs until it would wait `waits` times; each wait lets the
// virtual clock reach the timer, so each one is followed by a tick.
int g_waits = 0;
pf::Idle idle(void *) {
  g_waits--;
  return pf::Idle::Tick;
}

void pump(int waits) {
  g_waits = waits;
  MSG msg;
  while (g_waits > 0) {
    if (GetMessageA(&msg, NULL, 0, 0) == 0)
      die("the program quit");
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

int coordinate(FuzzedDataProvider &in, int size) {
  if (in.ConsumeBool())
    return in.ConsumeIntegralInRange(-32768, 65535);
  return in.ConsumeIntegralInRange(-10, size + 10);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool registered = EnregistreClasse(WndProc) != 0;
  if (!registered)
    die("no window class");
  FuzzedDataProvider in(data, size);
  const pf::LiveCounts before = pf::live_counts();
  EtatAuDepart();
  pf::set_idle(idle, nullptr);
  HWND hwnd = CreeFenetre(TITRE);
  if (!hwnd)
    die("no window");
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  int w = client.right, h = client.bottom;

  for (int step = 0; step < 200 && in.remaining_bytes() > 0; step++) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
    case 1:
      pump(in.ConsumeIntegralInRange(1, 100));
      break;
    case 2:
    case 3: {
      int button = in.ConsumeIntegralInRange(0, 1);
      int x = coordinate(in, w), y = coordinate(in, h);
      pf::push_button(button, x, y);
      pump(1);
      break;
    }
    case 4: {
      RECT r;
      r.left = coordinate(in, w);
      r.top = coordinate(in, h);
      r.right = coordinate(in, w);
      r.bottom = coordinate(in, h);
      InvalidateRect(hwnd, in.ConsumeBool() ? &r : nullptr, in.ConsumeBool());
      pump(1);
      break;
    }
    case 5:
      w = in.ConsumeIntegralInRange(0, 1200);
      h = in.ConsumeIntegralInRange(0, 900);
      pf::push_resize(w, h);
      pump(1);
      break;
    }
    char why[128];
    if (!EtatDansSesBornes(why, sizeof why))
      die(why);
  }

  DestroyWindow(hwnd);
  // Take the quit message that the destruction posted.
  MSG msg;
  if (GetMessageA(&msg, NULL, 0, 0) != 0)
    die("no quit message after the window was destroyed");
  pf::set_idle(nullptr, nullptr);
  pf::LiveCounts after = pf::live_counts();
  if (after.pens != before.pens || after.brushes != before.brushes ||
      after.regions != before.regions || after.dcs != before.dcs)
    die("objects or contexts not given back");
  return 0;
}
