#include "engine/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>


#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

// The first chunk must be the header, and its size one an Image may have: the decoder would
// otherwise ask for the whole picture's memory before reading a single row.
bool pngHeaderFits(const unsigned char* bytes, size_t length, std::string* error) {
    if (length < 8 + 8 + 13 || bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        setError(error, "PNG file has no header chunk");
        return false;
    }
    const uint32_t width = bigEndian32(bytes + 16), height = bigEndian32(bytes + 20);
    if (width == 0 || height == 0 || width > uint32_t(Image::kMaxSide) || height > uint32_t(Image::kMaxSide)) {
        setError(error, "unsupported PNG size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    return true;
}

// Deflate turns one byte into at most 1032; image data shorter than that allows for the header's
// size cannot be whole, and the decoder would allocate the whole picture before finding out.
bool pngDataCanFill(const unsigned char* bytes, uint64_t dataBytes, std::string* error) {
    const uint64_t width = bigEndian32(bytes + 16), height = bigEndian32(bytes + 20);
    const unsigned bitDepth = bytes[24], colourType = bytes[25];
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // Each row: a filter byte and its pixels (interlaced pictures need more, never less).
    const uint64_t raw = height * (1 + (width * bitDepth * channels + 7) / 8);
    if (raw > dataBytes * 1032 + 64) {
        setError(error, "PNG image data too short for its size");
        return false;
    }
    return true;
}

bool pngIsWhole(const unsigned char* bytes, size_t length, std::string* error) {
    size_t at = 8;
    uint64_t dataBytes = 0;
    while (at + 12 <= length) {
        const uint32_t size = bigEndian32(bytes + at);
        if (size > length - at - 12) break;
        const unsigned char* type = bytes + at + 4;
        if (crc32(type, size + 4) != bigEndian32(type + 4 + size)) {
            setError(error, "corrupt PNG chunk " + std::string(reinterpret_cast<const char*>(type), 4));
            return false;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) dataBytes += size;
        if (std::memcmp(type, "IEND", 4) == 0) return pngDataCanFill(bytes, dataBytes, error);
        at += 12 + size;
    }
    setError(error, "PNG file is cut short");
    return false;
}

// SDL_image's PNG writer does not look at what its writes return, so each write's outcome is
// kept here and looked at when the encoding is done. The encoded bytes go to the file as they
// come: a window's picture encodes to megabytes that need not be held.
struct StreamWriter {
    const FileSystem::Append* append = nullptr;
    size_t at = 0;
    bool failed = false;
};

StreamWriter& writerOf(SDL_RWops* rw) { return *static_cast<StreamWriter*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* rw) { return static_cast<Sint64>(writerOf(rw).at); }

// Only where the stream stands can be asked: what is written cannot be gone back over.
Sint64 SDLCALL streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    StreamWriter& w = writerOf(rw);
    const bool here = (whence == RW_SEEK_CUR && offset == 0) || (whence == RW_SEEK_END && offset == 0) ||
                      (whence == RW_SEEK_SET && offset == Sint64(w.at));
    if (!here) return SDL_SetError("a PNG being written cannot seek");
    return static_cast<Sint64>(w.at);
}

size_t SDLCALL streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    StreamWriter& w = writerOf(rw);
    const size_t n = size * count;
    if (w.failed || !(*w.append)(data, n)) {
        w.failed = true;
        return 0;
    }
    w.at += n;
    return count;
}

int SDLCALL streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Encodes `surface` through `append`. False when the encoder failed (its reason in `error`) or a
// write did (the caller has that reason).
bool encodeTo(SDL_Surface* surface, const FileSystem::Append& append, std::string* error) {
    StreamWriter writer;
    writer.append = &append;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        setError(error, SDL_GetError());
        return false;
    }
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &writer;
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!encoded && !writer.failed) setError(error, IMG_GetError());
    return encoded && !writer.failed;
}

}  // namespace

bool ImageCodec::decode(const unsigned char* bytes, size_t length, Image& out, std::string* error) {
    out.reset(0, 0);
    if (!bytes || length == 0) {
        setError(error, "no data");
        return false;
    }
    // The game's pictures are PNG. Other bytes never reach SDL_image's other decoders, which
    // guess the format from the content and trust sizes they read.
    if (!isPng(bytes, length)) {
        setError(error, "not a PNG file");
        return false;
    }
    if (!pngHeaderFits(bytes, length, error) || !pngIsWhole(bytes, length, error)) return false;
    if (length > size_t(INT32_MAX)) {
        setError(error, "PNG file too large");
        return false;
    }
    ensureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        setError(error, IMG_GetError());
        return false;
    }
    // Pictures are large: converted straight into the image, not through a converted copy.
    // Palette pictures need their palette, which only a surface conversion brings.
    SDL_Surface* from = loaded;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        from = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!from) {
            setError(error, SDL_GetError());
            return false;
        }
    }
    out.reset(from->w, from->h);
    if (out.empty()) {
        SDL_FreeSurface(from);
        setError(error, "unsupported size");
        return false;
    }
    SDL_LockSurface(from);
    const int converted = SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch,
                                            SDL_PIXELFORMAT_RGBA32, out.data(), from->w * 4);
    SDL_UnlockSurface(from);
    SDL_FreeSurface(from);
    if (converted != 0) {
        out.reset(0, 0);
        setError(error, SDL_GetError());
        return false;
    }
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
    const bool ok = FileSystem::writeFileInPieces(
        path, [surface, error](const FileSystem::Append& append) { return encodeTo(surface, append, error); },
        error);
    SDL_FreeSurface(surface);
    return ok;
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
