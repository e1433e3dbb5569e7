/*
 * Draws textured triangles through SDL's 2D renderer, gathering them in one batch that goes out
 * when the texture, blending, scissor, clip or target changes. A draw passes through batch, which
 * has prepare bring the texture's GPU object up to date and then adds the corners to batch_; flush
 * turns them into one SDL_RenderGeometry call. The first entry of targets_ is the window and the
 * last says where drawing goes and how it is clipped; code that switches SDL's target or clip for
 * work of its own must put both back with applyTarget and then applyClip. Device resets are merely
 * counted as they arrive and acted on at the next frame or texture use.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/TextureUpload.h"
#include "engine/scene/Director.h"

namespace engine {

// The batch's vertices go to SDL as they are.
static_assert(sizeof(SDL_Vertex) == sizeof(VertexBatch::Corner) && offsetof(SDL_Vertex, color) == 8 &&
              offsetof(SDL_Vertex, tex_coord) == 12 && offsetof(VertexBatch::Corner, r) == 8 &&
              offsetof(VertexBatch::Corner, u) == 12);

// What the renderer shares with its textures' GPU objects. The renderer holds the lasting strong
// reference, so resetting context_ makes their weak ones expire. The pointer also serves as an
// identity: prepare remakes a texture whose context is not this renderer's.
struct SdlRenderer::Context {
    SDL_Renderer* renderer = nullptr;
    // SDL's GL renderers keep one framebuffer per render-target size and attach each target to it
    // when drawing into it begins; deleting the target leaves it attached there, so the driver
    // keeps its pixels until another target of that size comes. Targets let go wait here, and are
    // taken off their framebuffer (glFramebufferTexture2D) and deleted when a frame begins, where
    // switching SDL's target disturbs nothing drawn.
    void (*framebufferTexture2D)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                 int level) = nullptr;
    // Still live SDL textures, owned by this list once their SdlTextureData has gone. It is filled
    // only when framebufferTexture2D was found, so deleteLetGo may call that without a check.
    std::vector<SDL_Texture*> letGo;
    // Leaves the window as SDL's target whatever was in force before, so the caller has to apply
    // its own target and clip afterwards, as beginFrame does.
    void deleteLetGo() {
        constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
        for (SDL_Texture* t : letGo) {
            // Making the target current binds the framebuffer it is attached to, so attaching
            // texture 0 here empties exactly that one.
            if (SDL_SetRenderTarget(renderer, t) == 0) framebufferTexture2D(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_DestroyTexture(t);
        }
        letGo.clear();
    }
};

namespace {

// A texture's GPU object. It knows its renderer only weakly: when the renderer goes first, SDL has
// freed the texture with it and there is nothing left to destroy.
struct SdlTextureData : Texture::BackendData {
    std::weak_ptr<SdlRenderer::Context> context;
    SDL_Texture* texture = nullptr;
    // The pixel size the SDL texture was made with; prepare makes a new one when the Texture's
    // size no longer matches.
    int width = 0, height = 0;
    // The filter in force on the SDL texture, which may lag behind the Texture's setting until
    // prepare next sees it.
    bool antiAlias = true;
    bool target = false;
    int deviceResets = 0, targetResets = 0;  // the renderer's counts when it was made
    // A context that can still be locked means the SDL renderer lives and the texture must be
    // released here. Plain textures go at once; render targets on a GL renderer wait in letGo for
    // the next frame.
    ~SdlTextureData() override {
        if (auto c = context.lock()) {
            if (!texture) return;
            if (target && c->framebufferTexture2D)
                c->letGo.push_back(texture);
            else
                SDL_DestroyTexture(texture);
        }
    }
};

// Opaque wins over everything else, premultiplied or not. Straight colours use SDL's own modes,
// which multiply the source by its alpha; a render target's colours already carry that factor and
// need modes that do not apply it twice.
SDL_BlendMode sdlBlend(BlendMode mode, bool premultiplied) {
    if (mode == BlendMode::Opaque) return SDL_BLENDMODE_NONE;
    if (!premultiplied) return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Half-transparent red is stored premultiplied as (128, 0, 0, 128). Over white this gives red
    // 128 + 255 * 127/255 = 255, while SDL_BLENDMODE_BLEND would scale the source again to about
    // 64 and darken the result.
    static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Adds colour but keeps the destination's alpha (factors zero and one), as SDL_BLENDMODE_ADD
    // does.
    static const SDL_BlendMode add =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return mode == BlendMode::Additive ? add : over;
}

}  // namespace

// Null when there is no window or SDL can make no renderer for it. The window stays the caller's
// unless ownsWindow_ is set afterwards. The event watch is given the object's raw address, so it
// must be removed before the object dies.
std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The second try asks for neither acceleration nor vsync, so a software renderer will do.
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
    // current() takes the last entry, so the window's must be there before anything is drawn or
    // read.
    out->targets_.push_back(out->windowState());
    SDL_AddEventWatch(&SdlRenderer::watchEvents, out.get());
    out->watching_ = true;
    SDL_RendererInfo info;
    // Comparing six letters accepts "opengl" as well as "opengles" and "opengles2". With other
    // drivers both function pointers stay null, which turns off the flush in endFrame and the
    // waiting list for targets.
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
        out->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        out->context_->framebufferTexture2D = reinterpret_cast<void (*)(unsigned, unsigned, unsigned, unsigned, int)>(
            SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    }
    return out;
}

// Starts SDL's video subsystem if nobody has, then makes a renderer on a window that is never
// shown. Until create succeeds the window belongs to this function, which destroys it on failure;
// afterwards the renderer's destructor does.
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

// The order matters: the watch goes first because it holds this pointer, and the context goes
// before SDL_DestroyRenderer, so a texture released later finds it expired and does not destroy an
// SDL texture that was freed with the renderer. The window outlives the renderer made on it.
SdlRenderer::~SdlRenderer() {
    if (watching_) SDL_DelEventWatch(&SdlRenderer::watchEvents, this);
    // SDL frees the targets still waiting with the renderer.
    context_.reset();  // textures' GPU objects now know they are gone with the renderer
    if (Director::getInstance()->getRenderer() == this) Director::getInstance()->setRenderer(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
}

// Counts and does nothing more, since an event can come in the middle of other work. beginFrame
// compares the sum with resetsSeen_, and prepare compares each texture's counts with these. SDL
// ignores what a watch returns.
int SdlRenderer::watchEvents(void* self, SDL_Event* event) {
    auto* r = static_cast<SdlRenderer*>(self);
    if (event->type == SDL_RENDER_DEVICE_RESET)
        ++r->deviceResets_;
    else if (event->type == SDL_RENDER_TARGETS_RESET)
        ++r->targetResets_;
    return 0;
}

// Asks SDL for the output size at each call, so a resized window is taken up by the next
// beginFrame. If either side of windowPoints_ is not positive, the Director's window size stands
// in.
DrawTarget SdlRenderer::windowState() const {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const bool set = windowPoints_.width > 0 && windowPoints_.height > 0;
    return DrawTarget::window(set ? windowPoints_ : Director::getInstance()->getWinSize(), pw, ph);
}

// An entry without a texture is the window, which SDL knows as a null target. The cast relies on
// beginTarget having run prepare before pushing the entry, so the backend data is this renderer's.
void SdlRenderer::applyTarget() {
    Texture* t = current().texture;
    auto* data = t ? static_cast<SdlTextureData*>(t->getBackendData()) : nullptr;
    SDL_SetRenderTarget(renderer_, data ? data->texture : nullptr);
}

// Puts the last clip of the current target in force, or none. It replaces any scissor a batch had
// set, hence the reset of batchScissor_. SDL keeps a clip per target, so after a switch this must
// come after applyTarget.
void SdlRenderer::applyClip() {
    batchScissor_ = Scissor();
    const DrawTarget& s = current();
    if (s.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect p = s.toPixels(s.clips.back(), false);
    const SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

// The window's state is rebuilt from nothing: clips and targets left over from the last frame are
// dropped. Waiting targets are deleted before applyTarget, because deleting them moves SDL's
// target.
void SdlRenderer::beginFrame(const Color4B& clear) {
    flush();
    // A reset took what the window kept of earlier frames with it.
    const int resets = deviceResets_ + targetResets_;
    // The counts are compared as a sum, so several resets between two frames cause one
    // notification.
    if (resets != resetsSeen_) {
        resetsSeen_ = resets;
        if (Director::getInstance()->getRenderer() == this) Director::getInstance()->rendererContextLost();
    }
    if (targets_.size() > 1) Log::warning("renderer: a frame began inside a render target; it was ended");
    context_->deleteLetGo();
    targets_.clear();
    targets_.push_back(windowState());
    applyTarget();
    applyClip();
    geometryCalls_ = 0;
    clearTarget(clear);
}

// Balances a forgotten endTarget, then reads the picture if a capture was asked for, then
// presents. The read has to come before the present, after which SDL no longer promises what the
// back buffer holds.
void SdlRenderer::endFrame() {
    flush();
    if (targets_.size() > 1) {
        Log::warning("renderer: a frame ended inside a render target; it was ended");
        targets_.resize(1);
        applyTarget();
        applyClip();
    }
    if (captureNext_) {
        // Cleared before the read, so a failed capture is reported once and not tried again each
        // frame.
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

// Hands the picture over once: a second call returns null until another frame has been captured.
RefPtr<Image> SdlRenderer::takeCapturedFrame() {
    RefPtr<Image> out = captured_;
    captured_ = nullptr;
    return out;
}

// Returns the SDL texture with its size, filter and pixels brought up to date, or null when SDL
// cannot make one. It may flush, so batch calls it before comparing against the pending state.
SDL_Texture* SdlRenderer::prepare(Texture* texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture->getBackendData());
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // A device reset makes every texture stale, a targets reset only render targets. A texture
    // last drawn by another renderer fails the context comparison and is made again here.
    const bool stale = !data || data->context.lock() != context_ || data->width != w || data->height != h ||
                       data->deviceResets != deviceResets_ ||
                       (texture->isRenderTarget() && data->targetResets != targetResets_);
    if (stale) {
        // The batch may still name the old SDL texture, which can be released when the backend
        // data is replaced below.
        flush();
        const int access = texture->isRenderTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
        if (!t) {
            Log::warning(std::string("renderer: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        ++texturesMade_;
        auto fresh = std::make_unique<SdlTextureData>();
        fresh->context = context_;
        fresh->texture = t;
        fresh->width = w;
        fresh->height = h;
        fresh->antiAlias = texture->isAntiAlias();
        fresh->target = texture->isRenderTarget();
        fresh->deviceResets = deviceResets_;
        fresh->targetResets = targetResets_;
        SDL_SetTextureScaleMode(t, fresh->antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        data = fresh.get();
        texture->setBackendData(std::move(fresh));
        // Clears the new surface to transparent. That needs SDL's target switched, so the current
        // one and its clip are put back; when beginTarget is the caller, that is still the outer
        // target, as the new entry is not pushed yet.
        if (TextureUpload::madeSurface(*texture)) {
            SDL_SetRenderTarget(renderer_, t);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            applyTarget();
            applyClip();
        }
    }
    if (data->antiAlias != texture->isAntiAlias()) {
        flush();
        // SDL's GL renderers set the filter on the GL texture at once, binding it behind the back
        // of the draws SDL still queues and of the binding it believes in: the queue goes out
        // first, and the texture is bound and let go through SDL, so the next draw binds its own.
        SDL_RenderFlush(renderer_);
        data->antiAlias = texture->isAntiAlias();
        SDL_SetTextureScaleMode(data->texture, data->antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (SDL_GL_BindTexture(data->texture, nullptr, nullptr) == 0) SDL_GL_UnbindTexture(data->texture);
    }
    TextureUpload::Rows rows;
    // Sends just the rows that are due: with top 10 and count 4 on a texture 64 wide, rows 10 to
    // 13 go up at 256 bytes each. A count of zero uploads nothing but is still marked done.
    if (TextureUpload::due(*texture, rows)) {
        if (rows.count > 0) {
            flush();  // what is batched was drawn with the old pixels
            const SDL_Rect r{0, rows.top, w, rows.count};
            SDL_UpdateTexture(data->texture, &r, rows.pixels, w * 4);
        }
        TextureUpload::done(*texture);
    }
    return data->texture;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    batch(texture, vertices, vertexCount, indices, indexCount, blend, Scissor());
}

void SdlRenderer::drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect& shows) {
    // Two triangles sharing the edge between corners 1 and 2, so the corners must come in strip
    // order, not around the outline.
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    const DrawTarget::Within cut = current().within(shows);
    if (cut.none) return;
    // Without a cut a default rectangle goes along, the same value drawTriangles passes, so both
    // kinds of draw can share a batch.
    batch(texture, corners, 4, kQuad, 6, blend, Scissor{cut.scissor, cut.scissor ? cut.rect : PixelRect()});
}

// Adds triangles to the pending batch, sending that out first if they cannot join it. Missing
// arrays, fewer than three indices, a clip that hides everything and a texture that cannot be made
// all draw nothing.
void SdlRenderer::batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        BlendMode blend, const Scissor& scissor) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    if (current().clippedAway()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = prepare(texture);
        if (!sdlTexture) return;
    }
    const bool premultiplied = texture && texture->isRenderTarget();
    // One draw call has one texture, blend mode and clip, so a change in any of them ends the
    // batch. Ten sprites of one texture in Normal and then one in Additive make two calls. The
    // flush comes before the new values are stored, because it draws with the old ones.
    if (sdlTexture != batchTexture_ || blend != batchBlend_ || premultiplied != batchPremultiplied_ ||
        !(scissor == batchScissor_)) {
        flush();
        batchTexture_ = sdlTexture;
        batchBlend_ = blend;
        batchPremultiplied_ = premultiplied;
        if (!(scissor == batchScissor_)) {
            if (scissor.on) {
                const SDL_Rect r{scissor.rect.x, scissor.rect.y, scissor.rect.w, scissor.rect.h};
                SDL_RenderSetClipRect(renderer_, &r);
                batchScissor_ = scissor;
            } else {
                applyClip();
            }
        }
    }
    batch_.append(current(), vertices, vertexCount, indices, indexCount, premultiplied);
}

// Draws the batch with the state batch recorded for it and empties it. It must run before anything
// that changes SDL's target, clip or the pixels of a batched texture, or the waiting triangles
// would be drawn under the new state.
void SdlRenderer::flush() {
    if (batch_.empty()) {
        batch_.clear();
        return;
    }
    const SDL_BlendMode mode = sdlBlend(batchBlend_, batchPremultiplied_);
    // SDL_RenderGeometry takes the blend mode from the texture when there is one, otherwise from
    // the renderer's draw blend mode.
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(batch_.corners().data()),
                       static_cast<int>(batch_.corners().size()), batch_.indices().data(),
                       static_cast<int>(batch_.indices().size()));
    ++geometryCalls_;
    // SDL has copied the vertices into its own queue by now, so the arrays can be used again.
    batch_.clear();
}

void SdlRenderer::pushClipRect(const Rect& rect) {
    flush();
    current().pushClip(rect);
    applyClip();
}

// A pop without a matching push is ignored.
void SdlRenderer::popClipRect() {
    if (current().clips.empty()) return;
    flush();
    current().popClip();
    applyClip();
}

// Targets nest. On false nothing has been pushed, so the caller must not call endTarget, which
// would end the outer target instead.
bool SdlRenderer::beginTarget(Texture* target) {
    if (!target || !target->isRenderTarget()) return false;
    flush();
    if (!prepare(target)) return false;
    targets_.push_back(DrawTarget::renderTarget(target, target->getPixelsWide(), target->getPixelsHigh()));
    applyTarget();
    applyClip();
    return true;
}

// The window's entry is never popped, so an extra call does nothing.
void SdlRenderer::endTarget() {
    if (targets_.size() <= 1) return;
    flush();
    targets_.pop_back();
    applyTarget();
    applyClip();
}

// The flush keeps the order: triangles batched earlier would otherwise land on top of the clear.
// SDL_RenderClear ignores the clip and fills the whole target.
void SdlRenderer::clearTarget(const Color4B& color) {
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

Size SdlRenderer::getTargetSize() const { return current().points; }

// Calls rows(pixels, top, count) for bands from row 0 upwards. The buffer is used again for the
// next band, so the callback must copy what it wants. False can come after some bands were
// delivered, so callers drop partial results. The target is switched without touching targets_,
// which is why applyTarget and applyClip can restore everything at the end.
bool SdlRenderer::readRows(Texture* target, const std::function<void(const uint8_t*, int, int)>& rows) {
    if (!target || !target->isRenderTarget()) return false;
    flush();
    SDL_Texture* t = prepare(target);
    if (!t) return false;
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL reads into a buffer of its own the size of what is asked and then turns it the right
    // way up into ours: a few rows at a time, both stay small beside a window's picture.
    const int pitch = w * 4;
    std::vector<uint8_t> part(static_cast<size_t>(pitch) * std::min(kReadRows, h));
    bool read = true;
    for (int top = 0; top < h; top += kReadRows) {
        // The last band may be shorter: if kReadRows were 64, a target 150 rows high would come as
        // 64, 64 and 22.
        const int count = std::min(kReadRows, h - top);
        const SDL_Rect from{0, top, w, count};
        if (SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_RGBA32, part.data(), pitch) != 0) {
            Log::warning(std::string("renderer: cannot read a render target back: ") + SDL_GetError());
            read = false;
            break;
        }
        rows(part.data(), top, count);
    }
    applyTarget();
    applyClip();
    return read;
}

// Gives an empty image, not null, when the texture is no render target or the read fails part way.
RefPtr<Image> SdlRenderer::readTexture(Texture* target) {
    if (!target || !target->isRenderTarget()) return Image::create();
    RefPtr<Image> img = Image::create(target->getPixelsWide(), target->getPixelsHigh());
    const size_t pitch = static_cast<size_t>(img->width()) * 4;
    const bool read = readRows(target, [&](const uint8_t* px, int top, int count) {
        std::memcpy(img->data() + static_cast<size_t>(top) * pitch, px, pitch * static_cast<size_t>(count));
    });
    if (!read) img->reset(0, 0);
    return img;
}

PackedPixels SdlRenderer::readTexturePacked(Texture* target) {
    PackedPixels packed;
    // The band's top row can be ignored because bands arrive in order without gaps.
    const bool read = readRows(target, [&](const uint8_t* px, int, int count) {
        packed.append(px, static_cast<size_t>(target->getPixelsWide()) * count);
    });
    return read ? packed : PackedPixels();
}

// True while points and pixels agree exactly: 1280 x 720 points on as many pixels will do, on 2560
// x 1440 they will not. One failed copy sets copyFailed_, and this then answers false from there
// on.
bool SdlRenderer::canCopyWindow() const {
    if (copyFailed_) return false;
    const DrawTarget w = windowState();
    return w.pixelWidth > 0 && w.pixelHeight > 0 && static_cast<float>(w.pixelWidth) == w.points.width &&
           static_cast<float>(w.pixelHeight) == w.points.height;
}

// Copies what the window shows inside part into the same place of a target of the window's size.
// It does nothing inside a render target, when the sizes differ or when part misses the window.
void SdlRenderer::copyWindowInto(Texture* target, const Rect& part) {
    if (!target || !target->isRenderTarget() || targets_.size() != 1 || !canCopyWindow()) return;
    flush();
    const DrawTarget& window = current();
    const int w = window.pixelWidth, h = window.pixelHeight;
    if (target->getPixelsWide() != w || target->getPixelsHigh() != h) return;
    SDL_Texture* t = prepare(target);
    if (!t) return;
    const PixelRect px = window.toPixels(part, true).intersect(PixelRect{0, 0, w, h});
    if (px.empty()) return;
    const size_t row = static_cast<size_t>(px.w) * 4;
    // A few rows at a time, as a target is read back: SDL reads into a buffer of its own the size
    // of what is asked, so a frame taken whole would otherwise hold two windows' worth at once.
    // Not kept between calls either.
    const int band = std::min(kReadRows, px.h);
    // The extra row at the end is the spare one for swapping rows while a band is turned over.
    std::vector<uint8_t> readBack(row * static_cast<size_t>(band + 1));
    uint8_t* rows = readBack.data();
    uint8_t* spare = rows + row * static_cast<size_t>(band);
    // A copy the target keeps for a lost device must hold what its texture holds.
    const bool keeps = target->keepsCopy() && target->hasKeptCopy();
    // The new rows are written into this separate vector and handed back once, after the last band
    // has succeeded.
    std::vector<uint8_t> kept = keeps ? target->keptCopy() : std::vector<uint8_t>();
    for (int top = px.y; top < px.y + px.h; top += band) {
        const int count = std::min(band, px.y + px.h - top);
        const SDL_Rect from{px.x, top, px.w, count};
        if (SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_RGBA32, rows, static_cast<int>(row)) != 0) {
            Log::warning(std::string("renderer: cannot read the window back: ") + SDL_GetError());
            copyFailed_ = true;
            return;
        }
        // The window's rows come top first; the picture stores its bottom row first.
        for (int a = 0, z = count - 1; a < z; ++a, --z) {
            uint8_t* upper = rows + row * static_cast<size_t>(a);
            uint8_t* lower = rows + row * static_cast<size_t>(z);
            std::memcpy(spare, upper, row);
            std::memcpy(upper, lower, row);
            std::memcpy(lower, spare, row);
        }
        // With h 720, top 100 and count 32 this is 588: window rows 100 to 131 become stored rows
        // 619 down to 588.
        const int first = h - top - count;  // the band's first stored row
        const SDL_Rect to{px.x, first, px.w, count};
        if (SDL_UpdateTexture(t, &to, rows, static_cast<int>(row)) != 0) {
            Log::warning(std::string("renderer: cannot update a render target: ") + SDL_GetError());
            copyFailed_ = true;
            return;
        }
        // Mirrors the upload in the kept copy, whose rows are the full window width: with w 1280,
        // px.x 10 and first 588, the first row goes to byte (588 * 1280 + 10) * 4 = 3010600.
        for (int y = 0; keeps && y < count; ++y)
            std::memcpy(kept.data() + (static_cast<size_t>(first + y) * w + px.x) * 4, rows + row * static_cast<size_t>(y),
                        row);
    }
    if (keeps) target->keepCopy(kept);
}

}  // namespace engine
