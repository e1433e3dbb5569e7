#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows: a sprite-sheet region or a whole picture, or the
// part that shows of a larger picture (trimmed: the rest is fully transparent and not stored).
class SpriteFrame : public Ref {
public:
    // `rect` in the texture's pixels, origin at the top-left of its first stored row. Null
    // texture gives null; the rectangle is clamped to the texture.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect, const std::string& name = {});
    // The whole texture.
    static RefPtr<SpriteFrame> create(Texture* texture, const std::string& name = {});
    // Trimmed: `rect` is the part of a picture of `originalSize` points that shows, its top-left
    // corner at `offset` from the picture's top-left (y down, as in the texture).
    static RefPtr<SpriteFrame> createTrimmed(Texture* texture, const Rect& rect, const Size& originalSize,
                                             const Vec2& offset, const std::string& name = {});
    bool init(Texture* texture, const Rect& rect, const std::string& name);
    // The part of `rect` that lies on the texture.
    static Rect clampToTexture(const Texture& texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // Size in points (= pixels) of the picture; the rectangle's own size unless trimmed.
    Size getOriginalSize() const { return trimmed_ ? original_ : rect_.size; }
    // Where the rectangle's top-left corner lies in the picture ((0, 0) unless trimmed).
    Vec2 getOffset() const { return trimmed_ ? offset_ : Vec2(); }
    bool isTrimmed() const { return trimmed_; }
    // The frame's name in the sprite-frame cache, or the picture's file name.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
    bool trimmed_ = false;
    Size original_;
    Vec2 offset_;
};

}  // namespace engine
