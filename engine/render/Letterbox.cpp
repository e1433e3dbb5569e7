/*
 * Derives one scale and a centred rectangle at construction, then undoes both to turn window
 * points into game points.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(Size game, Size window) : game_(game), window_(window) {
    if (game.width <= 0 || game.height <= 0 || window.width <= 0 || window.height <= 0) {
        scale_ = 1;
        rect_ = {0, 0, game.width, game.height};
        return;
    }
    // The tighter axis decides: a 400 x 300 game in an 800 x 900 window gets min(2, 3) = 2,
    // filling 800 x 600 with 150 spare above and below.
    scale_ = std::min(window.width / game.width, window.height / game.height);
    const float w = game.width * scale_, h = game.height * scale_;
    rect_ = {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

Vec2 Letterbox::toGame(Vec2 p) const {
    const float fromBottom = window_.height - p.y;
    return {(p.x - rect_.minX()) / scale_, (fromBottom - rect_.minY()) / scale_};
}

bool Letterbox::contains(Vec2 p) const {
    const Vec2 g = toGame(p);
    return g.x >= 0 && g.y >= 0 && g.x <= game_.width && g.y <= game_.height;
}

}  // namespace engine
