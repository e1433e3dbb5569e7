// A long afternoon of play on the runner's host (offscreen SDL renderer, the real asset pack): a
// fixed script visits every room through the game's own flow again and again — each building,
// the dress-up room's egg room and the show room, the spa, the photo book, the album, home and
// the start scene — and samples the process's resident memory after every visit.
//
//   vexorine-bench --memory [WxH] [VISITS] [ROOM] [--renderer sdl|gles2]
//
// 768x1024 and 60 visits by default, on the SDL renderer (gles2: the GLES 2 backend on the runner's
// EGL context, a phone's own route); set LP_NUM_THREADS=1 so that the GL driver's copies count as
// a phone's shared memory would. ROOM plays only that visit of the round, again and again ("egg":
// the egg room from the street, left through its back button).
//
// prints one line per visit, `visit N ROOM rss_mb=… hwm_mb=… gpu_mb=… kept_mb=…` (hwm_mb: the
// high-water mark so far, gpu_mb: the bytes of every texture's GPU object, kept_mb: the CPU copies
// render targets keep of the player's work); per room `rebuild ROOM WxH max_ms=…`, the CPU time of
// the slowest frame in which the room was built behind the loading picture (decoding included);
// With VEXORINE_MEMORY_DETAIL=1 each visit line also tells where the memory is: anon_mb and file_mb
// (/proc/self/smaps_rollup: the process's own pages and those of files it maps, its libraries),
// heap_mb and heap_free_mb (glibc's heap: what it spans and what of that is free, mallinfo2),
// mmap_mb (blocks in their own mapping), textures (the texture cache's count), and when the
// high-water mark rose during the visit, hwm_rose_at_s (game seconds into the visit, its last rise)
// with rose_gpu_mb and rose_kept_mb (the textures' bytes at the end of that tick).
// then `memory WxH peak_mb=… visit10_mb=… last_mb=… gpu_peak_mb=… gpu_last_mb=… kept_last_mb=…
// visits=…`, peak_mb being the process's high-water mark.
#include <time.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchScript.h"
#include "bench/SummaryRegistry.h"
#include "engine/image/Texture.h"
#include "engine/image/TextureCache.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameScene.h"
#include "game/state/HouseType.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/RunnerOptions.h"

namespace {

// A field given in kB of a /proc file ("Field:   1234 kB" lines), in MB; 0 when it is not there.
double procFieldMb(const char* file, const std::string& field) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) != 0) continue;
        return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// A field of /proc/self/status ("VmRSS", "VmHWM") and of /proc/self/smaps_rollup ("Rss",
// "Anonymous"), in MB.
double statusMb(const std::string& field) { return procFieldMb("/proc/self/status", field); }
double rollupMb(const std::string& field) { return procFieldMb("/proc/self/smaps_rollup", field); }

double megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double cpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The runner's host, timing the frame in which a room is built (tick and draw, uploads included),
// the slowest one of each room.
class MemoryHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void tick() override {
        const GameMain* before = GameMain::gameMainInstance;
        const double start = cpuMillis();
        HeadlessHost::tick();
        ++ticks;
        if (watchHighWater) {
            // The tick in which the high-water mark last rose, and what the textures held then.
            const double hwm = statusMb("VmHWM");
            if (hwm > highWater) {
                highWater = hwm, roseAtTick = ticks;
                roseGpuMb = megabytes(engine::Texture::gpuBytesHeld());
                roseKeptMb = megabytes(engine::Texture::keptBytesHeld());
            }
        }
        if (GameMain::gameMainInstance == before || !GameMain::gameMainInstance) return;
        double& slowest = rebuildMs[GameScene::_houseIndex];
        slowest = std::max(slowest, cpuMillis() - start);
    }
    std::map<int, double> rebuildMs;  // by houseType
    long ticks = 0;
    bool watchHighWater = false;
    double highWater = 0, roseGpuMb = 0, roseKeptMb = 0;
    long roseAtTick = 0;
};

