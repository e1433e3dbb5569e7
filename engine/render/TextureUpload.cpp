#include "engine/render/TextureUpload.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

bool TextureUpload::madeSurface(Texture& texture) {
    // The texture says what it can give: its pixels, a render target's kept copy, or nothing.
    return !texture.gpuObjectMade();
}

bool TextureUpload::due(Texture& texture, Rows& rows) {
    rows = Rows();
    if (!texture.needsUpload()) return false;
    // A picture that let its copy go decodes it again (a new context needs every pixel).
    if (!texture.isRenderTarget()) texture.restoreCpuPixels();
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    const auto& px = texture.cpuPixels();
    if (px.size() == static_cast<size_t>(w) * h * 4) {
        const int top = std::clamp(texture.dirtyTop(), 0, h), bottom = std::clamp(texture.dirtyBottom(), top, h);
        rows.pixels = px.data() + static_cast<size_t>(top) * w * 4;
        rows.top = top;
        rows.count = bottom - top;
    }
    return true;
}

void TextureUpload::done(Texture& texture) {
    texture.markUploaded();
    // A render target's CPU pixels only carry what it was given (a clear made without a renderer,
    // its kept copy); the GPU has them now, and their memory goes too (a kept copy given back
    // would otherwise be held twice).
    if (texture.isRenderTarget()) std::vector<uint8_t>().swap(texture.mutableCpuPixels());
    // A picture from a file need not keep its pixels twice.
    texture.releaseCpuPixels();
}

}  // namespace engine
