// Throughput of BlitBlend scaling a 2048 × 2048 source onto a whole 4096 × 4096 buffer.
#include <benchmark/benchmark.h>

#include "utility/blend.h"

using namespace bp;

namespace {

// Fills a cx × cy buffer with a fixed pattern in which every fourth column is fully transparent
// and the rest have alpha 200.
ImageBuffer MakePattern(int cx, int cy) {
    ImageBuffer ib(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            ib[y][x] = RGBA{uint8_t(x * 7 + y), uint8_t(x ^ y), uint8_t(y * 3), uint8_t(x % 4 == 0 ? 0 : 200)};
    return ib;
}

// Argument: the blend mode (0 the opacity blend, 2 colour, 7 copy, 8 alpha-weighted).
void BM_BlitBlend4096(benchmark::State& state) {
    const int mode = int(state.range(0));
    // Built once and shared by every argument; the destination is rebuilt per argument, so later
    // iterations blend onto earlier results.
    static const ImageBuffer src = MakePattern(2048, 2048);
    ImageBuffer dst = MakePattern(4096, 4096);
    for (auto _ : state) {
        BlitBlend(dst, Rect(0, 0, 4096, 4096), src, Rectf(0, 0, 2048, 2048), mode, 180);
        benchmark::DoNotOptimize(dst.Begin());
        benchmark::ClobberMemory();
    }
    // Counts destination pixels: 4096 × 4096 = 16,777,216 per iteration, at 4 bytes each.
    state.SetItemsProcessed(state.iterations() * 4096LL * 4096LL);
    state.SetBytesProcessed(state.iterations() * 4096LL * 4096LL * 4);
}
BENCHMARK(BM_BlitBlend4096)->Arg(0)->Arg(7)->Arg(8)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
