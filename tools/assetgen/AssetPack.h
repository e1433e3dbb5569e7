#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct PixelSize {
    int w = 0, h = 0;
};

// Every file of the pack, by the name the game asks for, with the code that makes it. Rooms
// register their files; `generate` makes them all (on several threads) and `check` tells which
// registered files a folder lacks. The registry is therefore also the pack's inventory.
class AssetPack {
public:
    using DrawFn = std::function<void(Canvas&)>;
    using BytesFn = std::function<std::string()>;

    // A PNG picture of w x h pixels drawn by fn.
    void picture(const std::string& name, int w, int h, DrawFn fn);
    // Any other file (layout, skeleton, atlas, particle definition, sound).
    void file(const std::string& name, BytesFn fn);

    bool has(const std::string& name) const;
    bool isPicture(const std::string& name) const;
    // Size of a registered picture; {0, 0} (and an error noted) when there is none.
    PixelSize size(const std::string& name) const;
    std::vector<std::string> names() const;

    // Notes a problem found while writing a file (a layout naming an unknown picture, ...);
    // generation then fails.
    void error(const std::string& message) const;
    std::vector<std::string> errors() const;

    // Makes every file into dir. Returns false when anything failed (and prints why).
    bool generate(const std::string& dir, int threads) const;
    // Names of registered files missing (or empty) in dir.
    std::vector<std::string> missing(const std::string& dir) const;

private:
    struct Entry {
        std::string name;
        bool isPicture = false;
        PixelSize size;
        DrawFn draw;
        BytesFn bytes;
    };
    std::map<std::string, Entry> entries_;
    mutable std::mutex errorMutex_;
    mutable std::vector<std::string> errors_;
};

// printf-style "%d" names: format("eye%d.png", 3) == "eye3.png".
std::string format(const std::string& pattern, int n);

}  // namespace assetgen