// Where the memory is (VEXORINE_MEMORY_DETAIL): appended to a visit's line.
void printDetail(const MemoryHost& host, long visitStartTick) {
    const double rss = rollupMb("Rss"), anon = rollupMb("Anonymous");
    std::printf(" anon_mb=%.1f file_mb=%.1f", anon, rss - anon);
#ifdef __GLIBC__
    const struct mallinfo2 heap = mallinfo2();
    std::printf(" heap_mb=%.1f heap_free_mb=%.1f mmap_mb=%.1f", megabytes(heap.arena), megabytes(heap.fordblks),
                megabytes(heap.hblkhd));
#endif
    std::printf(" textures=%zu", engine::TextureCache::getInstance()->size());
    // Where in the visit (seconds of game time) the high-water mark last rose, if it did.
    if (host.roseAtTick > visitStartTick)
        std::printf(" hwm_rose_at_s=%.2f rose_gpu_mb=%.1f rose_kept_mb=%.1f",
                    static_cast<double>(host.roseAtTick - visitStartTick) / 60.0, host.roseGpuMb, host.roseKeptMb);
}

const char* roomName(int house) {
    switch (house) {
        case HOUSE_CARD: return "card";
        case HOUSE_MAKEUP: return "makeup";
        case HOUSE_MASK: return "spa";
        case HOUSE_DRESSUP: return "dressup";
        case HOUSE_SHOW: return "show";
        case HOUSE_SELECT: return "street";
        case HOUSE_EGG: return "egg";
        case HOUSE_NAIL: return "nail";
        default: return "?";
    }
}

// One visit: a room entered from where the last one ended, and left again. Scripts are in design
// points; `again` (when given) is played instead once the room's picture is in the album, which
// then waits for the player.
struct Visit {
    const char* room;
    std::string script;
    std::string again;
};

std::vector<Visit> visitRound() {
    // Home through the menu, and the start button back onto the street.
    const std::string home = "tapnode anniu3.png\nwait 1.2\ntapnode anniu10.png\nwait 3\ntap 376 378\nwait 1.5\n";
    // Out through the album: a new picture goes by itself, an old kind waits for the photo button;
    // either way the street opens its book with the picture, which is closed again.
    const std::string albumNew = "tapnode anniu11.png\nwait 5.6\ntapnode exitxiangce\nwait 1.5\n";
    const std::string albumOld =
        "tapnode anniu11.png\nwait 1\ntapnode print_photos1\nwait 6.5\ntapnode exitxiangce\nwait 1.5\n";
    const std::string swipe = "drag 560 130 240 120 0.15\nwait 0.4\n";
    const std::string show = "tapnode duihao_lxy.png\nwait 3\ndrag 384 420 260 420 0.5\nwait 0.2\n";
    const std::string egg = "tapnode guanka2\nwait 4.1\ntapnode gongju1_caidan\nwait 1.5\ndrag 300 620 460 420 0.4\nwait 0.4\n";
    return {
        {"makeup",
         "tapnode guanka4\nwait 4.6\ntapnode eyebox_makeup\nwait 0.8\ntapnode eye_box4.png\nwait 1.1\n" + swipe +
             swipe + swipe + swipe + swipe +
             "holdnode eye_shadow_brush2 0.5\nmove 330 300\nmove 304 420\nmove 304 478\nmove 384 478\n"
             "move 464 478\nup 464 478\nwait 1.1\n" + home,
         ""},
        {"dressup",
         "tapnode guanka5\nwait 4.6\ntapnode button3_dressup\nwait 0.8\ntapnode _dress3_dressup.png\nwait 0.6\n"
         "tapnode button1_dressup\nwait 0.8\ntapnode jiahao_dressup.png\nwait 3\n",
         ""},
        // The egg room from the dress-up room: its back button keeps the egg, which she then holds.
        {"dressup-egg",
         "tapnode gongju1_caidan\nwait 1.5\ndrag 290 460 470 620 0.5\nwait 0.3\ntapnode anniu11.png\nwait 4\n"
         "tap 668 574\nwait 0.5\ntap 384 600\nwait 0.5\n",
         ""},
        {"show", show + albumNew, show + albumOld},
        {"nail",
         "tapnode guanka3\nwait 1.5\ntapnode zhijia3\nwait 0.8\ntapnode fenlei2_lxy\nwait 1.2\n"
         "tapnode _cunailpolishoil3_lxy.png\nwait 0.5\ndrag 330 520 440 640 0.5\nwait 0.3\ntapnode duihao_lxy\n"
         "wait 0.8\n" + home,
         ""},
        {"card", "tapnode guanka1\nwait 2.6\ntapnode gongju1_card\nwait 0.8\ntapnode _yanse3_card.png\nwait 0.7\n" + home,
         ""},
        // The egg room from the street, left through the album.
        {"egg", egg + albumNew, egg + albumOld},
        {"book", "tapnode xiangce_button_xuanze.png\nwait 2.5\ntapnode exitxiangce\nwait 1.5\n", ""},
        // The spa has no door on the street: the room switch the runner has for it.
        {"spa", "room 3\nwait 1.5\n" + home, ""},
    };
}

