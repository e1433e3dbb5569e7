#pragma once
#include <cstdint>

namespace engine {

class Texture;

// What a backend sends to a texture's GPU object and what the texture then lets go of. Both
// backends follow it, so a picture, a paint surface and a render target come back the same way
// on either after a new context.
class TextureUpload {
public:
    // Rows [top, top + count) of the texture's CPU copy, `pixels` pointing at row `top`.
    struct Rows {
        const uint8_t* pixels = nullptr;
        int top = 0;
        int count = 0;
    };

    // The texture's GPU object was just made (first use, or a new context). True when it must
    // start cleared to transparent (a render target with nothing to give back, whatever the
    // driver left in it); otherwise all its rows are due (a render target's kept copy included).
    static bool madeSurface(Texture& texture);
    // Whether an upload is due. `rows` gets what to send: for a picture that let its copy go, the
    // file decoded again; none (count 0) when the pixels cannot be had.
    static bool due(Texture& texture, Rows& rows);
    // After the upload: nothing more due, and the CPU copy goes where the GPU's is enough.
    static void done(Texture& texture);
};

}  // namespace engine
