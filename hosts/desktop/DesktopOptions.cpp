/*
 * Turns the command line into DesktopOptions, reading from left to right. Values are written into
 * the options as they are met, so a repeated option takes its last value. The first mistake stops
 * the reading and is returned as the error text, which is what ok() tests; the options are then
 * only partly filled.
 */
#include "hosts/desktop/DesktopOptions.h"

#include <cstdlib>

#include "hosts/headless/RunnerOptions.h"

const char* DesktopOptions::usage() {
    return "usage: vexorine [--size WxH] [--ads | --no-ads] [--assets DIR|ZIP] [--log debug]\n"
           "                [--script FILE [--out DIR]] [--quit-after S] [--shot FILE.png]\n"
           "  --size WxH   the game's size in points (default 768x1024); the window fits it to the screen\n"
           "  --ads        show labelled placeholders where a phone shows advertisements\n"
           "  --no-ads     show none (the default)\n"
           "  --assets DIR|ZIP the asset pack: a folder, or a zip holding it under assets/ (default: the one\n"
           "               built beside the program)\n"
           "  --log debug  print the game's debug log\n"
           "  --script FILE    play a runner script (the commands of vexorine-headless) in the window, then leave\n"
           "  --out DIR        where the script's relative shot and dump paths go (default: the current folder)\n"
           "  --quit-after S   leave after S seconds (window checks)\n"
           "  --shot FILE.png  on leaving, write the window's last frame to FILE.png";
}

DesktopOptions::Parsed DesktopOptions::parse(const std::vector<std::string>& args) {
    Parsed p;
    DesktopOptions& o = p.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help is just noted and reading goes on, so a mistake later in the line still sets the
        // error.
        if (a == "--help" || a == "-h") {
            p.help = true;
            continue;
        }
        if (a == "--ads" || a == "--no-ads") {
            o.showAds = a == "--ads";
            continue;
        }
        // The name is checked before its value is looked for, so a misspelt last argument is
        // reported as unknown and not as lacking a value.
        const bool takesValue =
            a == "--size" || a == "--assets" || a == "--log" || a == "--quit-after" || a == "--shot" || a == "--script" || a == "--out";
        if (!takesValue) {
            p.error = "unknown argument '" + a + "'";
            return p;
        }
        if (i + 1 >= args.size()) {
            p.error = a + " needs a value";
            return p;
        }
        // The next argument is taken whatever it looks like: "--shot --ads" names a file "--ads"
        // and does not turn the placeholders on.
        const std::string& v = args[++i];
        if (a == "--size" && !RunnerOptions::parseSize(v, o.width, o.height)) p.error = "bad size '" + v + "' (expected WxH)";
        if (a == "--assets") o.assets = v;
        if (a == "--shot") o.shot = v;
        if (a == "--script") o.script = v;
        if (a == "--out") o.out = v;
        if (a == "--quit-after") {
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so "5s" leaves *end at 's' and is
            // refused. Empty text needs its own test because *end is then already the terminator.
            // Writing !(x > 0) refuses NaN along with zero and negatives.
            o.quitAfter = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !(o.quitAfter > 0)) p.error = "bad number of seconds '" + v + "'";
        }
        if (a == "--log") {
            if (v == "debug")
                o.debugLog = true;
            else
                p.error = "unknown log level '" + v + "' (only 'debug')";
        }
        if (!p.ok()) return p;
    }
    return p;
}
