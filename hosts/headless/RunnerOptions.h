#pragma once
#include <string>
#include <vector>

// The runner's command line:
//   vexorine-headless [--size WxH] [--assets DIR] [--renderer sdl|gles2] [--seed N] [--out DIR] [--log debug] SCRIPT|-
//   vexorine-headless [--size WxH] ... --monkey EVENTS [--seed N]
//   vexorine-headless --help
struct RunnerOptions {
    int width = 768;
    int height = 1024;
    std::string assets;  // empty: the pack built beside the binary
    enum class Backend { Sdl, Gles2 };
    Backend renderer = Backend::Sdl;  // gles2: the GLES 2 backend on an EGL context of the runner's
    long seed = 1;
    std::string out = ".";
    bool debugLog = false;
    std::string script;  // "-" reads stdin
    bool help = false;   // print the usage and stop
    int monkey = -1;     // events of a monkey run instead of a script (-1: a script)

    struct Parsed;
    // Reads argv (without the program name). On a bad command line `error` says why.
    static Parsed parse(const std::vector<std::string>& args);
    static const char* usage();
    // "WxH" with both sides 1..16384 (shared with the desktop's --size).
    static bool parseSize(const std::string& text, int& width, int& height);
    // "sdl" or "gles2" (shared with the benchmarks' --renderer); false for anything else.
    static bool parseBackend(const std::string& text, Backend& backend);
};

struct RunnerOptions::Parsed {
    RunnerOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};
