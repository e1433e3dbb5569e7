#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// Nothing cut off: a picture, or a region of an atlas page, with opaque pixels on its border
// shows a straight cut wherever it stands (a bun sliced flat, a cloud with a bar for a top).
// The pictures that are meant to meet their edge (backgrounds, paint layers clipped by their
// surface, pieces that go on in another picture or off the window) are named in one list, each
// with the reason. vexorine-assets --borders DIR runs the check.
class BorderCheck {
public:
    struct Allowance {
        const char* pattern;  // a picture name, or "SKELETON.atlas:REGION"; "%d" is any number
        const char* why;
    };
    static const std::vector<Allowance>& meantToMeetTheirEdge();
    static bool meantToMeetItsEdge(const std::string& name);

    // How many pixels on the border of a w x h box of Cairo ARGB32 pixels (native-endian words,
    // rows `stride` bytes apart) are at least half opaque.
    static int opaqueBorderPixels(const unsigned char* argb32, int stride, int w, int h);

    // One line per picture or atlas region of the pack in dir that is cut off at its border
    // and not on the list, and per unreadable picture. Reads each PNG once (about 1.5 s of one
    // core for the whole pack).
    static std::vector<std::string> cutOff(const AssetPack& pack, const std::string& dir, int threads);
};

}  // namespace assetgen
