// The painting engine's update step on a 512 x 512 canvas: 100 copy disks of radius 30 under a
// range image, 100 clear disks, 50 cover disks, and a whole 300-pixel interpolated copy stroke.
// Each runs three ways: the engine's fast pass, the point-by-point definition, and a plain
// memcpy moving as many bytes as the step reads and writes (half of them read, half written).
// Then a scribble as fast as a child's finger goes: the largest brush (the copy brush of radius
// 30, under the range image) at 10,000 points a second, one touch sample and one update a frame
// at 60 fps, and what each frame's painting costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/SummaryRegistry.h"
#include "tests/game/painting/PaintProbe.h"
#include "tests/game/painting/PaintReference.h"

using engine::Image;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kSide = 512;
constexpr int kRadius = 30;

enum class Case { Copy, Clear, Cover, Stroke };
enum class Way { Fast, Reference, Memcpy };

const char* caseName(Case c) {
    switch (c) {
        case Case::Copy: return "copy";
        case Case::Clear: return "clear";
        case Case::Cover: return "cover";
        case Case::Stroke: return "stroke";
    }
    return "";
}

// A face-like range: an opaque ellipse with a ragged edge, transparent around it.
RefPtr<Image> ellipseRange(std::mt19937& rng) {
    RefPtr<Image> range = Image::create(kSide, kSide);
    std::uniform_real_distribution<float> jitter(-0.04f, 0.04f);
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const float u = (x - 256.0f) / 230.0f, v = (row - 256.0f) / 200.0f;
            uint8_t* p = range->data() + (static_cast<size_t>(row) * kSide + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = u * u + v * v + jitter(rng) < 1.0f ? 255 : 0;
        }
    return range;
}

struct Bench {
    RefPtr<Image> canvas, source, range;
    RefPtr<PaintProbe> painter = engine::makeRef<PaintProbe>();
    std::vector<DrawRect> disks;       // one batch of disks
    std::vector<DrawRect> coverDisks;  // the cover brush's batch: the first 50
    std::vector<DrawRect> stroke;      // the stroke's whole queue
    std::vector<uint8_t> copyFrom, copyTo;

    Bench() {
        std::mt19937 rng(512);
        canvas = randomImage(rng, kSide, kSide);
        source = randomImage(rng, kSide, kSide);
        range = ellipseRange(rng);
        painter->setRadius(kRadius);
        std::uniform_real_distribution<float> where(0.0f, static_cast<float>(kSide));
        for (int i = 0; i < 100; ++i) painter->decodePointVector(Vec2(where(rng), where(rng)));
        disks = painter->drawRectQueue;
        coverDisks.assign(disks.begin(), disks.begin() + 50);
        painter->drawRectQueue.clear();
        painter->useImages(canvas.get(), source.get(), range.get(), DRAW_COPY, kRadius);
        painter->setIsAuto(true);
        painter->onBeganTouch(Vec2(106.3f, 190.8f));
        painter->onMovedTouch(Vec2(406.3f, 270.8f), true);
        stroke = painter->drawRectQueue;
        painter->drawRectQueue.clear();
        copyFrom.assign(size_t{16} << 20, 1);
        copyTo.assign(copyFrom.size(), 0);
    }

    static DRAWTYPE typeOf(Case c) {
        return c == Case::Clear ? DRAW_CLEAR : c == Case::Cover ? DRAW_COVER : DRAW_COPY;
    }
    // The copy brushes paint under the range; clear ignores it, cover runs unlimited here.
    Image* rangeOf(Case c) const { return c == Case::Copy || c == Case::Stroke ? range.get() : nullptr; }
    const std::vector<DrawRect>& batchOf(Case c) const { return c == Case::Cover ? coverDisks : disks; }
    paintref::Surface surfaceOf(Case c) const { return {canvas.get(), source.get(), rangeOf(c), kRadius}; }

