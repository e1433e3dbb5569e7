#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/PackedPixels.h"

using engine::PackedPixels;

namespace {
// Pixels from a pattern: one letter a pixel, the same letter the same pixel.
std::vector<uint8_t> pixels(const std::string& pattern) {
    std::vector<uint8_t> out;
    for (char c : pattern) {
        const uint8_t v = static_cast<uint8_t>(c);
        // Letters differ in one byte only ('A' and 'B' only in alpha), so a pack that compares
        // fewer than four bytes merges them.
        out.insert(out.end(), {10, 20, 30, static_cast<uint8_t>(v * 3)});
    }
    return out;
}
}  // namespace

// Every pixel comes back as it was, whole or packed in parts, and stretches of one pixel cost two
// words whatever their length, while pixels that differ cost no more than one word each plus a
// word per stretch.
TEST(PackedPixels, GivesBackEveryPixelAndRepeatsCostTwoWords) {
    struct Case {
        const char* name;
        std::string pattern;
        size_t words;  // what it holds, 4 bytes each
    };
    const Case cases[] = {
        {"nothing", "", 0},
        {"one pixel", "A", 2},
        {"two alike stay plain", "AA", 3},
        {"three alike repeat", "AAA", 2},
        {"differing in alpha only", "ABABAB", 7},
        {"plain, repeat, plain", "ABAAAAAAB", 3 + 2 + 2},
        {"repeat at the end", "ABCCCC", 3 + 2},
        {"repeats side by side", "AAAABBBBBCCC", 6},
        {"a long transparent stretch", std::string(100000, 'A'), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> px = pixels(c.pattern);
        const PackedPixels packed(px.data(), c.pattern.size());
        EXPECT_EQ(packed.pixelCount(), c.pattern.size());
        EXPECT_EQ(packed.bytes(), c.words * 4);
        EXPECT_EQ(packed.unpack(), px);
        std::vector<uint8_t> into(px.size() + 4, 0xEE);  // one guard pixel past the end
        packed.unpackInto(into.data());
        EXPECT_TRUE(std::equal(px.begin(), px.end(), into.begin()));
        EXPECT_EQ(into.back(), 0xEE);

        // Packed in parts as a read-back gives them (a stretch split in two), the same pixels.
        PackedPixels parts;
        const size_t half = c.pattern.size() / 2;
        parts.append(px.data(), half);
        parts.append(px.data() + half * 4, c.pattern.size() - half);
        EXPECT_EQ(parts.pixelCount(), c.pattern.size());
        EXPECT_EQ(parts.unpack(), px);
    }
}

// A picture that does not pack (every byte different from its neighbour's) stays its own size
// plus one word, and comes back byte for byte.
TEST(PackedPixels, APictureThatDoesNotPackStaysItsSize) {
    std::vector<uint8_t> noise(4 * 5000);
    uint32_t x = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    const PackedPixels packed(noise.data(), noise.size() / 4);
    EXPECT_LE(packed.bytes(), noise.size() + 4);
    EXPECT_EQ(packed.unpack(), noise);
    EXPECT_TRUE(PackedPixels().empty());
    EXPECT_TRUE(PackedPixels().unpack().empty());
}
