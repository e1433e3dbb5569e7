#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Our texture-atlas format (JSON), used by sprite sheets and skeletons alike:
//   {"pages": [{"image": "sheet.png", "size": [w, h],
//               "regions": {"name": {"xy": [x, y], "size": [w, h]}}}]}
// xy is a region's top-left corner in the page's pixels, y counted from the top; no rotation,
// no trimming. The page image is an asset name (relative to the asset root, like every name).
struct AtlasFile {
    struct Page {
        std::string image;  // asset name of the page picture
        Size size;          // as written; the picture's own size wins where they differ
        std::map<std::string, Rect> regions;  // name -> rectangle in page pixels, origin top-left
    };
    std::vector<Page> pages;

    // Parses an atlas file (asset name or absolute path). A missing file gives false and one
    // "missing asset:" warning; malformed JSON or entries give false / skipped entries and one
    // "missing asset:" warning too.
    static bool load(const std::string& fileName, AtlasFile& out);
    // Parses atlas text; `fileName` is where it came from (for the page paths and warnings).
    static bool parse(const std::string& text, const std::string& fileName, AtlasFile& out);
};

}  // namespace engine
