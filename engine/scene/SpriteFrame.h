#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows: a sprite-sheet region or a whole picture.
class SpriteFrame : public Ref {
public:
    // `rect` in the texture's pixels, origin at the top-left of its first stored row. Null
    // texture gives null; the rectangle is clamped to the texture.
    static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect, const std::string& name = {});
    // The whole texture.
    static RefPtr<SpriteFrame> create(Texture* texture, const std::string& name = {});
    bool init(Texture* texture, const Rect& rect, const std::string& name);
    // The part of `rect` that lies on the texture.
    static Rect clampToTexture(const Texture& texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // Size in points (= pixels).
    Size getOriginalSize() const { return rect_.size; }
    // The frame's name in the sprite-frame cache, or the picture's file name.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
