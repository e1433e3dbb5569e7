#pragma once
#include <cstddef>
#include <string>

namespace engine {

class Image;

// PNG to and from Image, through SDL2_image. Only PNG is read: other bytes fail to decode.
class ImageCodec {
public:
    // Decodes encoded bytes into `out` (RGBA, top row first). False, `out` emptied, on failure.
    static bool decode(const unsigned char* bytes, size_t length, Image& out, std::string* error = nullptr);
    // Writes a PNG with alpha to exactly `path`, through a temporary file beside it so a failed
    // write (a full disk, say) leaves no partial file. False with a reason in `error`.
    static bool encodePNG(const Image& image, const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
