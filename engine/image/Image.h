#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A CPU picture: RGBA, 8 bits per channel, top row first, rows packed (stride = 4 * width).
// The paint surfaces address it as data[(y * width + x) * 4 + channel] with y counted from the top.
class Image : public Ref {
public:
    // Empty image (0 x 0).
    static RefPtr<Image> create();
    // Transparent black of the given size; a non-positive or absurd size gives an empty image.
    static RefPtr<Image> create(int width, int height);
    // From RGBA bytes, top row first; the bytes are copied. Wrong length gives an empty image.
    static RefPtr<Image> create(int width, int height, const uint8_t* rgba, size_t length);
    // Loads a PNG asset (or absolute path). A missing or undecodable file gives an empty image
    // and one "missing asset:" warning.
    static RefPtr<Image> createFromFile(const std::string& name);

    bool init() { return true; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return data_.data(); }
    const uint8_t* data() const { return data_.data(); }
    size_t dataLength() const { return data_.size(); }
    // The file it was loaded from, if any.
    const std::string& fileName() const { return fileName_; }

    // Resizes to w x h of transparent black.
    void reset(int width, int height);
    // Hands its pixels over without a copy and becomes empty (0 x 0).
    std::vector<uint8_t> takePixels();
    RefPtr<Image> clone() const;

    // Writes a PNG with alpha to exactly this path. False (and a warning) when it cannot.
    bool savePNG(const std::string& path) const;

    // Largest side accepted anywhere (render targets, images): larger requests give empty results.
    static constexpr int kMaxSide = 16384;

private:
    friend class ImageCodec;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> data_;
    std::string fileName_;
};

}  // namespace engine
