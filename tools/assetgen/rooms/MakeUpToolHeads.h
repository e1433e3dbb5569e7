#pragma once
// Where each painting tool of the makeup tray has its working end in its picture: the middle of
// the loaded bristles, of the lipstick's slanted face, of the flower, the pencil's point. The
// makeup room paints at a tip point of the dragged copy (it leans at -30 degrees, gripped at a
// fixed anchor); each picture is drawn so that this head lies where that tip lands. The room's
// tests hold the two together.
#include <string_view>

namespace assetgen {

struct MakeUpToolHead {
    std::string_view prefix;  // the tool's picture name starts with it ("blush_brush6" before "blush_brush")
    int width, height;        // the picture, pixels
    double x, y;              // the head's middle, pixels from the top-left corner
};

// The brushes' bristles start at this row; a brush's loaded colour covers its first 72 % and its
// middle lies at 36 % of the bristle length.
constexpr double kMakeUpBrushTop = 4;
constexpr double brushHeadY(double bristles) { return kMakeUpBrushTop + 0.36 * bristles; }
constexpr double kLashBristles = 24, kShadowBristles = 28, kBlushBristles = 44, kPatternBristles = 44;
constexpr double kLipstickTop = 1, kLipstickHeight = 164, kLipstickFace = 0.32 * kLipstickHeight;
constexpr double kPencilPoint = 5;

constexpr MakeUpToolHead kMakeUpToolHeads[] = {
    {"browbrush", 70, 200, 35, brushHeadY(kLashBristles)},
    {"eye_shadow_brush", 70, 200, 35, brushHeadY(kShadowBristles)},
    // The flower brushes are dabbed with their flower, which leans out to the left on a curved
    // stem: their tip lands 0.25 h left of the grip and 0.37 h above it, h the picture's height.
    {"blush_brush6", 140, 140, 35.5, 59.75},
    {"blush_brush", 80, 200, 40, brushHeadY(kBlushBristles)},
    {"huawen_brush", 70, 200, 35, brushHeadY(kPatternBristles)},
    {"lipstick", 70, 180, 35, kLipstickTop + 0.2 * kLipstickFace},
    {"eyeliner_pencil", 60, 200, 30, kPencilPoint},
    {"eyebrow_pencil", 60, 200, 30, kPencilPoint},
};

// The head of the tool picture `name` (the first prefix it starts with); the first row when none.
constexpr const MakeUpToolHead& makeUpToolHead(std::string_view name) {
    for (const MakeUpToolHead& head : kMakeUpToolHeads)
        if (name.substr(0, head.prefix.size()) == head.prefix) return head;
    return kMakeUpToolHeads[0];
}

}  // namespace assetgen
