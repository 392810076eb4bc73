// Headless tick throughput: the program's window on the headless backend,
// every display switched on and the machine at full speed, then ticks
// through the real message loop (GetMessageA with the virtual clock jumping
// to the next timer, DispatchMessageA to the window procedure).
#include <benchmark/benchmark.h>
#include <pf/testing.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commandes.h"
#include "fenetre.h"
#include "grammar.h"
#include "layer_stage.h"
#include "player.h"

namespace {

// The scenes of bench/scenes/, played by the scenario engine as the runner
// plays them: every display on, the machine at full speed.
std::vector<scenario::Command> LitScene(const char *name) {
  std::ifstream in(std::string(BENCH_SCENES) + "/" + name + ".scenario");
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<scenario::Command> commands;
  scenario::Error error;
  if (!in || !scenario::parse(text.str(), &commands, &error)) {
    fprintf(stderr, "bench/scenes/%s.scenario: %s\n", name,
            in ? scenario::error_text(error).c_str() : "cannot be read");
    exit(2);
  }
  return commands;
}

// A scene has no files: no snapshot, no clip.
void NoSnapshot(void *, const std::string &) {}
void NoRecord(void *, const scenario::Command &, int, int) {}
void NoStop(void *) {}

struct Lecture {
  scenario::Player player;
  bool done = false;
};

// Whenever the loop would wait: the scene's next command, then the virtual
// clock straight to the next timer.
pf::Idle Joue(void *user) {
  Lecture &s = *static_cast<Lecture *>(user);
  const scenario::Stage stage =
      layer_stage::stage(&s, NoSnapshot, NoRecord, NoStop);
  const scenario::Step step = scenario::player_step(&s.player, stage);
  s.done = step == scenario::Step::Done;
  return step == scenario::Step::Acted ? pf::Idle::Acted : pf::Idle::Tick;
}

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

void Ticks(benchmark::State &state, const char *scene) {
  static Lecture s;
  s = Lecture{};
  scenario::player_add(&s.player, LitScene(scene));
  pf::set_idle(Joue, &s);
  HWND hwnd = Ouvre();
  MSG msg;
  // The scene's commands, each dispatched.
  while (!s.done && GetMessageA(&msg, NULL, 0, 0) != 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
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

#ifdef BENCH_moteur
void BM_Ticks(benchmark::State &state) { Ticks(state, "moteur"); }
BENCHMARK(BM_Ticks)->Name("moteur/tout");
#else
void BM_Ticks(benchmark::State &state) { Ticks(state, "generatrice_aimant"); }
BENCHMARK(BM_Ticks)->Name("generatrice/aimant");
void BM_TicksChamp(benchmark::State &state) {
  Ticks(state, "generatrice_champ");
}
BENCHMARK(BM_TicksChamp)->Name("generatrice/champ");
#endif

} // namespace

BENCHMARK_MAIN();
