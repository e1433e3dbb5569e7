// What keeping a render target's copy packed costs at a capture and at a restore, on a
// 1080 x 1920 window-sized picture (premultiplied RGBA):
//   egg     a capture as the craft rooms keep it: transparent but for an egg of 500 x 640 pixels
//           painted with a gradient (every pixel of it differs from its neighbour), flat bands
//           across it as a painted pattern leaves them;
//   screen  the worst case, a picture whose every pixel differs (a photograph-like frame): it
//           packs to its own size.
// BM_KeptCopyPack packs (what Texture::keepCopy does at the end of a capture), BM_KeptCopyUnpack
// unpacks (what a GPU object made anew is given), BM_KeptCopyMemcpy copies the raw pixels once,
// for scale. Each reports the packed size in `packed_kb`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/image/PackedPixels.h"

using engine::PackedPixels;

namespace {

constexpr int kWide = 1080, kHigh = 1920;

std::vector<uint8_t> picture(bool screen) {
    std::vector<uint8_t> px(static_cast<size_t>(kWide) * kHigh * 4, 0);
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            uint8_t* p = px.data() + (static_cast<size_t>(y) * kWide + x) * 4;
            if (screen) {
                p[0] = static_cast<uint8_t>(x * 7 + y), p[1] = static_cast<uint8_t>(x + y * 3);
                p[2] = static_cast<uint8_t>(x ^ y), p[3] = 255;
                continue;
            }
            const float u = (x - 540.0f) / 250.0f, v = (y - 960.0f) / 320.0f;
            if (u * u + v * v >= 1.0f) continue;
            if ((y / 40) % 3 == 0) {
                p[0] = 200, p[1] = 40, p[2] = 90, p[3] = 255;  // a flat band of the pattern
            } else {
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 128, p[3] = 255;
            }
        }
    return px;
}

void BM_KeptCopyPack(benchmark::State& state) {
    const std::vector<uint8_t> px = picture(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        PackedPixels packed(px.data(), px.size() / 4);
        bytes = packed.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["packed_kb"] = static_cast<double>(bytes) / 1024.0;
}

void BM_KeptCopyUnpack(benchmark::State& state) {
    const std::vector<uint8_t> px = picture(state.range(0) != 0);
    const PackedPixels packed(px.data(), px.size() / 4);
    std::vector<uint8_t> out(px.size());
    for (auto _ : state) {
        packed.unpackInto(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["packed_kb"] = static_cast<double>(packed.bytes()) / 1024.0;
}

void BM_KeptCopyMemcpy(benchmark::State& state) {
    const std::vector<uint8_t> px = picture(false);
    std::vector<uint8_t> out(px.size());
    for (auto _ : state) {
        std::memcpy(out.data(), px.data(), px.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_KeptCopyPack)->ArgName("screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptCopyUnpack)->ArgName("screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptCopyMemcpy)->Unit(benchmark::kMillisecond);
