/*
 * Builds an EGL display, config, pbuffer and GLES 2 context in that order, and tears them down
 * again. The handles double as the record of how far make() got: destroy() skips null ones, so
 * each failure path can call it on a half-built object. It leaves error_ alone, so the reason
 * outlives the teardown. Since make() starts with destroy(), one object can be rebuilt repeatedly,
 * each time with a new context that holds none of the old GL objects.
 */
#include "hosts/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {

// eglGetError reports on the latest EGL call of this thread and resets the code, so this must run
// before destroy() or other EGL calls.
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04x", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names in the space-separated list, so a name that is only the start or tail of a
// longer one is passed over and the search goes on behind it. A null list has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// A display without a window system: Mesa's surfaceless platform, else the first EGL device.
EGLDisplay openDisplay() {
    // Asked without a display, this gives the client extensions, or null where EGL doesn't support
    // the query; hasExtension takes both.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    if (hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) return d;
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (hasExtension(client, "EGL_EXT_platform_device") && queryDevices) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        if (queryDevices(1, &device, &count) && count > 0)
            return getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    }
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* error) {
    std::unique_ptr<EglContext> out(new EglContext());
    // On failure the message is copied out before the half-made object goes away with its error
    // text.
    if (!out->make(width, height)) {
        if (error) *error = out->error();
        return nullptr;
    }
    return out;
}

EglContext::~EglContext() { destroy(); }

bool EglContext::make(int width, int height) {
    destroy();
    width_ = width;
    height_ = height;
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error_ = "EGL has no display without a window system (surfaceless or device platform)";
        return false;
    }
    display_ = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error_ = eglError("eglInitialize");
        // Nothing was initialised, so the handle is dropped here and a later destroy() has nothing
        // to terminate.
        display_ = nullptr;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error_ = eglError("eglBindAPI(EGL_OPENGL_ES_API)");
        destroy();
        return false;
    }
    // RGB without alpha and a 16-bit depth buffer, as a GL view's default surface (and SDL's
    // window) is: what is drawn there is opaque, so an alpha channel would only keep values
    // nobody reads.
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    // Sizes are minimums to EGL, so configs with alpha or another depth can come back too; at most
    // 64 are looked at.
    if (!eglChooseConfig(display, configWanted, configs, 64, &count) || count < 1) {
        error_ = "EGL has no RGB8 pbuffer config for GLES 2";
        destroy();
        return false;
    }
    // The first config is the fallback when none is exactly 8/8/8/0 with 16-bit depth, so the
    // depth size isn't guaranteed.
    EGLConfig config = configs[0];
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0, depth = 0;
        eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &depth);
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 0 && depth == 16) {
            config = configs[i];
            break;
        }
    }
    const EGLint surfaceWanted[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceWanted);
    if (surface_ == EGL_NO_SURFACE) {
        error_ = eglError("eglCreatePbufferSurface");
        surface_ = nullptr;
        destroy();
        return false;
    }
    const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    if (context_ == EGL_NO_CONTEXT) {
        error_ = eglError("eglCreateContext");
        context_ = nullptr;
        destroy();
        return false;
    }
    if (!makeCurrent()) {
        error_ = eglError("eglMakeCurrent");
        destroy();
        return false;
    }
    error_.clear();
    return true;
}

void EglContext::destroy() {
    if (!display_) return;
    // EGL puts off destroying a context or surface while it is current, so it is let go of first.
    release();
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
    display_ = context_ = surface_ = nullptr;
}

bool EglContext::isCurrent() const { return context_ && eglGetCurrentContext() == context_; }

bool EglContext::makeCurrent() {
    // EGL keeps one current context per API and thread: ours is the ES one.
    return display_ && eglBindAPI(EGL_OPENGL_ES_API) && eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void EglContext::release() {
    // Another context current on this thread is left as it is. The API is bound first because
    // eglMakeCurrent releases the context of the bound API.
    if (isCurrent() && eglBindAPI(EGL_OPENGL_ES_API))
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void EglContext::swap() {
    if (display_ && surface_) eglSwapBuffers(display_, surface_);
}
