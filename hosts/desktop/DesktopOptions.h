#pragma once
#include <string>
#include <vector>

// vexorine [--size WxH] [--no-ads] [--assets DIR] [--log debug] [--quit-after S] [--shot FILE.png]
struct DesktopOptions {
    int width = 768;
    int height = 1024;
    bool showAds = true;
    std::string assets;  // empty: the pack built beside the binary
    bool debugLog = false;
    // For checks of the window itself (CI under Xvfb): leave after S seconds, writing the last
    // frame the window showed to a PNG file.
    double quitAfter = 0;  // 0: play until the player leaves
    std::string shot;

    struct Parsed;
    static Parsed parse(const std::vector<std::string>& args);
    static const char* usage();
};

struct DesktopOptions::Parsed {
    DesktopOptions options;
    std::string error;
    bool help = false;
    bool ok() const { return error.empty(); }
};
