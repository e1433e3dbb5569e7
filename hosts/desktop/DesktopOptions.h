#pragma once
#include <string>
#include <vector>

// vexorine [--size WxH] [--ads | --no-ads] [--assets DIR] [--log debug]
//          [--script FILE [--out DIR]] [--quit-after S] [--shot FILE.png]
struct DesktopOptions {
    int width = 768;
    int height = 1024;
    // A desktop game has no advertisements; --ads shows the placeholders, to check the host contract.
    bool showAds = false;
    std::string assets;  // empty: the pack built beside the binary
    bool debugLog = false;
    // For checks of the window itself (CI under Xvfb): leave after S seconds, writing the last
    // frame the window showed to a PNG file.
    double quitAfter = 0;  // 0: play until the player leaves
    std::string shot;
    // A runner script played in the real window: its clock, touches, shots and dumps, then leave.
    std::string script;
    std::string out = ".";  // the folder of the script's relative shot and dump paths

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
