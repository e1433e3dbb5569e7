// Pictures: any bytes decode to an image or fail, without asking for more memory than the
// picture can hold. Each input is tried as it is and with its chunk checksums made right, so
// the mutations reach the PNG decoder itself instead of stopping at the checksum test.
#include <cstring>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/ImageCodec.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

uint32_t crc32(const uint8_t* data, size_t length) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void withGoodChecksums(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t size = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                              (uint32_t(png[at + 2]) << 8) | uint32_t(png[at + 3]);
        if (size > png.size() - at - 12) break;
        const uint32_t crc = crc32(png.data() + at + 4, size + 4);
        for (int i = 0; i < 4; ++i) png[at + 8 + size + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + size;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    auto image = engine::Image::create();
    engine::ImageCodec::decode(data, size, *image);
    std::vector<uint8_t> repaired(data, data + size);
    withGoodChecksums(repaired);
    engine::ImageCodec::decode(repaired.data(), repaired.size(), *image);
    return 0;
}
