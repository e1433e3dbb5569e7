#include "engine/image/PackedPixels.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// A pixel as one word (its four bytes as they lie, whatever the byte order).
uint32_t at(const uint8_t* pixels, size_t i) {
    uint32_t p;
    std::memcpy(&p, pixels + i * 4, 4);
    return p;
}

// Repeats shorter than this stay among the pixels as they are: a stretch of its own would cost more.
constexpr size_t kShortestRepeat = 3;

// Splits the pixels into stretches: stretch(first, n, repeated) for each, in order.
template <class Stretch>
void split(const uint8_t* pixels, size_t count, size_t longest, Stretch stretch) {
    size_t i = 0, plain = 0;  // plain: where the pending stretch of pixels as they are begins
    auto endPlain = [&](size_t end) {
        for (; plain < end;) {
            const size_t n = std::min(end - plain, longest);
            stretch(plain, n, false);
            plain += n;
        }
    };
    while (i < count) {
        const uint32_t p = at(pixels, i);
        size_t run = 1;
        while (i + run < count && run < longest && at(pixels, i + run) == p) ++run;
        if (run >= kShortestRepeat) {
            endPlain(i);
            stretch(i, run, true);
            plain = i + run;
        }
        i += run;
    }
    endPlain(count);
}
}  // namespace

PackedPixels::PackedPixels(const uint8_t* pixels, size_t count) { append(pixels, count); }

void PackedPixels::append(const uint8_t* pixels, size_t count) {
    if (count == 0) return;
    // Measured first, so the words are made once at their size (a picture that does not pack
    // would otherwise pass through a buffer twice its size).
    size_t words = 0;
    split(pixels, count, kLongest, [&](size_t, size_t n, bool repeated) { words += 1 + (repeated ? 1 : n); });
    std::vector<uint32_t>& block = blocks_.emplace_back(words);
    uint32_t* w = block.data();
    split(pixels, count, kLongest, [&](size_t first, size_t n, bool repeated) {
        *w++ = static_cast<uint32_t>(n) | (repeated ? kRepeated : 0u);
        std::memcpy(w, pixels + first * 4, (repeated ? 1 : n) * 4);
        w += repeated ? 1 : n;
    });
    count_ += count;
    bytes_ += words * sizeof(uint32_t);
}

std::vector<uint8_t> PackedPixels::unpack() const {
    std::vector<uint8_t> out(count_ * 4);
    unpackInto(out.data());
    return out;
}

void PackedPixels::unpackInto(uint8_t* out) const {
    for (const std::vector<uint32_t>& block : blocks_) {
        for (const uint32_t *w = block.data(), *end = w + block.size(); w < end;) {
            const uint32_t head = *w++;
            const size_t n = head & kLongest;
            if (head & kRepeated) {
                const uint32_t p = *w++;
                if (p == 0) {
                    std::memset(out, 0, n * 4);
                } else {
                    for (size_t k = 0; k < n; ++k) std::memcpy(out + k * 4, &p, 4);
                }
            } else {
                std::memcpy(out, w, n * 4);
                w += n;
            }
            out += n * 4;
        }
    }
}

}  // namespace engine
