#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// RGBA pixels (4 bytes each) held small: the picture as stretches, each either one pixel repeated
// or pixels that differ from their neighbours, stored as they are. What a render target keeps of
// the player's work is mostly transparent or flat (an egg or a nail on a window-sized picture, a
// face on its skin), so it packs to a few percent; a photograph-like picture stays about its size.
//
//   PackedPixels kept(pixels.data(), pixels.size() / 4);
//   std::vector<uint8_t> again = kept.unpack();  // the same bytes
//
// Every byte comes back as it was, whatever it is (premultiplied or not).
class PackedPixels {
public:
    PackedPixels() = default;
    // Packs `count` pixels (count x 4 bytes).
    PackedPixels(const uint8_t* pixels, size_t count);
    // Packs `count` more pixels after those held: a picture read back a few rows at a time is
    // packed without ever being held whole.
    void append(const uint8_t* pixels, size_t count);

    // The pixels again (pixelCount() x 4 bytes).
    std::vector<uint8_t> unpack() const;
    // The same into `out`, which holds pixelCount() x 4 bytes.
    void unpackInto(uint8_t* out) const;

    size_t pixelCount() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The bytes it holds.
    size_t bytes() const { return bytes_; }

private:
    // A stretch: its length, the top bit set for one pixel repeated (that pixel follows), clear
    // for that many pixels as they are.
    static constexpr uint32_t kRepeated = 0x80000000u;
    static constexpr uint32_t kLongest = kRepeated - 1;

    // One block of words for each append (each made once at its size).
    std::vector<std::vector<uint32_t>> blocks_;
    size_t count_ = 0;
    size_t bytes_ = 0;
};

}  // namespace engine
