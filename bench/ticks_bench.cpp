// Headless tick throughput: the program's window on the headless backend,
// every display switched on and the machine at full speed, then ticks
// through the real message loop (GetMessageA with the virtual clock jumping
// to the next timer, DispatchMessageA to the window procedure).
#include <benchmark/benchmark.h>
#include <pf/testing.h>
#include <windows.h>

#include "commandes.h"
#include "fenetre.h"

namespace {

struct Clic {
  int x, y, fois;
};

#ifdef BENCH_moteur
// The supply at its fastest step (ten clicks on ALIM), the three coils'
// fields, then the rotor: the resultant field and the Laplace forces.
const Clic kTout[] = {
    {20, 20, 10}, {100, 290, 1}, {350, 130, 1}, {350, 450, 1}, {260, 290, 1}};
const bool kAChamp = false;
const Clic kChamp = {0, 0, 0};
#else
// The wheel at its fastest (eleven clicks) and the three voltmeters; the
// second case adds the rotor's field in place of the magnet.
const Clic kTout[] = {
    {150, 480, 11}, {80, 376, 1}, {275, 90, 1}, {425, 402, 1}};
const bool kAChamp = true;
const Clic kChamp = {260, 290, 1};
#endif

// The virtual clock runs straight to the next timer whenever the loop would
// wait.
pf::Idle Aucune(void *) { return pf::Idle::Tick; }

HWND Ouvre() {
  static bool enregistree = false;
  if (!enregistree) {
    EnregistreClasse(WndProc);
    enregistree = true;
  }
  HWND hwnd = CreeFenetre(TITRE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return hwnd;
}

// Pushes the clicks and plays the loop until each has been dispatched.
void Clique(const Clic &c) {
  MSG msg;
  for (int i = 0; i < c.fois; i++) {
    pf::push_button(0, c.x, c.y);
    while (GetMessageA(&msg, NULL, 0, 0) != 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      if (msg.message == WM_LBUTTONDOWN)
        break;
    }
  }
}

void Ticks(benchmark::State &state, bool champ) {
  pf::set_idle(Aucune, nullptr);
  HWND hwnd = Ouvre();
  for (const Clic &c : kTout)
    Clique(c);
  if (champ && kAChamp)
    Clique(kChamp);
  MSG msg;
  int64_t ticks = 0;
  for (auto _ : state) {
    // One timer message, and whatever the loop does around it.
    for (;;) {
      if (GetMessageA(&msg, NULL, 0, 0) == 0)
        break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      if (msg.message == WM_TIMER)
        break;
    }
    ticks++;
  }
  state.counters["ticks/s"] =
      benchmark::Counter((double)ticks, benchmark::Counter::kIsRate);
  DestroyWindow(hwnd);
  pf::set_idle(nullptr, nullptr);
}

void BM_Ticks(benchmark::State &state) { Ticks(state, false); }
#ifdef BENCH_moteur
BENCHMARK(BM_Ticks)->Name("moteur/tout");
#else
BENCHMARK(BM_Ticks)->Name("generatrice/aimant");
void BM_TicksChamp(benchmark::State &state) { Ticks(state, true); }
BENCHMARK(BM_TicksChamp)->Name("generatrice/champ");
#endif

} // namespace

BENCHMARK_MAIN();
