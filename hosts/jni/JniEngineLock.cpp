/*
 * Hands out the engine lock as Hold objects: the enter functions go through acquire(), and a Hold
 * that ends or is overwritten goes through release(). The mutex is held only while owner, depth
 * and waiting count change, not while the game runs. Each successful acquire() must be matched by
 * one release().
 */
#include "hosts/jni/JniEngineLock.h"

JniEngineLock::Hold& JniEngineLock::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        release();
        lock_ = other.lock_;
        other.lock_ = nullptr;
    }
    return *this;
}

void JniEngineLock::Hold::release() {
    if (lock_) lock_->release();
    lock_ = nullptr;
}

JniEngineLock::Hold JniEngineLock::enter() { return Hold(acquire(false, nullptr) ? this : nullptr); }

JniEngineLock::Hold JniEngineLock::enterForFrame() { return Hold(acquire(true, nullptr) ? this : nullptr); }

JniEngineLock::Hold JniEngineLock::tryEnterFor(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    return Hold(acquire(false, &deadline) ? this : nullptr);
}

bool JniEngineLock::acquire(bool frame, const std::chrono::steady_clock::time_point* deadline) {
    std::unique_lock lock(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    // The owner skips the wait, even for a frame with others waiting; otherwise it would wait for
    // itself.
    if (depth_ > 0 && owner_ == self) {
        ++depth_;
        return true;
    }
    if (!frame) ++waiting_;
    const auto free = [&] { return depth_ == 0 && (!frame || waiting_ == 0); };
    bool got = true;
    if (deadline)
        got = changed_.wait_until(lock, *deadline, free);
    else
        changed_.wait(lock, free);
    if (!frame) --waiting_;
    if (!got) {
        // One waiter fewer: a frame held back by it may go now.
        changed_.notify_all();
        return false;
    }
    owner_ = self;
    depth_ = 1;
    return true;
}

void JniEngineLock::release() {
    {
        std::lock_guard lock(mutex_);
        if (--depth_ > 0) return;
        owner_ = std::thread::id();
    }
    // Wakes all, since a single wake could land on a frame that must still let others go first.
    changed_.notify_all();
}
