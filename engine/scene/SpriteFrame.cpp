/*
 * Makes frames over a texture and keeps their rectangles inside it. The creators all end in
 * init(), which refuses a null texture and clamps; trimming is added afterwards.
 */
#include "engine/scene/SpriteFrame.h"

#include <algorithm>

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rect, const std::string& name) {
    return makeRef<SpriteFrame>(texture, rect, name);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const std::string& name) {
    // Checked here already because the texture's size is read before init() could refuse it.
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSize()), name);
}

RefPtr<SpriteFrame> SpriteFrame::createTrimmed(Texture* texture, const Rect& rect, const Size& originalSize,
                                               const Vec2& offset, const std::string& name) {
    RefPtr<SpriteFrame> frame = create(texture, rect, name);
    if (!frame) return nullptr;
    frame->trimmed_ = true;
    // Stored as given: clamping the rectangle does not adjust the offset.
    frame->original_ = originalSize;
    frame->offset_ = offset;
    return frame;
}

Rect SpriteFrame::clampToTexture(const Texture& texture, const Rect& rect) {
    const float tw = static_cast<float>(texture.getPixelsWide()), th = static_cast<float>(texture.getPixelsHigh());
    const float x0 = std::clamp(rect.minX(), 0.0f, tw), y0 = std::clamp(rect.minY(), 0.0f, th);
    // Limiting the far edges from x0 and y0 keeps sizes from going negative. On a 100-wide
    // texture, 90 to 120 becomes 90 to 100, and 120 to 150 becomes an empty span at 100.
    const float x1 = std::clamp(rect.maxX(), x0, tw), y1 = std::clamp(rect.maxY(), y0, th);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const std::string& name) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = clampToTexture(*texture, rect);
    name_ = name;
    return true;
}

}  // namespace engine
