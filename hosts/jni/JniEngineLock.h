#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The one lock around the game. Java reaches the library from several threads (a GL view's render
// thread, the UI thread, an ad SDK's listener), while the game's code has no locks of its own, so
// every entry point that touches the game holds this first: the calls take turns with the frames.
//
// - A caller from another thread goes before the next frame: frames wait while someone else waits,
//   so a pause or a dump never starves behind a render loop that takes the lock back at once.
// - The thread that holds it may enter again (the game calls a Java host method, which calls back in).
class JniEngineLock {
public:
    // Holds the lock while it lives.
    class Hold {
    public:
        Hold() = default;
        explicit Hold(JniEngineLock* lock) : lock_(lock) {}
        Hold(Hold&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { release(); }
        explicit operator bool() const { return lock_ != nullptr; }

    private:
        void release();
        JniEngineLock* lock_ = nullptr;
    };

    // Waits as long as it takes.
    Hold enter();
    // A frame: lets every caller that is already waiting go first.
    Hold enterForFrame();
    // An empty Hold when the lock could not be had in time.
    Hold tryEnterFor(std::chrono::milliseconds patience);

private:
    bool acquire(bool frame, const std::chrono::steady_clock::time_point* deadline);
    void release();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread::id owner_;
    int depth_ = 0;    // re-entries of the owner
    int waiting_ = 0;  // callers other than frames waiting for their turn
};
