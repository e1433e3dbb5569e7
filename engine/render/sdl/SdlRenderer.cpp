#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/Director.h"

namespace engine {

// The batch's vertices go to SDL as they are.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 && offsetof(SDL_Vertex, tex_coord) == 12);

struct SdlRenderer::Context {
    SDL_Renderer* renderer = nullptr;
};

namespace {

// A texture's GPU object. It knows its renderer only weakly: when the renderer goes first, SDL has
// freed the texture with it and there is nothing left to destroy.
struct SdlTextureData : Texture::BackendData {
    std::weak_ptr<SdlRenderer::Context> context;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool antiAlias = true;
    ~SdlTextureData() override {
        if (auto c = context.lock())
            if (texture) SDL_DestroyTexture(texture);
    }
};

SDL_BlendMode sdlBlend(BlendMode mode, bool premultiplied) {
    if (mode == BlendMode::Opaque) return SDL_BLENDMODE_NONE;
    if (!premultiplied) return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    static const SDL_BlendMode add =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return mode == BlendMode::Additive ? add : over;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        Log::warning(std::string("renderer: SDL cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->window_ = window;
    out->renderer_ = r;
    out->context_ = std::make_shared<Context>();
    out->context_->renderer = r;
    out->targets_.push_back(out->windowState());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0)
        out->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHidden(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("renderer: SDL video cannot start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("vexorine", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_HIDDEN);
    if (!window) {
        Log::warning(std::string("renderer: SDL cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out = create(window);
    if (!out) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    out->ownsWindow_ = true;
    return out;
}

SdlRenderer::~SdlRenderer() {
    context_.reset();  // textures' GPU objects now know they are gone with the renderer
    if (Director::getInstance()->getRenderer() == this) Director::getInstance()->setRenderer(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
}

SdlRenderer::TargetState SdlRenderer::windowState() const {
    TargetState s;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    s.points = windowPoints_.width > 0 && windowPoints_.height > 0 ? windowPoints_
                                                                    : Director::getInstance()->getWinSize();
    if (s.points.width <= 0 || s.points.height <= 0) s.points = Size(static_cast<float>(pw), static_cast<float>(ph));
    s.pixelsPerPointX = static_cast<float>(pw) / s.points.width;
    s.pixelsPerPointY = static_cast<float>(ph) / s.points.height;
    s.pixelHeight = ph;
    s.flipY = true;
    return s;
}

void SdlRenderer::applyTarget() {
    Texture* t = current().texture;
    auto* data = t ? static_cast<SdlTextureData*>(t->getBackendData()) : nullptr;
    SDL_SetRenderTarget(renderer_, data ? data->texture : nullptr);
}

namespace {

// A rectangle of a target's points in SDL's pixels of that target: edges rounded to the nearest
// pixel, or, outward, every pixel the rectangle touches.
SDL_Rect toPixels(const Rect& c, float perPointX, float perPointY, int pixelHeight, bool flipY, bool outward) {
    auto edge = [outward](float v, bool low) {
        return static_cast<int>(outward ? (low ? std::floor(v) : std::ceil(v)) : std::round(v));
    };
    const int x0 = edge(c.minX() * perPointX, true), x1 = edge(c.maxX() * perPointX, false);
    int y0, y1;
    if (flipY) {
        y0 = pixelHeight - edge(c.maxY() * perPointY, false);
        y1 = pixelHeight - edge(c.minY() * perPointY, true);
    } else {
        y0 = edge(c.minY() * perPointY, true);
        y1 = edge(c.maxY() * perPointY, false);
    }
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void SdlRenderer::applyClip() {
    batchScissor_ = Scissor();
    const TargetState& s = current();
    if (s.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = toPixels(s.clips.back(), s.pixelsPerPointX, s.pixelsPerPointY, s.pixelHeight, s.flipY, false);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    flush();
    if (targets_.size() > 1) Log::warning("renderer: a frame began inside a render target; it was ended");
    targets_.clear();
    targets_.push_back(windowState());
    applyTarget();
    applyClip();
    geometryCalls_ = 0;
    clearTarget(clear);
}

void SdlRenderer::endFrame() {
    flush();
    if (targets_.size() > 1) {
        Log::warning("renderer: a frame ended inside a render target; it was ended");
        targets_.resize(1);
        applyTarget();
        applyClip();
    }
    if (captureNext_) {
        captureNext_ = false;
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        RefPtr<Image> img = Image::create(pw, ph);
        if (!img->empty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img->data(), pw * 4) == 0)
            captured_ = img;
        else
            Log::warning(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
    }
    SDL_RenderPresent(renderer_);
    // A hidden window's present swaps nothing, so nothing hands the frame to the driver: without
    // a flush every frame's commands and buffers pile up in it until the next read-back.
    if (glFlush_) glFlush_();
}

RefPtr<Image> SdlRenderer::takeCapturedFrame() {
    RefPtr<Image> out = captured_;
    captured_ = nullptr;
    return out;
}

SDL_Texture* SdlRenderer::prepare(Texture* texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture->getBackendData());
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const bool stale = !data || data->context.lock() != context_ || data->width != w || data->height != h;
    if (stale) {
        flush();
        const int access = texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!t) {
            Log::warning(std::string("renderer: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        auto fresh = std::make_unique<SdlTextureData>();
        fresh->context = context_;
        fresh->texture = t;
        fresh->width = w;
        fresh->height = h;
        fresh->antiAlias = texture->isAntiAlias();
        SDL_SetTextureScaleMode(t, fresh->antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        data = fresh.get();
        texture->setBackendData(std::move(fresh));
        if (!texture->gpuObjectMade()) {
            // A render target's new surface with nothing to be given starts transparent, whatever
            // the driver left in it.
            SDL_SetRenderTarget(renderer_, t);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            applyTarget();
            applyClip();
        }
    }
    if (data->antiAlias != texture->isAntiAlias()) {
        flush();
        data->antiAlias = texture->isAntiAlias();
        SDL_SetTextureScaleMode(data->texture, data->antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (texture->needsUpload()) {
        // A picture that let its copy go decodes it again (a new context needs every pixel).
        if (!texture->isRenderTarget()) texture->restoreCpuPixels();
        const auto& px = texture->cpuPixels();
        if (px.size() == static_cast<size_t>(w) * h * 4) {
            flush();  // what is batched was drawn with the old pixels
            const int top = std::clamp(texture->dirtyTop(), 0, h), bottom = std::clamp(texture->dirtyBottom(), top, h);
            const SDL_Rect rows{0, top, w, bottom - top};
            SDL_UpdateTexture(data->texture, &rows, px.data() + static_cast<size_t>(top) * w * 4, w * 4);
        }
        texture->markUploaded();
        // A render target's CPU pixels only carry what it was given (a clear made without a renderer,
        // its kept copy); the GPU has them now.
        if (texture->isRenderTarget()) texture->mutableCpuPixels().clear();
        // A picture from a file need not keep its pixels twice.
        texture->releaseCpuPixels();
    }
    return data->texture;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    batch(texture, vertices, vertexCount, indices, indexCount, blend, Scissor());
}

void SdlRenderer::drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) {
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    const TargetState& s = current();
    int pw = 0, ph = 0;
    if (s.texture) {
        pw = s.texture->getPixelsWide(), ph = s.texture->getPixelsHigh();
    } else {
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    }
    const SDL_Rect limit = s.clips.empty() ? SDL_Rect{0, 0, pw, ph}
                                           : toPixels(s.clips.back(), s.pixelsPerPointX, s.pixelsPerPointY,
                                                      s.pixelHeight, s.flipY, false);
    const SDL_Rect wanted = toPixels(shows, s.pixelsPerPointX, s.pixelsPerPointY, s.pixelHeight, s.flipY, true);
    SDL_Rect cut;
    // Nothing it touches can change: nothing to draw.
    if (!SDL_IntersectRect(&limit, &wanted, &cut)) return;
    Scissor scissor;
    // Already limited enough by the clip in force: the batch goes on under it.
    if (cut.x != limit.x || cut.y != limit.y || cut.w != limit.w || cut.h != limit.h)
        scissor = Scissor{true, cut.x, cut.y, cut.w, cut.h};
    batch(texture, corners, 4, kQuad, 6, blend, scissor);
}

void SdlRenderer::batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        BlendMode blend, const Scissor& scissor) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    const TargetState& s = current();
    if (!s.clips.empty() && (s.clips.back().size.width <= 0 || s.clips.back().size.height <= 0)) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = prepare(texture);
        if (!sdlTexture) return;
    }
    const bool premultiplied = texture && texture->isRenderTarget();
    if (sdlTexture != batchTexture_ || blend != batchBlend_ || premultiplied != batchPremultiplied_ ||
        !(scissor == batchScissor_)) {
        flush();
        batchTexture_ = sdlTexture;
        batchBlend_ = blend;
        batchPremultiplied_ = premultiplied;
        if (!(scissor == batchScissor_)) {
            if (scissor.on) {
                const SDL_Rect r{scissor.x, scissor.y, scissor.w, scissor.h};
                SDL_RenderSetClipRect(renderer_, &r);
                batchScissor_ = scissor;
            } else {
                applyClip();
            }
        }
    }
    const int base = static_cast<int>(batchVertices_.size());
    const TargetState& t = current();
    batchVertices_.resize(base + vertexCount);
    BatchVertex* out = batchVertices_.data() + base;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].x = v.position.x * t.pixelsPerPointX;
        out[i].y = t.flipY ? t.pixelHeight - v.position.y * t.pixelsPerPointY : v.position.y * t.pixelsPerPointY;
        if (premultiplied) {
            // Opacity must fade the colour too when the colour is premultiplied.
            out[i].r = static_cast<uint8_t>((v.color.r * v.color.a + 127) / 255);
            out[i].g = static_cast<uint8_t>((v.color.g * v.color.a + 127) / 255);
            out[i].b = static_cast<uint8_t>((v.color.b * v.color.a + 127) / 255);
        } else {
            out[i].r = v.color.r;
            out[i].g = v.color.g;
            out[i].b = v.color.b;
        }
        out[i].a = v.color.a;
        out[i].u = v.texCoord.x;
        out[i].v = v.texCoord.y;
    }
    const size_t first = batchIndices_.size();
    batchIndices_.resize(first + static_cast<size_t>(indexCount - indexCount % 3));
    for (size_t i = first; i < batchIndices_.size(); ++i) {
        const int idx = indices[i - first];
        batchIndices_[i] = idx >= 0 && idx < vertexCount ? base + idx : base;
    }
}

void SdlRenderer::flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    const SDL_BlendMode mode = sdlBlend(batchBlend_, batchPremultiplied_);
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++geometryCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::pushClipRect(const Rect& rect) {
    flush();
    TargetState& s = current();
    const Rect whole(Vec2(), s.points);
    s.clips.push_back(intersect(s.clips.empty() ? whole : s.clips.back(), rect));
    applyClip();
}

void SdlRenderer::popClipRect() {
    TargetState& s = current();
    if (s.clips.empty()) return;
    flush();
    s.clips.pop_back();
    applyClip();
}

bool SdlRenderer::beginTarget(Texture* target) {
    if (!target || !target->isRenderTarget()) return false;
    flush();
    if (!prepare(target)) return false;
    TargetState s;
    s.texture = target;
    s.points = target->getContentSize();
    s.pixelHeight = target->getPixelsHigh();
    s.flipY = false;
    targets_.push_back(s);
    applyTarget();
    applyClip();
    return true;
}

void SdlRenderer::endTarget() {
    if (targets_.size() <= 1) return;
    flush();
    targets_.pop_back();
    applyTarget();
    applyClip();
}

void SdlRenderer::clearTarget(const Color4B& color) {
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

Size SdlRenderer::getTargetSize() const { return current().points; }

RefPtr<Image> SdlRenderer::readTexture(Texture* target) {
    if (!target || !target->isRenderTarget()) return Image::create();
    flush();
    SDL_Texture* t = prepare(target);
    if (!t) return Image::create();
    RefPtr<Image> img = Image::create(target->getPixelsWide(), target->getPixelsHigh());
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img->data(), img->width() * 4) != 0) {
        Log::warning(std::string("renderer: cannot read a render target back: ") + SDL_GetError());
        img->reset(0, 0);
    }
    applyTarget();
    applyClip();
    return img;
}

}  // namespace engine
