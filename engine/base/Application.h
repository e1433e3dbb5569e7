#pragma once

namespace engine {

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The application object a host drives: launch, background, foreground.
class Application {
public:
    Application();
    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual GLContextAttributes glContextAttributes() const { return {}; }

    // The one application, or null.
    static Application* getInstance();

private:
    static Application* instance_;
};

}  // namespace engine
