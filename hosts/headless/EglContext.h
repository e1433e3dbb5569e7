#pragma once
#include <memory>
#include <string>

// An EGL display, a GLES 2 context and a pbuffer surface of w x h pixels, made current on the
// calling thread: what an Android GL view makes before it calls the game, made here without any
// window system (Mesa's surfaceless platform, or a device's). The runner and the GL view tests
// draw on it; `destroy` and `make` again play a lost context.
class EglContext {
public:
    // Null, with why in `error`, when EGL gives no GLES 2 context.
    static std::unique_ptr<EglContext> create(int width, int height, std::string* error = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Context, surface and display made (again) and made current. False, with `error()` set, when not.
    bool make(int width, int height);
    // The context released, the context and surface destroyed and the display terminated.
    void destroy();
    bool isCurrent() const;
    // Makes it current again (after another context was), false when it cannot be.
    bool makeCurrent();
    // No context current on this thread any more (another one may be made current next).
    void release();
    // The surface's framebuffer shown (a pbuffer keeps it; the call is what a GL view makes).
    void swap();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }
    void* display() const { return display_; }
    void* context() const { return context_; }
    void* surface() const { return surface_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string error_;
};