class MemoryBench {
public:
    MemoryBench(int width, int height, int visits, std::string only, RunnerOptions::Backend backend)
        : visits_(visits), only_(std::move(only)) {
        options_.width = width;
        options_.height = height;
        options_.renderer = backend;
    }

    int run() {
        MemoryHost host(options_);
        if (std::string why = host.start(); !why.empty()) {
            std::fprintf(stderr, "memory: %s\n", why.c_str());
            return 1;
        }
        host_ = &host;
        if (!script("wait 6\ntap 376 378\nwait 1.5\n")) return 1;
        double visit10 = 0, last = 0, gpuPeak = 0;
        std::vector<Visit> round = visitRound();
        if (!only_.empty()) {
            round.erase(std::remove_if(round.begin(), round.end(), [this](const Visit& v) { return v.room != only_; }),
                        round.end());
            if (round.empty()) {
                std::fprintf(stderr, "memory: no visit %s\n", only_.c_str());
                return 2;
            }
        }
        const int perRound = static_cast<int>(round.size());
        host.watchHighWater = detail_;
        for (int n = 1; n <= visits_; ++n) {
            const long visitStart = host.ticks;
            const Visit& visit = round[(n - 1) % perRound];
            const bool firstRound = n <= perRound;
            if (!script(firstRound || visit.again.empty() ? visit.script : visit.again)) {
                std::fprintf(stderr, "memory: visit %d (%s) could not be played\n", n, visit.room);
                return 1;
            }
            last = statusMb("VmRSS");
            if (n == 10) visit10 = last;
            const double gpu = megabytes(engine::Texture::gpuBytesHeld());
            gpuPeak = std::max(gpuPeak, gpu);
            std::printf("visit %d %s rss_mb=%.1f hwm_mb=%.1f gpu_mb=%.1f kept_mb=%.1f", n, visit.room, last,
                        statusMb("VmHWM"), gpu, megabytes(engine::Texture::keptBytesHeld()));
            if (detail_) printDetail(host, visitStart);
            std::printf("\n");
            std::fflush(stdout);
        }
        for (const auto& [house, ms] : host.rebuildMs)
            std::printf("rebuild %s %dx%d max_ms=%.1f\n", roomName(house), options_.width, options_.height, ms);
        std::printf(
            "memory %dx%d%s%s%s peak_mb=%.1f visit10_mb=%.1f last_mb=%.1f gpu_peak_mb=%.1f gpu_last_mb=%.1f "
            "kept_last_mb=%.1f visits=%d\n",
            options_.width, options_.height, options_.renderer == RunnerOptions::Backend::Gles2 ? " gles2" : "",
            only_.empty() ? "" : " ", only_.c_str(), statusMb("VmHWM"), visit10, last,
            gpuPeak, megabytes(engine::Texture::gpuBytesHeld()), megabytes(engine::Texture::keptBytesHeld()), visits_);
        host_ = nullptr;
        return 0;
    }

private:
    bool script(const std::string& text) { return playBenchScript(*host_, text, "memory"); }

    int visits_;
    std::string only_;
    const bool detail_ = std::getenv("VEXORINE_MEMORY_DETAIL") && std::string(std::getenv("VEXORINE_MEMORY_DETAIL")) == "1";
    RunnerOptions options_;
    MemoryHost* host_ = nullptr;
};

int memorySummary(const std::vector<std::string>& given) {
    RunnerOptions::Backend backend = RunnerOptions::Backend::Sdl;
    std::vector<std::string> args;
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != "--renderer") {
            args.push_back(given[i]);
            continue;
        }
        if (i + 1 >= given.size() || !RunnerOptions::parseBackend(given[++i], backend)) {
            std::fprintf(stderr, "memory: --renderer takes sdl or gles2\n");
            return 2;
        }
    }
    int width = 768, height = 1024, visits = 60;
    if (!args.empty() && !RunnerOptions::parseSize(args[0], width, height)) {
        std::fprintf(stderr, "memory: bad size %s (WxH)\n", args[0].c_str());
        return 2;
    }
    if (args.size() > 1) visits = std::max(1, std::atoi(args[1].c_str()));
    return MemoryBench(width, height, visits, args.size() > 2 ? args[2] : std::string(), backend).run();
}

const bool registered = registerSummary("--memory", memorySummary);

}  // namespace
