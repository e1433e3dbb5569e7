#pragma once
// Intrusive reference counting. A Ref starts with no holders; RefPtr adds and drops them.
// "Retain" and "release" in the game's words are exactly these two calls.

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    // Drops one holder; the object is deleted when the last one goes.
    void release() const {
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    mutable int refCount_ = 0;
};

}  // namespace engine
