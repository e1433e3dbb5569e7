/*
 * Turns the name of a dragged tool into what painting with it needs, and works out where on screen
 * the tool touches the face. A name is matched against a fixed table, and its number is filled
 * into the row's canvas and picture names. The resulting object then gives the painting point for
 * a touch, from its kind and from the size, anchor and scale of the dragged copy. The list of
 * canvases is built through the same lookup, so the table is the one place that names them.
 */
#include "game/rooms/beauty/MakeUpTool.h"


#include "engine/scene/Sprite.h"
#include "game/framework/GameOther.h"

using namespace engine;

namespace {

bool contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// sin and cos of the copy's lean.
constexpr float kSin30 = 0.5f;
// The copy leans left, so its top lies sin to the left of the grip and cos above it: 100 points of
// length give 50 left and 86.6 up.
constexpr float kCos30 = 0.8660254f;

}  // namespace

std::string MakeUpTool::numbered(const char* pattern, int n) {
    return GameOther::numbered(pattern, n);
}

std::optional<MakeUpTool> MakeUpTool::find(const std::string& name) {
    // Canvas sprite, canvas file and picture; "%d" takes the tool's number.
    struct Row {
        Kind kind;
        const char* word;
        const char* canvas;
        const char* canvasFile;
        const char* picture;
        int radius;
    };
    static const Row kRows[] = {
        {EYELINER_PENCIL, "eyeliner_pencil", "eyeliner_kongbai", "eyeliner_kongbai.png", "eyeliner%d.png",
         10},
        {EYEBROW_PENCIL, "eyebrow_pencil", "brow_makeup", "brow_makeup.png", "eyebrow%d.png", 10},
        {LASH, "browbrush", "brow_kongbai", "brow_kongbai.png", "brow%d.png", 15},
        {EYE_SHADOW, "eye_shadow_brush", "eye_shadow_kongbai", "eye_shadow_kongbai.png", "eye_shadow%d.png",
         15},
        {BLUSH, "blush_brush", "blush_kongbai", "blush_kongbai.png", "blush%d.png", 30},
        {LIPSTICK, "lipstick", "mouth_makeup", "mouth_makeup.png", "mouth%d.png", 10},
        {PATTERN, "huawen_brush", "quyu_huawen%d_makeup", "quyu_huawen%d_makeup.png", "huawen%d_makeup.png",
         30},
    };
    // The first row whose word occurs anywhere in the name wins, so a new word must not be part of
    // an earlier tool's name.
    for (const Row& row : kRows) {
        if (!contains(name, row.word)) continue;
        MakeUpTool tool;
        tool.kind = row.kind;
        tool.number = GameOther::getStrNumber(name, row.word);
        // "lipstickshua4": the number stands after the longer word.
        if (row.kind == LIPSTICK && tool.number == 0)
            tool.number = GameOther::getStrNumber(name, "lipstickshua");
        // Must follow the lipstick retry, which may change the number. "huawen_brush3" gets its
        // own canvas quyu_huawen3_makeup, while "blush_brush4" shares blush_kongbai and only its
        // picture, blush4.png, varies.
        tool.canvasName = numbered(row.canvas, tool.number);
        tool.canvasFile = numbered(row.canvasFile, tool.number);
        tool.picture = numbered(row.picture, tool.number);
        tool.radius = row.radius;
        return tool;
    }
    return std::nullopt;
}

std::vector<MakeUpTool> MakeUpTool::everyCanvas() {
    std::vector<MakeUpTool> tools;
    // One number per word is enough here, as these canvas names hold no "%d". Each name must match
    // a table row, because the result is dereferenced unchecked.
    for (const char* name : {"eyeliner_pencil1", "eyebrow_pencil1", "browbrush1", "eye_shadow_brush1", "blush_brush1",
                             "lipstick1"})
        tools.push_back(*find(name));
    for (int n = 1; n <= kPatternCanvases; ++n) tools.push_back(*find(numbered("huawen_brush%d", n)));
    return tools;
}

Vec2 MakeUpTool::tip(const Vec2& touch, Sprite* icon) const {
    if (!icon) return touch;
    const float h = icon->getContentSize().height;
    const Vec2 anchor = icon->getAnchorPoint();
    const Vec2 scale = GameOther::getNodeToParentScale(icon);
    const float s = icon->getScale();
    const float g = GameOther::getWindowSmallScale();
    // From the grip to the top of the copy.
    const float above = h * (1 - anchor.y);
    switch (kind) {
        case EYELINER_PENCIL:
        case EYEBROW_PENCIL:
            // A pencil draws with its point, the top middle of the copy, wherever the copy is
            // turned (the 45-degree guesses missed the point by about 29 points).
            return icon->convertToWorldSpace({icon->getContentSize().width * 0.5f, h});
        case LASH:
        // The small offsets pull the point back towards the grip and follow the window scale.
        case EYE_SHADOW:
            return {touch.x - (above * kSin30 * scale.x - 10 * g),
                    touch.y + (above * kCos30 * scale.y - 5 * g)};
        case BLUSH:
            // From number 6 on, the height comes from the part below the grip, without the cosine.
            if (number >= 6) return {touch.x - above * kSin30 * scale.x, touch.y + h * anchor.y * scale.y};
            [[fallthrough]];
        case PATTERN:
            return {touch.x - (above * kSin30 * scale.x - 5 * s),
                    touch.y + (above * kCos30 * scale.y - 20 * s)};
        case LIPSTICK:
            return {touch.x - above * kSin30 * scale.x, touch.y + above * kCos30 * scale.y};
    }
    return touch;
}
