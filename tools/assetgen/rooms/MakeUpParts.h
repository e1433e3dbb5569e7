#pragma once
#include <string>

#include "tools/assetgen/AssetPack.h"
#include "tools/assetgen/Layout.h"

namespace assetgen {

// Pieces of the girl shared by the makeup, dress-up and show rooms.
class MakeUpParts {
public:
    // Face-space boxes of the twelve face-pattern canvases.
    struct Box {
        int x, y, w, h;
    };
    static Box patternBox(int n);  // n = 1..12
    static constexpr int kPatterns = 12, kLashes = 4, kShadows = 6, kBlushes = 6, kLipsticks = 6, kEyes = 12;
    static constexpr int kJewels = 10;

    // A small head wearing hairstyle `style` (0 = her own), for list icons.
    static void hairIcon(Canvas& c, int style, double size);
    // Pictures shared between rooms (face, eyes, hair front/back, closed eyes, jewellery).
    static void addGirlPictures(AssetPack& pack);
    // A layout sprite of a face-space box placed inside the face node.
    static LNode inFace(const std::string& name, const std::string& image, double x, double y, double w, double h);
};

}  // namespace assetgen
