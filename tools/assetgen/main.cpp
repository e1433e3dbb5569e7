// vexorine-assets: draws and writes the whole asset pack, or checks a folder against it.
//   vexorine-assets --out DIR [--threads N]
//   vexorine-assets --check DIR [--sources GAME_DIR]
//   vexorine-assets --borders DIR   (fails on a picture cut off at its border; see BorderCheck.h)
//   vexorine-assets --list
//   vexorine-assets --sheet OUT.png [--cell N] FILE...   (contact sheet for looking at pictures)
//   vexorine-assets --shrink OUT.png HEIGHT IN.png   (a picture scaled down to HEIGHT pixels high)
//   vexorine-assets --preview PACK OUT.png ITEM...   (a room at design size; see Preview.h)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/AssetPack.h"
#include "tools/assetgen/BorderCheck.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Preview.h"
#include "tools/assetgen/SourceScan.h"
#include "tools/assetgen/rooms/Rooms.h"

namespace {

int usage() {
    std::cerr << "usage: vexorine-assets --out DIR [--threads N] | --check DIR [--sources DIR] | --borders DIR | --list\n";
    return 2;
}

// A name the game spells out must be in the pack; a "%d" name needs at least one of its numbers
// (some are only ever filled with one number, "biyan%d_dressup.png" with 3).
bool inPack(const assetgen::AssetPack& pack, const std::string& name) {
    if (name.find("%d") == std::string::npos) return pack.has(name);
    for (int n = 0; n <= 99; ++n)
        if (pack.has(assetgen::format(name, n))) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check, sources, borders;
    bool list = false;
    if (argc > 2 && std::string(argv[1]) == "--sheet") {
        // Optional "--cell N" before the files: bigger cells for screenshots.
        int first = 3, cell = 200;
        if (argc > 4 && std::string(argv[3]) == "--cell") {
            cell = std::atoi(argv[4]);
            first = 5;
            if (cell < 32 || cell > 2048) {
                std::cerr << "--cell wants a size from 32 to 2048\n";
                return 2;
            }
        }
        std::vector<std::string> files(argv + first, argv + argc);
        return assetgen::writeContactSheet(argv[2], files, cell) ? 0 : 1;
    }
    if (argc == 5 && std::string(argv[1]) == "--shrink") return assetgen::writeShrunk(argv[2], argv[4], std::atoi(argv[3])) ? 0 : 1;
    if (argc > 3 && std::string(argv[1]) == "--preview") {
        std::vector<std::string> items(argv + 4, argv + argc);
        return assetgen::writePreview(argv[2], argv[3], items) ? 0 : 1;
    }
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--out") { if (!next(out)) return usage(); }
        else if (a == "--check") { if (!next(check)) return usage(); }
        else if (a == "--sources") { if (!next(sources)) return usage(); }
        else if (a == "--borders") { if (!next(borders)) return usage(); }
        else if (a == "--list") list = true;
        else if (a == "--threads") { if (!next(n)) return usage(); threads = std::stoi(n); }
        else return usage();
    }
    if (out.empty() && check.empty() && borders.empty() && !list) return usage();

    assetgen::AssetPack pack;
    assetgen::addEverything(pack);

    if (list) {
        for (const auto& n : pack.names()) std::cout << n << "\n";
        return 0;
    }
    if (!out.empty()) {
        std::string font;
        if (!assetgen::Canvas::fontReady(&font)) {
            std::cerr << "vexorine-assets: cannot read the font " << font
                      << " (Debian's fonts-comfortaa; scripts/setup.sh installs it)\n";
            return 1;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = pack.generate(out, threads);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cout << "vexorine-assets: " << pack.names().size() << " files in " << out << " (" << secs << " s, "
                  << threads << " threads)\n";
        if (!ok) return 1;
    }
    if (!check.empty()) {
        int bad = 0;
        for (const auto& n : pack.missing(check)) {
            std::cerr << "missing asset in pack: " << n << "\n";
            ++bad;
        }
        if (!sources.empty()) {
            for (const auto& n : assetgen::assetLiteralsIn(sources)) {
                if (!inPack(pack, n)) {
                    std::cerr << "asked for by the game but not in the pack: " << n << "\n";
                    ++bad;
                }
            }
        }
        if (bad) {
            std::cerr << "vexorine-assets: " << bad << " problem(s)\n";
            return 1;
        }
        std::cout << "vexorine-assets: all " << pack.names().size() << " files present in " << check << "\n";
    }
    if (!borders.empty()) {
        const auto cut = assetgen::BorderCheck::cutOff(pack, borders, threads);
        for (const auto& line : cut) std::cerr << "cut off at its border: " << line << "\n";
        if (!cut.empty()) {
            std::cerr << "vexorine-assets: " << cut.size() << " picture(s) cut off; draw them inside their box, or add "
                      << "them to BorderCheck's list of pictures meant to meet their edge, saying why\n";
            return 1;
        }
        std::cout << "vexorine-assets: nothing cut off in " << borders << "\n";
    }
    return 0;
}