    void prepare(Case c) {
        painter->useImages(canvas.get(), source.get(), rangeOf(c), typeOf(c), kRadius);
        painter->setIsAuto(true);
    }

    // One update step from a full queue, as the engine runs it.
    void fastStep(Case c) {
        painter->drawRectQueue = batchOf(c);
        painter->update(0.05f);
    }
    // The stroke from the first touch to the step that ends it.
    void drawStroke() {
        painter->onBeganTouch(Vec2(106.3f, 190.8f));
        painter->onMovedTouch(Vec2(406.3f, 270.8f), true);
        painter->onEndTouch();
        while (!painter->drawRectQueue.empty()) painter->update(0.05f);
        painter->update(0.05f);
        // Ending the stroke let go of the pictures; the next run registers them again.
        painter->setDrawImage(source.get());
        painter->setRangeImage(range.get());
    }
    void fast(Case c) {
        if (c == Case::Stroke)
            drawStroke();
        else
            fastStep(c);
    }
    void reference(Case c, paintref::Traffic* traffic = nullptr) {
        if (c != Case::Stroke) {
            paintref::pass(typeOf(c), surfaceOf(c), batchOf(c), traffic);
            return;
        }
        std::vector<DrawRect> queue = stroke;
        while (!queue.empty()) paintref::step(DRAW_COPY, surfaceOf(c), queue, traffic);
    }
    size_t memcpyBytes(Case c) {
        paintref::Traffic traffic;
        RefPtr<Image> saved = canvas->clone();
        reference(c, &traffic);
        std::memcpy(canvas->data(), saved->data(), canvas->dataLength());
        return std::min((traffic.read + traffic.written) / 2, copyFrom.size());
    }
    void copyBytes(size_t bytes) {
        std::memcpy(copyTo.data(), copyFrom.data(), bytes);
        benchmark::DoNotOptimize(copyTo.data());
        benchmark::ClobberMemory();
    }
    void run(Case c, Way w, size_t bytes) {
        switch (w) {
            case Way::Fast: fast(c); break;
            case Way::Reference: reference(c); break;
            case Way::Memcpy: copyBytes(bytes); break;
        }
    }

