#pragma once
// While one lives, no file this process writes may grow past `bytes`: a write beyond fails (its
// signal ignored), as on a full disk. The old limit and signal handler come back when it goes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace enginetest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = saved_;
        tight.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace enginetest
