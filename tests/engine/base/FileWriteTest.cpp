#include "engine/base/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/base/FileSizeLimit.h"
#include "tests/engine/layout/TempAssets.h"

using engine::FileSystem;
namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writePieces(const std::string& p, const std::string& a, const std::string& b, bool complete, std::string* error) {
    return FileSystem::writeFileInPieces(
        p, [&](const FileSystem::Append& append) { return append(a.data(), a.size()) && append(b.data(), b.size()) && complete; },
        error);
}

}  // namespace

// The pieces land in order; a file made in pieces that is not complete, or whose write failed,
// leaves no partial file and the old file as it was.
TEST(FileWrite, PiecesMakeTheFileAndAFailureLeavesTheOldOneAsItWas) {
    const enginetest::TempAssets files;
    const std::string p = files.path("out.bin");
    std::string error;
    ASSERT_TRUE(writePieces(p, "first ", "second", true, &error)) << error;
    EXPECT_EQ(contents(p), "first second");

    error.clear();
    EXPECT_FALSE(writePieces(p, "new ", "content", false, &error));
    EXPECT_EQ(contents(p), "first second");
    EXPECT_FALSE(fs::exists(p + ".part"));

    // A file size limit stands for a full disk: the second piece cannot be written, and the
    // whole fails although the producer went on.
    bool laterPieceAsked = false;
    bool written = true;
    {
        const enginetest::FileSizeLimit full(8);
        written = FileSystem::writeFileInPieces(
            p,
            [&](const FileSystem::Append& append) {
                append("0123456789abcdef", 16);
                laterPieceAsked = true;
                EXPECT_FALSE(append("more", 4)) << "after a failed write, no later piece is written";
                return true;
            },
            &error);
    }
    EXPECT_TRUE(laterPieceAsked);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(p), "first second");
    EXPECT_FALSE(fs::exists(p + ".part"));

    // And the whole-buffer write is the one-piece case of the same.
    ASSERT_TRUE(FileSystem::writeFile(p, "whole", 5, &error)) << error;
    EXPECT_EQ(contents(p), "whole");
}