    // Both ways from the same canvas must end on the same pixels.
    bool agrees(Case c) {
        RefPtr<Image> saved = canvas->clone();
        prepare(c);
        fast(c);
        RefPtr<Image> byFast = canvas->clone();
        std::memcpy(canvas->data(), saved->data(), canvas->dataLength());
        reference(c);
        const bool same = samePixels(*canvas, *byFast);
        std::memcpy(canvas->data(), saved->data(), canvas->dataLength());
        return same;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_Paint(benchmark::State& state, Case c, Way w) {
    Bench& b = bench();
    b.prepare(c);
    const size_t bytes = w == Way::Memcpy ? b.memcpyBytes(c) : 0;
    for (auto _ : state) {
        b.run(c, w, bytes);
        benchmark::ClobberMemory();
    }
    if (bytes) state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// A scribble bouncing over the canvas at 10,000 points a second (canvas pixels are design points:
// the egg and the nail are drawn at design size), one sample a frame.
class Scribble {
public:
    static constexpr float kSpeed = 10000.0f;
    static constexpr float kFrame = 1.0f / 60;

    void begin(Bench& b) {
        b.prepare(Case::Copy);
        at = Vec2(106.3f, 190.8f);
        const float angle = 0.61f;
        velocity = Vec2(std::cos(angle) * kSpeed, std::sin(angle) * kSpeed);
        b.painter->onBeganTouch(at);
        b.painter->update(kFrame);
    }
    // One frame: the finger's sample, then the painter's step. Returns what is left queued.
    size_t frame(Bench& b) {
        at = at + velocity * kFrame;
        bounce(at.x, velocity.x);
        bounce(at.y, velocity.y);
        b.painter->onMovedTouch(at, true);
        b.painter->update(kFrame);
        return b.painter->drawRectQueue.size();
    }

private:
    // Off the canvas's margin of 20 pixels the finger turns back.
    static void bounce(float& p, float& v) {
        constexpr float lo = 20, hi = kSide - 20;
        if (p < lo) p = 2 * lo - p, v = -v;
        if (p > hi) p = 2 * hi - p, v = -v;
    }
    Vec2 at, velocity;
};

void BM_PaintScribbleFrame(benchmark::State& state) {
    Bench& b = bench();
    Scribble scribble;
    scribble.begin(b);
    size_t left = 0;
    for (auto _ : state) {
        left = std::max(left, scribble.frame(b));
        benchmark::ClobberMemory();
    }
    state.counters["left_queued"] = static_cast<double>(left);
}
BENCHMARK(BM_PaintScribbleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_Paint, copy_fast, Case::Copy, Way::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, copy_reference, Case::Copy, Way::Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, copy_memcpy, Case::Copy, Way::Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, clear_fast, Case::Clear, Way::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, clear_reference, Case::Clear, Way::Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, clear_memcpy, Case::Clear, Way::Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, cover_fast, Case::Cover, Way::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, cover_reference, Case::Cover, Way::Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, cover_memcpy, Case::Cover, Way::Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, stroke_fast, Case::Stroke, Way::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, stroke_reference, Case::Stroke, Way::Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, stroke_memcpy, Case::Stroke, Way::Memcpy)->Unit(benchmark::kMicrosecond);

// Median microseconds of one run, over enough runs to fill about a fifth of a second.
double medianMicros(Bench& b, Case c, Way w, size_t bytes) {
    using Clock = std::chrono::steady_clock;
    auto once = [&] {
        const auto start = Clock::now();
        b.run(c, w, bytes);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    const double first = std::max(once(), 0.01);
    const int runs = std::clamp(static_cast<int>(200000.0 / first), 11, 2001);
    std::vector<double> times(static_cast<size_t>(runs));
    for (double& t : times) t = once();
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

int printSummary() {
    Bench& b = bench();
    int status = 0;
    for (Case c : {Case::Copy, Case::Clear, Case::Cover, Case::Stroke}) {
        if (!b.agrees(c)) {
            std::fprintf(stderr, "paint %s: fast pass differs from the definition\n", caseName(c));
            status = 1;
        }
        b.prepare(c);
        const size_t bytes = b.memcpyBytes(c);
        const double fast = medianMicros(b, c, Way::Fast, bytes);
        const double reference = medianMicros(b, c, Way::Reference, bytes);
        const double copy = medianMicros(b, c, Way::Memcpy, bytes);
        std::printf("paint %s fast_us=%.1f reference_us=%.1f memcpy_us=%.1f speedup=%.2f memcpy_ratio=%.2f\n",
                    caseName(c), fast, reference, copy, reference / fast, fast / copy);
    }

    // Four seconds of scribbling, five times over: each frame's painting cost, and whether any
    // paint is still waiting when the frame is over (the paint trails the finger).
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    size_t left = 0;
    for (int run = 0; run < 5; ++run) {
        Scribble scribble;
        scribble.begin(b);
        for (int f = 0; f < 240; ++f) {
            const auto start = Clock::now();
            left = std::max(left, scribble.frame(b));
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    const double frameBudget = 1e6 / 60;
    const double worst = frames.back();
    std::printf("paint scribble_10000pt_s radius=%d frame_median_us=%.1f frame_p99_us=%.1f frame_max_us=%.1f "
                "budget_share=%.3f left_queued=%zu\n",
                kRadius, frames[frames.size() / 2], frames[frames.size() * 99 / 100], worst,
                frames[frames.size() / 2] / frameBudget, left);
    if (left != 0) {
        std::fprintf(stderr, "paint scribble: paint left queued after a frame\n");
        status = 1;
    }
    return status;
}

const bool registered = registerSummary("--paint-summary", printSummary);

}  // namespace
