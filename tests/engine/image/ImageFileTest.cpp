#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "tests/engine/image/WarningLog.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A scratch folder that goes away afterwards, and the warnings logged meanwhile.
class ImageFile : public ::testing::Test {
protected:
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

}  // namespace

TEST_F(ImageFile, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto img = pattern(37, 23);
    const std::string p = path("round trip.png");
    ASSERT_TRUE(img->savePNG(p));
    EXPECT_TRUE(fs::exists(p));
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
    ASSERT_GT(bytes.size(), 100u);

    std::vector<char> corrupt = bytes;
    for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x6d);
    std::vector<char> noise(500);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 31 + 7);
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
        EXPECT_EQ(warnings_.lines[0].rfind("missing asset: " + path(c.name), 0), 0u) << warnings_.lines[0];
    }
    warnings_.clear();
    EXPECT_TRUE(Image::createFromFile(path("absent.png"))->empty());
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(ImageFile, UnwritablePathsWarnAndLeaveNoFile) {
    auto img = pattern(4, 4);
    const std::string paths[] = {path("no-such-folder/out.png"), dir_.string(), ""};
    for (const auto& p : paths) {
        warnings_.clear();
        EXPECT_FALSE(img->savePNG(p)) << p;
        EXPECT_EQ(warnings_.size(), 1u) << p;
    }
    EXPECT_FALSE(fs::exists(path("no-such-folder")));
    EXPECT_TRUE(fs::is_empty(dir_));
    warnings_.clear();
    EXPECT_FALSE(Image::create()->savePNG(path("empty.png")));
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_FALSE(fs::exists(path("empty.png")));
}
