#include "engine/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"

namespace engine {
namespace {

void ensureImageLibrary() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)ready;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

uint32_t crc32(const unsigned char* data, size_t length) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// SDL_image does not notice a PNG cut short (it reads past the end as if there were data), so a
// PNG must hold every chunk whole, with a good checksum, up to its end chunk.
bool isPng(const unsigned char* bytes, size_t length) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return length >= 8 && std::memcmp(bytes, kSignature, 8) == 0;
}

bool pngIsWhole(const unsigned char* bytes, size_t length, std::string* error) {
    size_t at = 8;
    while (at + 12 <= length) {
        const uint32_t size = bigEndian32(bytes + at);
        if (size > length - at - 12) break;
        const unsigned char* type = bytes + at + 4;
        if (crc32(type, size + 4) != bigEndian32(type + 4 + size)) {
            setError(error, "corrupt PNG chunk " + std::string(reinterpret_cast<const char*>(type), 4));
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + size;
    }
    setError(error, "PNG file is cut short");
    return false;
}

}  // namespace

bool ImageCodec::decode(const unsigned char* bytes, size_t length, Image& out, std::string* error) {
    out.reset(0, 0);
    if (!bytes || length == 0) {
        setError(error, "no data");
        return false;
    }
    if (isPng(bytes, length) && !pngIsWhole(bytes, length, error)) return false;
    ensureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        setError(error, IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, SDL_GetError());
        return false;
    }
    out.reset(rgba->w, rgba->h);
    if (out.empty()) {
        SDL_FreeSurface(rgba);
        setError(error, "unsupported size");
        return false;
    }
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool ImageCodec::encodePNG(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) {
        setError(error, "empty image");
        return false;
    }
    if (path.empty()) {
        setError(error, "empty path");
        return false;
    }
    ensureImageLibrary();
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(),
                                                              image.height(), 32, image.width() * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        setError(error, SDL_GetError());
        return false;
    }
    const std::string temp = path + ".part";
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        setError(error, IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, std::string("cannot rename into place: ") + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Image's file half lives here, beside the codec it needs.
RefPtr<Image> Image::createFromFile(const std::string& name) {
    RefPtr<Image> img = create();
    const auto bytes = FileSystem::readBytes(name);
    if (!bytes) {
        Log::missingAsset(name, "image");
        return img;
    }
    std::string error;
    if (!ImageCodec::decode(bytes->data(), bytes->size(), *img, &error)) {
        Log::missingAsset(name, "image cannot be decoded: " + error);
        return img;
    }
    img->fileName_ = name;
    return img;
}

bool Image::savePNG(const std::string& path) const {
    std::string error;
    if (ImageCodec::encodePNG(*this, path, &error)) return true;
    Log::warning("cannot write image " + path + ": " + error);
    return false;
}

}  // namespace engine
