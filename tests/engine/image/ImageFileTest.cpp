/*
 * Saves pictures as PNG and loads them back, then gives the loader files that are no whole picture
 * and the saver places it cannot write to. The fixture gives each test a scratch folder and a log
 * of warnings, and the free functions build small files byte by byte for cases that the saver
 * would not produce. Failures show as an empty image or a false result together with one logged
 * line, so tests that go through several cases clear the log before each of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "tests/engine/base/FileSizeLimit.h"
#include "tests/engine/image/WarningLog.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A scratch folder that goes away afterwards, and the warnings logged meanwhile.
class ImageFile : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexorine-image-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static void writeBytes(const std::string& p, const std::vector<char>& bytes) {
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<char> readBytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every pixel different, alpha included, so order and channel mix-ups show.
    static RefPtr<Image> pattern(int w, int h) {
        // At 37 x 23 red reaches 36 * 7 = 252 and green 22 * 11 = 242, so neither wraps and the
        // two together identify each pixel. Alpha goes down to 255 - 58 * 3 = 81. Larger pictures
        // wrap around in a byte, which the casts allow.
        auto img = Image::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = img->data() + (y * w + x) * 4;
                p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 11);
                p[2] = static_cast<uint8_t>((x * y) ^ 0x5a), p[3] = static_cast<uint8_t>(255 - (x + y) * 3);
            }
        return img;
    }

    fs::path dir_;
    WarningLog warnings_;
};

// PNG numbers are big-endian and BMP numbers little-endian, so the caller picks the order.
// Big-endian shifts by 24, 16, 8, 0 and little-endian by 0, 8, 16, 24.
void put32(std::vector<char>& out, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

// The CRC-32 that PNG uses, worked out bit by bit without a table: it starts with all bits set and
// is inverted at the end.
uint32_t crc32(const char* data, size_t length) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        c ^= static_cast<uint8_t>(data[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// A chunk is its body's length, its type, the body and a checksum. The checksum covers type and
// body but not the length, hence the joined copy. With correct checksums, a loader can refuse
// these files only for what they claim.
void pngChunk(std::vector<char>& out, const std::string& type, const std::vector<char>& body) {
    put32(out, static_cast<uint32_t>(body.size()), true);
    std::vector<char> typed(type.begin(), type.end());
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()), true);
}

// A whole, well-formed PNG that claims a picture of w x h (its image data is a token).
std::vector<char> pngClaiming(uint32_t w, uint32_t h) {
    std::vector<char> out = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    std::vector<char> header;
    put32(header, w, true);
    put32(header, h, true);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", {'x', '\x9c', 3, 0, 0, 0, 0, 1});
    pngChunk(out, "IEND", {});
    return out;
}

// A 1 x 1 24-bit BMP: a picture SDL_image reads well, in a format the game never uses.
std::vector<char> bmp() {
    // The sizes add up by hand: 14 bytes of file header and 40 of picture header put the pixels at
    // 54, and one row of 4 bytes ends the file at 58.
    std::vector<char> out = {'B', 'M'};
    put32(out, 58, false);
    put32(out, 0, false);
    put32(out, 54, false);
    for (uint32_t v : {40u, 1u, 1u}) put32(out, v, false);
    out.insert(out.end(), {1, 0, 24, 0});
    for (uint32_t v : {0u, 4u, 2835u, 2835u, 0u, 0u}) put32(out, v, false);
    // Three colour bytes and one of padding, as BMP rows are filled up to a multiple of 4 bytes.
    out.insert(out.end(), {'\x10', '\x20', '\x30', 0});
    return out;
}

std::vector<char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST_F(ImageFile, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto img = pattern(37, 23);
    const std::string p = path("round trip.png");
    ASSERT_TRUE(img->savePNG(p));
    EXPECT_TRUE(fs::exists(p));
    // No ".part" file may remain beside the finished picture.
    EXPECT_FALSE(fs::exists(p + ".part"));
    auto back = Image::createFromFile(p);
    ASSERT_EQ(back->width(), 37);
    ASSERT_EQ(back->height(), 23);
    ASSERT_EQ(back->dataLength(), img->dataLength());
    EXPECT_TRUE(std::equal(img->data(), img->data() + img->dataLength(), back->data()));
    EXPECT_EQ(back->fileName(), p);
    EXPECT_TRUE(warnings_.empty());
}

// Anything that is not a whole picture gives an empty image and exactly one "missing asset:" line.
TEST_F(ImageFile, BadFilesGiveAnEmptyImageAndOneWarning) {
    const std::string good = path("good.png");
    ASSERT_TRUE(pattern(64, 64)->savePNG(good));
    const std::vector<char> bytes = readBytes(good);
    // The cuts and the damage below take bytes by fixed position, so the file must be long enough
    // for them.
    ASSERT_GT(bytes.size(), 100u);

    std::vector<char> corrupt = bytes;
    // Damage starts at byte 40, past the 8-byte signature and the 25-byte IHDR chunk, so the
    // header still reads well and the fault shows up only later.
    for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x6d);
    std::vector<char> noise(500);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 31 + 7);
    // The cuts fall in different places: half way, inside the header chunk after 20 bytes, and
    // just before the 12-byte IEND chunk, where only the closing mark is lost. The last case
    // claims 12624 x 8288 pixels, which would take 418510848 bytes at 4 a pixel.
    const struct {
        const char* name;
        std::vector<char> content;
    } cases[] = {
        {"truncated.png", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"truncated-header.png", std::vector<char>(bytes.begin(), bytes.begin() + 20)},
        {"cut-before-end.png", std::vector<char>(bytes.begin(), bytes.end() - 12)},
        {"corrupt.png", corrupt},
        {"noise.png", noise},
        {"empty.png", {}},
        // Not PNG, whatever the name: never handed to another decoder.
        {"bitmap.png", bmp()},
        {"drawing.png", bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                                R"(<rect width="4" height="4" fill="red"/></svg>)")},
        {"layers.png", bytesOf(std::string("gimp xcf v011\0\x7f\xff\xff\xff\x7f\xff\xff\xff\0\0\0\0", 26))},
        // A PNG whose header asks for more than any picture may be, before one row is read.
        {"huge.png", pngClaiming(100000, 100000)},
        {"wide.png", pngClaiming(Image::kMaxSide + 1, 1)},
        {"zero.png", pngClaiming(0, 16)},
        // Within the size limits, but a few bytes of image data can never fill that many rows.
        {"too-little-data.png", pngClaiming(12624, 8288)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(c.name), c.content);
        warnings_.clear();
        auto img = Image::createFromFile(path(c.name));
        EXPECT_TRUE(img->empty());
        EXPECT_EQ(img->width(), 0);
        EXPECT_EQ(img->dataLength(), 0u);
        ASSERT_EQ(warnings_.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the line begins with that text.
        EXPECT_EQ(warnings_.lines[0].rfind("missing asset: " + path(c.name), 0), 0u) << warnings_.lines[0];
    }
    warnings_.clear();
    EXPECT_TRUE(Image::createFromFile(path("absent.png"))->empty());
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(ImageFile, UnwritablePathsWarnAndLeaveNoFile) {
    auto img = pattern(4, 4);
    // A parent folder that does not exist, a path that is itself a folder, and no path at all. The
    // checks after the loop show that saving does not create the missing folder.
    const std::string paths[] = {path("no-such-folder/out.png"), dir_.string(), ""};
    for (const auto& p : paths) {
        warnings_.clear();
        EXPECT_FALSE(img->savePNG(p)) << p;
        EXPECT_EQ(warnings_.size(), 1u) << p;
    }
    EXPECT_FALSE(fs::exists(path("no-such-folder")));
    EXPECT_TRUE(fs::is_empty(dir_));
    warnings_.clear();
    // An image without pixels is refused even though the path itself could be written.
    EXPECT_FALSE(Image::create()->savePNG(path("empty.png")));
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_FALSE(fs::exists(path("empty.png")));
}

// A full disk (here: a file size limit) fails the write; nothing is left behind, one warning says so.
TEST_F(ImageFile, AWriteThatRunsOutOfSpaceFailsAndLeavesNoFile) {
    auto img = pattern(64, 64);
    const std::string p = path("full.png");
    bool written = true;
    {
        // The limit of 100 bytes is below the size of this picture's PNG, which the bad-files test
        // requires to be larger. The block ends the limit before the checks, so the second save
        // has room again.
        const enginetest::FileSizeLimit full(100);
        written = img->savePNG(p);
    }

    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_FALSE(fs::exists(p + ".part"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_.lines[0].find("cannot write image " + p), std::string::npos) << warnings_.lines[0];

    warnings_.clear();
    EXPECT_TRUE(img->savePNG(p)) << "with room again, the same write succeeds";
    EXPECT_TRUE(warnings_.empty());
}
