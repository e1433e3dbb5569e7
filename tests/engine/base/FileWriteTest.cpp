#include "engine/base/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using engine::FileSystem;
namespace fs = std::filesystem;

namespace {

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vexorine-filewrite-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool writePieces(const std::string& p, const std::string& a, const std::string& b, bool complete,
                            std::string* error) {
        return FileSystem::writeFileInPieces(
            p,
            [&](const FileSystem::Append& append) {
                return append(a.data(), a.size()) && append(b.data(), b.size()) && complete;
            },
            error);
    }

    fs::path dir_;
};

}  // namespace

// The pieces land in order; a file made in pieces that is not complete, or whose write failed,
// leaves no partial file and the old file as it was.
TEST_F(FileWrite, PiecesMakeTheFileAndAFailureLeavesTheOldOneAsItWas) {
    const std::string p = path("out.bin");
    std::string error;
    ASSERT_TRUE(writePieces(p, "first ", "second", true, &error)) << error;
    EXPECT_EQ(contents(p), "first second");

    error.clear();
    EXPECT_FALSE(writePieces(p, "new ", "content", false, &error));
    EXPECT_EQ(contents(p), "first second");
    EXPECT_FALSE(fs::exists(p + ".part"));

    // A file size limit stands for a full disk: the second piece cannot be written, and the
    // whole fails although the producer went on.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    bool laterPieceAsked = false;
    const bool written = FileSystem::writeFileInPieces(
        p,
        [&](const FileSystem::Append& append) {
            append("0123456789abcdef", 16);
            laterPieceAsked = true;
            EXPECT_FALSE(append("more", 4)) << "after a failed write, no later piece is written";
            return true;
        },
        &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(laterPieceAsked);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(p), "first second");
    EXPECT_FALSE(fs::exists(p + ".part"));

    // And the whole-buffer write is the one-piece case of the same.
    ASSERT_TRUE(FileSystem::writeFile(p, "whole", 5, &error)) << error;
    EXPECT_EQ(contents(p), "whole");
}
