#include "game/show/PhotoFrame.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

using namespace engine;

RefPtr<PhotoFrame> PhotoFrame::create(const std::string& picture, float border, const Size& size, float scale) {
    return makeRef<PhotoFrame>(picture, border, size, scale);
}

bool PhotoFrame::init(const std::string& picture, float border, const Size& size, float scale) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    RefPtr<Sprite> probe = Sprite::create(picture);
    const Size whole = probe->getContentSize();
    // A missing picture (its warning is written) or one too small to cut leaves an empty frame.
    if (whole.width <= 2 * border || whole.height <= 2 * border || scale <= 0) return true;

    // Columns and rows of the picture (pixels, from the top-left) and of the frame (points,
    // from the bottom-left): the corners keep their scale, the middle takes what is left.
    const float corner = border * scale;
    const float innerW = std::max(0.0f, size.width - 2 * corner), innerH = std::max(0.0f, size.height - 2 * corner);
    const float srcX[3] = {0, border, whole.width - border}, srcW[3] = {border, whole.width - 2 * border, border};
    const float srcY[3] = {0, border, whole.height - border}, srcH[3] = {border, whole.height - 2 * border, border};
    const float dstX[3] = {0, corner, corner + innerW}, dstW[3] = {corner, innerW, corner};
    // Row 0 of the picture is the frame's top.
    const float dstY[3] = {corner + innerH, corner, 0}, dstH[3] = {corner, innerH, corner};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (dstW[col] <= 0 || dstH[row] <= 0) continue;
            RefPtr<Sprite> piece = Sprite::create(picture);
            piece->setTextureRect(Rect(srcX[col], srcY[row], srcW[col], srcH[row]));
            piece->setAnchorPoint({0, 0});
            piece->setPosition(dstX[col], dstY[row]);
            piece->setScale(dstW[col] / srcW[col], dstH[row] / srcH[row]);
            addChild(piece);
        }
    }
    return true;
}
