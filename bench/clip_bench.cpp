// The GIF encoder alone on frames of the window's size that change every
// pixel: COLOURS colours in runs of RUN pixels. The programs draw a few
// dozen colours in long runs; 255 colours in runs of one pixel is the most
// a frame's colour table is asked (its lookups happen where a run starts).
#include <benchmark/benchmark.h>

#include <stdint.h>

#include <vector>

#include "clip_encoder.h"

namespace {

bool Write(void *, const uint8_t *, size_t) { return true; }
bool Patch(void *, size_t, const uint8_t *, size_t) { return true; }
const char *Failure(void *) { return nullptr; }

void BM_Frame(benchmark::State &state) {
  const int w = 780, h = 557;
  const int colours = (int)state.range(0), run = (int)state.range(1);
  ClipEncoder e;
  const ClipSink sink = {nullptr, Write, Patch, Failure};
  if (!encoder_open(&e, sink, "bench", 4, 1, w, h)) {
    state.SkipWithError("encoder_open");
    return;
  }
  std::vector<uint32_t> px((size_t)w * h);
  uint64_t tick = 0;
  for (auto _ : state) {
    // Every pixel changes from the frame before.
    const size_t shift = (size_t)(tick / 4 % 2) + 1;
    for (size_t i = 0; i < px.size(); i++)
      px[i] = (uint32_t)((i / run + shift) % colours) * 0x010101u;
    if (!encoder_frame(&e, px.data(), w, h, tick)) {
      state.SkipWithError("encoder_frame");
      return;
    }
    tick += 4;
  }
  encoder_close(&e, tick);
  state.counters["frames/s"] = benchmark::Counter((double)state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Args({32, 16})->Args({255, 1})->Unit(
    benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
