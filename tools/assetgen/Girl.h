#pragma once
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

// The girl of every room. All head layers are drawn in "face space": the face picture is
// kFaceW x kFaceH pixels; the eye group, brows, mouth and hair pictures are boxes at fixed
// offsets from it, so the layers line up wherever the face goes (the rooms place each layer at
// the face's position plus the layer's offset, times the room's scale).
class Girl {
public:
    static constexpr int kFaceW = 440, kFaceH = 480;
    // Boxes in face space (top-left x, y and size), pixels, y down.
    static constexpr int kEyesX = 70, kEyesY = 205, kEyesW = 300, kEyesH = 160;
    static constexpr int kBrowsX = 70, kBrowsY = 160, kBrowsW = 300, kBrowsH = 70;
    static constexpr int kMouthX = 165, kMouthY = 355, kMouthW = 110, kMouthH = 64;
    // The hair picture: face box at (kHairFaceX, kHairFaceY) inside it.
    static constexpr int kHairW = 640, kHairH = 800, kHairFaceX = 100, kHairFaceY = 90;
    // Jewellery pictures share the hair box.
    static constexpr int kHairstyles = 10;

    // Offset (design points, y up) from the face centre to the centre of a box given in face
    // space, for placing a layer in a layout.
    static double offsetX(double boxX, double boxW) { return boxX + boxW / 2 - kFaceW / 2.0; }
    static double offsetY(double boxY, double boxH) { return kFaceH / 2.0 - (boxY + boxH / 2); }

    // The neck leaves the face picture at its bottom edge this wide (half, face pixels); the
    // shoulders and the dress-up body go on from there at the same width.
    static constexpr double kNeckHalfW = 38, kNeckLine = 5;
    // The outline colour of bare skin (neck, arms, legs), as `soft` would draw it on skin.
    static const Rgba kSkinEdge;

    // Face picture: skin, ears, nose, a hint of natural cheeks, the top of the neck under the
    // chin (not in list icons, where the face ends at the chin); no eyes, brows or mouth.
    static void face(Canvas& c, bool withNeck = true);
    static void neck(Canvas& c);
    // The eye group (kEyesW x kEyesH): whites, irises of `iris`, pupils, shine, upper lid line.
    static void eyes(Canvas& c, const Rgba& iris);
    // Lash styles on the eye group (style 1.., colour).
    static void lashes(Canvas& c, int style, const Rgba& colour);
    // Closed eyes on the eye group.
    static void closedEyes(Canvas& c);
    static void brows(Canvas& c, const Rgba& colour);
    // Lips in the mouth box; `shine` adds gloss. A lipstick (`overBareLips`) is drawn a touch
    // larger, so it covers the bare lips and their outline whole.
    static void lips(Canvas& c, const Rgba& colour, bool shine, bool overBareLips = false);
    // Eye shadow (face space): a feathered crescent of colour on each lid.
    static void eyeShadow(Canvas& c, const Rgba& colour, bool shimmer);
    // Blush (face space): a soft round glow on both cheeks, style 0.. adding a soft motif
    // (none, heart, dots, ...).
    static void blush(Canvas& c, const Rgba& colour, int style);
    // Hair (hair box). `front`: the part drawn over the face (face and neck left free);
    // otherwise the mass behind the head. Style 0 is her own hair; 1..kHairstyles the choices.
    static void hair(Canvas& c, int style, bool front);
    static Rgba hairColour(int style);
    // Earrings / necklace (hair box), item 1..10.
    static void earrings(Canvas& c, int item);
    static void necklace(Canvas& c, int item);
    // Neck and shoulders under the head, in a kHairW x 360 box whose top meets the chin area.
    static void shoulders(Canvas& c, const Rgba& top);

    // The whole head and shoulders, composed in the hair box (kHairW x (kHairH + 120)), for
    // pictures that show her as one piece (start scene, street, icons).
    static void portrait(Canvas& c, int hairStyle, const Rgba& iris, const Rgba& lipColour, const Rgba& top);

    // Points of the face outline (face space).
    static void facePath(Canvas& c, double dx = 0, double dy = 0);
};

}  // namespace assetgen
