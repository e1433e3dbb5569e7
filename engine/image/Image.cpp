/*
 * Creates, resizes, copies and empties the CPU pixel buffer, with reset as the place where a
 * requested size is checked.
 */
#include "engine/image/Image.h"

#include <cstring>
#include <utility>

namespace engine {

RefPtr<Image> Image::create() { return makeRef<Image>(); }

RefPtr<Image> Image::create(int width, int height) {
    RefPtr<Image> img = create();
    img->reset(width, height);
    return img;
}

RefPtr<Image> Image::create(int width, int height, const uint8_t* rgba, size_t length) {
    RefPtr<Image> img = create(width, height);
    // A refused size leaves dataLength() at 0, so bytes meant for it do not match and nothing is
    // copied.
    if (img->dataLength() != length || !rgba) {
        img->reset(0, 0);
        return img;
    }
    if (length) std::memcpy(img->data(), rgba, length);
    return img;
}

std::vector<uint8_t> Image::takePixels() {
    width_ = height_ = 0;
    return std::exchange(data_, {});
}

void Image::reset(int width, int height) {
    // One bad side zeroes both, so width, height and buffer length stay in step: 20000 x 10
    // becomes 0 x 0 with no bytes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) width = height = 0;
    width_ = width;
    height_ = height;
    data_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

RefPtr<Image> Image::clone() const {
    RefPtr<Image> img = create();
    img->width_ = width_;
    img->height_ = height_;
    img->data_ = data_;
    img->fileName_ = fileName_;
    return img;
}

}  // namespace engine
