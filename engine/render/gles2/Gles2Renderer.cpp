/*
 * Draws triangles through OpenGL ES 2, gathering consecutive draws that agree on texture,
 * blending, scissor and alpha form into one glDrawElements call. A draw passes through batch,
 * which claims the GL state, has prepare bring the texture up to date on the GPU and appends the
 * vertices; flush later applies the state and sends them. Because gathered triangles are drawn
 * with what is in force at flush time, a change of clip or of texture pixels flushes first.
 * targets_ is a stack with the window at the bottom and the current target on top. GL state is
 * mirrored in members to skip repeated calls, and outside a frame it is handed back to the host.
 */
#include "engine/render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextureUpload.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Shaded as SDL's GL renderer shades: the texture times the vertex colour, or the colour alone,
// positions through the same orthographic matrix, so both backends give the same pixels. The
// sampler must be highp where there is highp: ES samplers are lowp unless told, and a low
// precision sample is filtered with coarser weights (Mesa's differ from the desktop GL's).
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Goes in front of the fragment shaders alone: GLSL ES gives floats no default precision there, so
// the varyings would not compile without it, while vertex shaders have a default.
const char* const kPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
)";

const char* const kSolidShader = R"(
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

const char* const kTexturedShader = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

// Fixed slots shared by both programs, so the vertex arrays are enabled once and flush sets the
// same pointers whichever program draws.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

// The largest index GLES 2.0 draws with unsigned short indices.
constexpr size_t kMaxBatchVertices = 65536;

// Gives 0 after logging the driver's message when the source does not compile; the shader is
// already deleted then, so the caller has nothing to release for it.
GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::warning(std::string("renderer: a GLES 2 shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, std::string(kPrecision) + fragment);
    // One of the two may have compiled, so the one that exists is deleted before giving up.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so these calls have to come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    // A shader that is still attached is just marked here and goes when the program does, so later
    // paths have the program alone to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::warning("renderer: the GLES 2 program does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// glOrtho(0, w, bottom, top, 0, 1) as Mesa builds it, column-major, in float.
void ortho(float w, float bottom, float top, GLfloat (&m)[16]) {
    // Maps x from 0..w and y from bottom..top to -1..1. Passing bottom = h and top = 0 turns the
    // picture over: with h = 100, m[5] is -0.02 and m[13] is 1, so y = 0 lands at 1 and y = 100 at
    // -1.
    std::fill(std::begin(m), std::end(m), 0.0f);
    m[0] = 2.0f / w;
    m[12] = -w / w;
    m[5] = 2.0f / (top - bottom);
    m[13] = -(top + bottom) / (top - bottom);
    m[10] = -2.0f;
    m[14] = -1.0f;
    m[15] = 1.0f;
}

// Nearest-pixel resampling of w x h RGBA pixels to dw x dh.
std::vector<uint8_t> resample(const uint8_t* src, int w, int h, int dw, int dh) {
    std::vector<uint8_t> out(static_cast<size_t>(dw) * dh * 4);
    for (int y = 0; y < dh; ++y) {
        // Picks the source row under the centre of the destination row, in integers: from 4 rows
        // to 2, y = 0 gives 1 * 4 / 4 = 1 and y = 1 gives 3 * 4 / 4 = 3. The result stays below h
        // even for the last row, and 64 bits keep the product from overflowing.
        const int sy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * h / (2 * static_cast<int64_t>(dh)));
        for (int x = 0; x < dw; ++x) {
            const int sx = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * w / (2 * static_cast<int64_t>(dw)));
            std::memcpy(out.data() + (static_cast<size_t>(y) * dw + x) * 4,
                        src + (static_cast<size_t>(sy) * w + sx) * 4, 4);
        }
    }
    return out;
}

}  // namespace

// The programs and object names of one GL context. The renderer holds the shared pointer and
// textures hold weak ones, so replacing this object makes all their GPU data stale at once.
struct Gles2Renderer::Context {
    GLuint solid = 0, textured = 0;
    GLint solidProjection = -1, texturedProjection = -1;
    // Every texture and framebuffer made in this context and not yet deleted: what the renderer
    // deletes when it goes first.
    std::unordered_set<GLuint> textures, framebuffers;
    // Building the programs is tried once per context: one of these two flags is set by the first
    // ensureContext and stays.
    bool made = false;
    bool failed = false;
    // projectionVersion rises whenever the matrix changes. A program whose own number differs is
    // sent the matrix before it next draws; -1 matches no version, which forces the first send.
    int projectionVersion = 0, solidVersion = -1, texturedVersion = -1;
    GLfloat projection[16] = {};
};

// A texture's GPU objects. Deleted with the texture only while the context they were made in is
// the renderer's: after a lost context (or once the renderer is gone) there is nothing to delete.
struct Gles2Renderer::TextureData : Texture::BackendData {
    std::weak_ptr<Context> context;
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;              // the Texture's pixel size
    int storedWidth = 0, storedHeight = 0;  // on the GPU (smaller when over the size limit)
    bool antiAlias = true;
    bool usable = true;  // false: the GL cannot draw into it (not made again for this context)
    bool scaled() const { return storedWidth != width || storedHeight != height; }
    ~TextureData() override {
        auto c = context.lock();
        if (!c) return;
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
            // GL may give a deleted name to a new object, so it leaves the set here, or the
            // renderer's destructor could delete it a second time.
            c->framebuffers.erase(framebuffer);
        }
        if (texture) {
            glDeleteTextures(1, &texture);
            c->textures.erase(texture);
        }
    }
};

// Needs the GL context to be current on the calling thread, and gives null when there is none,
// when it is not ES 2 or later, or when the programs cannot be built.
std::unique_ptr<Gles2Renderer> Gles2Renderer::create() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        Log::warning("renderer: no GLES 2 context is current; nothing can be drawn");
        return nullptr;
    }
    // A desktop GL context answers too, but only an ES one is what this backend is written for.
    if (std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '2') {
        Log::warning(std::string("renderer: the current context is not OpenGL ES 2 or later: ") + version);
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> out(new Gles2Renderer());
    out->context_ = std::make_shared<Context>();
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    // At least 1 even if the query yields nothing, because limitTextureSize and prepare clamp to a
    // range from 1 to this value.
    out->glMaxTextureSize_ = out->maxTextureSize_ = std::max(1, static_cast<int>(max));
    // The viewport found in the context serves as the surface size until setSurface gives another.
    // It is read before windowState, which computes the window target from it.
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    out->surfaceWidth_ = vp[2];
    out->surfaceHeight_ = vp[3];
    if (!out->ensureContext()) return nullptr;
    out->targets_.push_back(out->windowState());
    return out;
}

Gles2Renderer::~Gles2Renderer() {
    // Unregisters itself only while the Director still points here, so a renderer installed since
    // then stays in place.
    if (Director::getInstance()->getRenderer() == this) Director::getInstance()->setRenderer(nullptr);
    // Textures are made after ensureContext has succeeded, so a context whose programs were not
    // built has no objects to delete.
    if (context_ && context_->made) {
        for (GLuint f : context_->framebuffers) glDeleteFramebuffers(1, &f);
        for (GLuint t : context_->textures) glDeleteTextures(1, &t);
        glDeleteProgram(context_->solid);
        glDeleteProgram(context_->textured);
    }
    context_.reset();  // textures' GPU objects now know there is nothing left to delete
}

void Gles2Renderer::setWindowPointSize(const Size& points) {
    windowPoints_ = points;
    // While a render target is open the window's entry is left as it is; the next beginFrame works
    // it out again from the new size.
    if (targets_.size() == 1) targets_[0] = windowState();
}

void Gles2Renderer::setSurface(int pixelsWide, int pixelsHigh, unsigned framebuffer) {
    surfaceWidth_ = std::max(0, pixelsWide);
    surfaceHeight_ = std::max(0, pixelsHigh);
    surfaceFramebuffer_ = framebuffer;
    if (targets_.size() == 1) targets_[0] = windowState();
}

// Call it with the new context already current, since the size limit is queried here. No GL object
// is deleted: the old names died with their context and could now belong to something else.
void Gles2Renderer::contextLost() {
    // What is batched refers to names of the dead context.
    batch_.clear();
    batchTexture_ = nullptr;
    // Dropping the old object expires the weak pointers held by textures, so their destructors
    // make no GL calls and prepare makes each one again when it is next used.
    context_ = std::make_shared<Context>();
    stateClaimed_ = false;
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    // A limit set by limitTextureSize outlives the context: a limit of 1024 under a maximum of
    // 4096 stays 1024 if the new maximum is 8192, whereas without a limit the value follows the GL
    // to 8192.
    const bool limited = maxTextureSize_ < glMaxTextureSize_;
    glMaxTextureSize_ = std::max(1, static_cast<int>(max));
    maxTextureSize_ = limited ? std::min(maxTextureSize_, glMaxTextureSize_) : glMaxTextureSize_;
    // Comes last, so whatever this sets off already meets the new context and the new size limit.
    Director::getInstance()->rendererContextLost();
}

void Gles2Renderer::limitTextureSize(int side) {
    maxTextureSize_ = std::clamp(side, 1, glMaxTextureSize_);
}

// Builds both programs on first use in a context. A failure is remembered, so later draws return
// at once instead of compiling and warning again.
bool Gles2Renderer::ensureContext() {
    Context& c = *context_;
    if (c.made) return true;
    if (c.failed) return false;
    c.solid = link(kSolidShader);
    c.textured = link(kTexturedShader);
    if (!c.solid || !c.textured) {
        if (c.solid) glDeleteProgram(c.solid);
        if (c.textured) glDeleteProgram(c.textured);
        c.solid = c.textured = 0;
        c.failed = true;
        return false;
    }
    c.solidProjection = glGetUniformLocation(c.solid, "u_projection");
    c.texturedProjection = glGetUniformLocation(c.textured, "u_projection");
    // glUniform1i acts on the program in use. Unit 0 is the one claimState makes active, and the
    // program keeps the value, so it is set just once.
    glUseProgram(c.textured);
    glUniform1i(glGetUniformLocation(c.textured, "u_texture"), 0);
    glUseProgram(0);
    c.made = true;
    return true;
}

// A point size set on the renderer wins over the Director's. The pixel size is that of the
// letterboxed part, not of the whole surface, so both axes scale alike.
DrawTarget Gles2Renderer::windowState() const {
    const bool set = windowPoints_.width > 0 && windowPoints_.height > 0;
    const Size points = set ? windowPoints_ : Director::getInstance()->getWinSize();
    if (points.width <= 0 || points.height <= 0) return DrawTarget::window(points, surfaceWidth_, surfaceHeight_);
    const PixelRect v = viewport();
    return DrawTarget::window(points, v.w, v.h);
}

// True when a point is a pixel: 800 x 600 points shown at 800 x 600 pixels pass, the same points
// at 1600 x 1200 do not.
bool Gles2Renderer::canCopyWindow() const {
    const DrawTarget w = windowState();
    return w.pixelWidth == static_cast<int>(w.points.width) && w.pixelHeight == static_cast<int>(w.points.height);
}

void Gles2Renderer::copyWindowInto(Texture* target, const Rect& part) {
    if (!target || !target->isRenderTarget() || targets_.size() != 1 || !canCopyWindow()) return;
    // Triangles still gathered are part of what the window should hold, so they are drawn before
    // the copy.
    flush();
    if (!ensureContext()) return;
    TextureData* data = prepare(target);
    applyTarget();  // a surface made just now was bound to be cleared
    const DrawTarget& window = current();
    // A target over the size limit is stored smaller than the window, so the same place in it
    // would not be the same pixels; such a target is left untouched.
    if (!data || data->storedWidth != window.pixelWidth || data->storedHeight != window.pixelHeight) return;
    // Cut to the window because GL rejects a copy that reaches outside the destination texture.
    const PixelRect px = window.toPixels(part, true).intersect(PixelRect{0, 0, window.pixelWidth, window.pixelHeight});
    if (px.w <= 0 || px.h <= 0) return;
    // GL counts the window's rows from the bottom, as the target stores its rows.
    const PixelRect gl = toGl(px);
    const PixelRect v = viewport();
    glBindTexture(GL_TEXTURE_2D, data->texture);
    // The source counts from the surface's corner, but the texture holds just the window's part,
    // so the destination drops the viewport's offset: with the viewport at y = 50, source row 80
    // goes to row 30.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, gl.x - v.x, gl.y - v.y, gl.x, gl.y, gl.w, gl.h);
}

// The part of the surface the window fills, in GL pixels from the bottom-left. For 480 x 320
// points on a 1000 x 600 surface the scale is 1.875, giving 900 x 600 at x = 50. Unknown sizes and
// an exact match give the whole surface.
PixelRect Gles2Renderer::viewport() const {
    const bool set = windowPoints_.width > 0 && windowPoints_.height > 0;
    const Size points = set ? windowPoints_ : Director::getInstance()->getWinSize();
    const Size surface(static_cast<float>(surfaceWidth_), static_cast<float>(surfaceHeight_));
    if (points.width <= 0 || points.height <= 0 || surface.width <= 0 || surface.height <= 0 ||
        (points.width == surface.width && points.height == surface.height))
        return PixelRect{0, 0, surfaceWidth_, surfaceHeight_};
    const Rect r = Letterbox(points, surface).gameRect();
    // The edges are rounded, not the size, so the rectangle ends on the pixel nearest its true
    // edge: edges at 10.4 and 30.8 give x = 10 and a width of 21, where rounding the width of 20.4
    // would give 20.
    const int x0 = static_cast<int>(std::lround(r.minX())), y0 = static_cast<int>(std::lround(r.minY()));
    const int x1 = static_cast<int>(std::lround(r.maxX())), y1 = static_cast<int>(std::lround(r.maxY()));
    // At least one pixel each way, which keeps the divisions in ortho defined.
    return PixelRect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Brings GL to a known state once and keeps it until it is released. The members that mirror GL
// state are reset along with it, since a stale one would make a later call be skipped although the
// host had changed that state.
void Gles2Renderer::claimState() {
    if (stateClaimed_) return;
    stateClaimed_ = true;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // RGBA rows are a multiple of 4 bytes long at any width, so this alignment adds no padding to
    // uploads or read-backs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
    // The batch goes from memory as it is (client arrays): nothing to allocate per draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    // Whatever program, blending and texture the host left: ours are set as draws need them.
    context_->solidVersion = context_->texturedVersion = -1;
    program_ = 0;
    // applyBlend numbers its states from 0, so -1 makes the next draw set blending.
    blendState_ = -1;
    boundTexture_ = 0;
    applyTarget();
}

// Does nothing inside a frame or while a render target is open, so methods that also work outside
// a frame can simply end with it. The surface is bound again over its whole area, without the
// letterbox viewport.
void Gles2Renderer::releaseStateOutsideFrame() {
    if (inFrame_ || targets_.size() > 1) return;
    stateClaimed_ = false;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisableVertexAttribArray(kPosition);
    glDisableVertexAttribArray(kColor);
    glDisableVertexAttribArray(kTexCoord);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
}

// Points GL at the top of the target stack. Raising the version makes each program take the new
// matrix before its next draw.
void Gles2Renderer::applyTarget() {
    const DrawTarget& t = current();
    // beginTarget prepares a texture before pushing it, so its backend data is there and of this
    // type by the time it is a target.
    auto* data = t.texture ? static_cast<TextureData*>(t.texture->getBackendData()) : nullptr;
    if (data) {
        glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
        glViewport(0, 0, data->storedWidth, data->storedHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
        const PixelRect v = viewport();
        glViewport(v.x, v.y, v.w, v.h);
    }
    const float w = static_cast<float>(t.pixelWidth), h = static_cast<float>(t.pixelHeight);
    // With flipY, pixel y counts down from the top, so bottom and top change places in the matrix;
    // otherwise y = 0 is the first stored row.
    ortho(w, t.flipY ? h : 0.0f, t.flipY ? 0.0f : h, context_->projection);
    ++context_->projectionVersion;
    batchScissor_ = Scissor{true, PixelRect{-1, -1, -1, -1}};  // unknown: set again on the next draw
}

// Turns a rectangle in the current target's pixels into GL's, which start at the bottom-left. In a
// flipped target 100 high, y = 10 with a height of 20 becomes 100 - 10 - 20 = 70; the window then
// adds its place on the surface.
PixelRect Gles2Renderer::toGl(const PixelRect& r) const {
    const DrawTarget& t = current();
    PixelRect out = r;
    if (t.flipY) out.y = t.pixelHeight - r.y - r.h;
    if (!t.texture) {
        const PixelRect v = viewport();
        out.x += v.x;
        out.y += v.y;
    }
    return out;
}

// The draw's own rectangle comes first, then the innermost clip, then the window's area. The same
// request twice in a row is skipped, so code that touches the GL scissor by another way stores an
// impossible rectangle in batchScissor_ to have it set again.
void Gles2Renderer::applyScissor(const Scissor& scissor) {
    if (scissor == batchScissor_) return;
    batchScissor_ = scissor;
    const DrawTarget& t = current();
    PixelRect r;
    if (scissor.on) {
        r = scissor.rect;
    } else if (!t.clips.empty()) {
        r = t.toPixels(t.clips.back(), false);
    } else {
        // The window of a letterboxed surface is a part of it: the bars stay as they are.
        if (t.texture || (viewport() == PixelRect{0, 0, surfaceWidth_, surfaceHeight_})) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        r = PixelRect{0, 0, t.pixelWidth, t.pixelHeight};
    }
    const PixelRect g = toGl(r);
    glEnable(GL_SCISSOR_TEST);
    glScissor(g.x, g.y, g.w, g.h);
}

void Gles2Renderer::bindTexture(unsigned texture) {
    if (texture == boundTexture_) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void Gles2Renderer::applyBlend(BlendMode blend, bool premultiplied) {
    // One number per distinct GL setting: Opaque is 0 whatever the alpha form, Normal is 1 or 2
    // and Additive 3 or 4, the higher for premultiplied colour.
    const int state = blend == BlendMode::Opaque ? 0 : 1 + static_cast<int>(blend) * 2 + (premultiplied ? 1 : 0);
    if (state == blendState_) return;
    blendState_ = state;
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Premultiplied colour already carries its alpha; multiplying by it again would darken soft
    // edges, turning 100 at alpha 128 into about 50.
    const GLenum source = premultiplied ? GL_ONE : GL_SRC_ALPHA;
    // Alpha is mixed apart from colour: Additive leaves the target's alpha as it was, while Normal
    // builds up coverage, so half over half gives 0.5 + 0.5 * 0.5 = 0.75.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(source, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(source, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Gles2Renderer::beginFrame(const Color4B& clear) {
    flush();
    if (targets_.size() > 1) Log::warning("renderer: a frame began inside a render target; it was ended");
    targets_.clear();
    targets_.push_back(windowState());
    // Set before clearTarget runs, because its closing releaseStateOutsideFrame would otherwise
    // give up the state just claimed.
    inFrame_ = true;
    // The host may have used GL since the last frame, so claimState has to set everything again.
    stateClaimed_ = false;
    drawCalls_ = 0;
    if (!ensureContext()) return;
    claimState();
    // glClear ignores the viewport, so the whole surface goes black first and clearTarget then
    // covers the window's part alone.
    if (!(viewport() == PixelRect{0, 0, surfaceWidth_, surfaceHeight_})) {
        // The bars.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    clearTarget(clear);
}

void Gles2Renderer::endFrame() {
    flush();
    if (targets_.size() > 1) {
        Log::warning("renderer: a frame ended inside a render target; it was ended");
        targets_.resize(1);
        if (stateClaimed_) applyTarget();
    }
    // Without claimed state nothing was drawn, so the request stays pending for a later frame.
    if (captureNext_ && stateClaimed_) {
        captureNext_ = false;
        const PixelRect v = viewport();
        RefPtr<Image> img = Image::create(v.w, v.h);
        if (!img->empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, surfaceFramebuffer_);
            glReadPixels(v.x, v.y, v.w, v.h, GL_RGBA, GL_UNSIGNED_BYTE, img->data());
            // GL's rows go bottom up; a frame is top row first.
            const size_t row = static_cast<size_t>(v.w) * 4;
            std::vector<uint8_t> swap(row);
            // Rows change places from the outside in: of 5 rows, 0 and 4 swap, then 1 and 3, and
            // row 2 stays.
            for (int top = 0, bottom = v.h - 1; top < bottom; ++top, --bottom) {
                std::memcpy(swap.data(), img->data() + row * top, row);
                std::memcpy(img->data() + row * top, img->data() + row * bottom, row);
                std::memcpy(img->data() + row * bottom, swap.data(), row);
            }
            captured_ = img;
        }
    }
    // Cleared before the release below, which does nothing while a frame is on.
    inFrame_ = false;
    if (stateClaimed_) releaseStateOutsideFrame();
    // A pbuffer has no swap to hand the frame to the driver; without a flush every frame's
    // commands pile up in it until the next read-back. The host's swap follows for a real surface.
    glFlush();
}

RefPtr<Image> Gles2Renderer::takeCapturedFrame() {
    RefPtr<Image> out = captured_;
    captured_ = nullptr;
    return out;
}

// Gives the texture's GPU data with its pixels up to date, making it first if needed, or null when
// GL cannot draw into it. It may flush and may change the bound texture, so batch calls it before
// comparing with what is gathered.
Gles2Renderer::TextureData* Gles2Renderer::prepare(Texture* texture) {
    // Null for a texture without data and for data of some other type; both count as stale and are
    // made here.
    auto* data = dynamic_cast<TextureData*>(texture->getBackendData());
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // After a lost context the weak pointer locks to null, which differs from context_, so old
    // data is replaced even when the size still fits.
    const bool stale = !data || data->context.lock() != context_ || data->width != w || data->height != h;
    // A target the GL refused is not tried again until its size or the context changes, so the
    // warning appears once rather than with every draw.
    if (!stale && !data->usable) return nullptr;
    if (stale) {
        // The gathered triangles may still point at the data about to be replaced, so they are
        // drawn while it exists.
        flush();
        auto fresh = std::make_unique<TextureData>();
        fresh->context = context_;
        fresh->width = w;
        fresh->height = h;
        fresh->storedWidth = w;
        fresh->storedHeight = h;
        if (w > maxTextureSize_ || h > maxTextureSize_) {
            // The longer side is brought down to the limit and the other in proportion: 4096 x
            // 1024 under a limit of 2048 is kept at 2048 x 512. The clamp keeps a very thin
            // picture at least one pixel wide.
            const double f = static_cast<double>(maxTextureSize_) / std::max(w, h);
            fresh->storedWidth = std::clamp(static_cast<int>(w * f), 1, maxTextureSize_);
            fresh->storedHeight = std::clamp(static_cast<int>(h * f), 1, maxTextureSize_);
            const std::string name = !texture->getFileName().empty() ? texture->getFileName()
                                     : texture->isRenderTarget()   ? "a render target"
                                                                   : "a picture";
            Log::warning("renderer: " + name + " of " + std::to_string(w) + "x" + std::to_string(h) +
                         " is larger than the GL allows (" + std::to_string(maxTextureSize_) + "); kept at " +
                         std::to_string(fresh->storedWidth) + "x" + std::to_string(fresh->storedHeight));
        }
        glGenTextures(1, &fresh->texture);
        // Bound whatever the cache says: a deleted texture's name comes back for a new one.
        glBindTexture(GL_TEXTURE_2D, fresh->texture);
        boundTexture_ = fresh->texture;
        fresh->antiAlias = texture->isAntiAlias();
        const GLint filter = fresh->antiAlias ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // GLES 2.0 samples a texture whose sides are not powers of two as black unless it is
        // clamped to its edges and has no mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Reserves storage alone; its contents come from the clear or the upload further down.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, fresh->storedWidth, fresh->storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        context_->textures.insert(fresh->texture);
        if (texture->isRenderTarget()) {
            glGenFramebuffers(1, &fresh->framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, fresh->framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fresh->texture, 0);
            context_->framebuffers.insert(fresh->framebuffer);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::warning("renderer: the GL cannot draw into a render target of " + std::to_string(w) + "x" +
                             std::to_string(h));
                fresh->usable = false;
                texture->setBackendData(std::move(fresh));  // deleted with the texture, not made again
                // The new framebuffer is still bound after the failed check, so the current target
                // is bound again.
                applyTarget();
                return nullptr;
            }
        }
        ++texturesMade_;
        // Taken before the move: from the next line on the texture owns the object and this
        // pointer merely borrows it.
        data = fresh.get();
        texture->setBackendData(std::move(fresh));
        if (TextureUpload::madeSurface(*texture)) {
            glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
            // A clip left from earlier drawing would cut the clear short and leave undefined
            // pixels outside it.
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            batchScissor_ = Scissor{true, PixelRect{-1, -1, -1, -1}};
        }
        // Making the framebuffer bound it, so without this the next draw would land in the new
        // texture instead of the current target.
        if (texture->isRenderTarget()) applyTarget();
    }
    if (data->antiAlias != texture->isAntiAlias()) {
        // The filter belongs to the texture, not to the draw, so triangles gathered under the old
        // one go out first.
        flush();
        data->antiAlias = texture->isAntiAlias();
        const GLint filter = data->antiAlias ? GL_LINEAR : GL_NEAREST;
        bindTexture(data->texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    TextureUpload::Rows rows;
    if (TextureUpload::due(*texture, rows)) {
        if (rows.count > 0) {
            flush();  // what is batched was drawn with the old pixels
            bindTexture(data->texture);
            if (data->scaled()) {
                // Smaller on the GPU: the whole picture again, from the whole copy.
                const std::vector<uint8_t> small = resample(texture->cpuPixels().data(), w, h, data->storedWidth,
                                                            data->storedHeight);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, data->storedWidth, data->storedHeight, GL_RGBA,
                                GL_UNSIGNED_BYTE, small.data());
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, w, rows.count, GL_RGBA, GL_UNSIGNED_BYTE, rows.pixels);
            }
        }
        // Called even when no rows could be had, so the same missing pixels are not asked for at
        // each draw.
        TextureUpload::done(*texture);
    }
    return data;
}

void Gles2Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    batch(texture, vertices, vertexCount, indices, indexCount, blend, Scissor());
}

void Gles2Renderer::drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend,
                                   const Rect& shows) {
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    const DrawTarget::Within cut = current().within(shows);
    if (cut.none) return;
    // Without a scissor the rectangle keeps its default, so it compares equal to that of
    // drawTriangles and both kinds of draw can share a batch.
    batch(texture, corners, 4, kQuad, 6, blend, Scissor{cut.scissor, cut.scissor ? cut.rect : PixelRect()});
}

void Gles2Renderer::batch(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, BlendMode blend, const Scissor& scissor) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    // Tested before prepare, so a texture that would not show is neither made nor uploaded.
    if (current().clippedAway()) return;
    if (!ensureContext()) return;
    claimState();
    TextureData* data = nullptr;
    if (texture) {
        data = prepare(texture);
        if (!data) return;
    }
    // Blending into a cleared target multiplies colour by alpha on the way in, so what a render
    // target holds is premultiplied.
    const bool premultiplied = texture && texture->isRenderTarget();
    // Any difference in state starts a new batch. So does a total above 65536 corners, as the
    // largest 16-bit index is 65535: with 65534 held, a quad's 4 more would make 65538.
    if (data != batchTexture_ || blend != batchBlend_ || premultiplied != batchPremultiplied_ ||
        !(scissor == pendingScissor_) ||
        batch_.corners().size() + static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        flush();
        batchTexture_ = data;
        batchBlend_ = blend;
        batchPremultiplied_ = premultiplied;
        pendingScissor_ = scissor;
    }
    // The corner test above has already flushed and stored this draw's state, so the pieces start
    // from an empty batch.
    if (static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        drawUnindexed(vertices, vertexCount, indices, indexCount, premultiplied);
        return;
    }
    batch_.append(current(), vertices, vertexCount, indices, indexCount, premultiplied);
}

void Gles2Renderer::drawUnindexed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                  bool premultiplied) {
    // Too many corners for 16-bit indices: each triangle's corners in turn, drawn in pieces.
    constexpr int kPiece = 3 * 20000;
    std::vector<Vertex> corners;
    const int usable = indexCount - indexCount % 3;
    // A piece is a multiple of 3 and below the 16-bit limit, so no triangle is split: 150000
    // indices go out as 60000, 60000 and 30000.
    for (int first = 0; first < usable; first += kPiece) {
        const int n = std::min(kPiece, usable - first);
        corners.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int idx = indices[first + i];
            corners[static_cast<size_t>(i)] = vertices[idx >= 0 && idx < vertexCount ? idx : 0];
        }
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
        batch_.append(current(), corners.data(), n, order.data(), n, premultiplied);
        // flush empties the batch but keeps its texture, blending and scissor, so the next piece
        // is drawn the same way.
        flush();
    }
}

void Gles2Renderer::flush() {
    if (batch_.empty()) {
        batch_.clear();
        return;
    }
    Context& c = *context_;
    // State is applied here and not in batch, so draws that join a batch cost no GL calls.
    applyScissor(pendingScissor_);
    applyBlend(batchBlend_, batchPremultiplied_);
    const GLuint program = batchTexture_ ? c.textured : c.solid;
    if (program != program_) {
        glUseProgram(program);
        program_ = program;
    }
    // A uniform belongs to its program, so each remembers which matrix it was given; after a
    // target change, a program that does not draw is sent nothing.
    int& version = batchTexture_ ? c.texturedVersion : c.solidVersion;
    if (version != c.projectionVersion) {
        glUniformMatrix4fv(batchTexture_ ? c.texturedProjection : c.solidProjection, 1, GL_FALSE, c.projection);
        version = c.projectionVersion;
    }
    if (batchTexture_) bindTexture(batchTexture_->texture);
    const auto& corners = batch_.corners();
    const GLsizei stride = sizeof(VertexBatch::Corner);
    const char* first = reinterpret_cast<const char*>(corners.data());
    // The pointers lead straight into the batch's memory, which GL reads during glDrawElements, so
    // the corners must stay put until that call returns.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, first + offsetof(VertexBatch::Corner, x));
    // GL_TRUE scales the colour bytes from 0..255 to the 0..1 the shaders multiply with.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, first + offsetof(VertexBatch::Corner, r));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, first + offsetof(VertexBatch::Corner, u));
    const auto& indices = batch_.indices();
    // Narrowed to 16 bits, which batch and drawUnindexed make possible by bounding the corners.
    // Keeping the buffer as a member lets its memory be used again.
    batchIndices_.assign(indices.begin(), indices.end());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_SHORT, batchIndices_.data());
    ++drawCalls_;
    batch_.clear();
}

void Gles2Renderer::pushClipRect(const Rect& rect) {
    // What is gathered was meant for the old clip, and flush reads the clip stack when it draws.
    flush();
    current().pushClip(rect);
    // A plain draw carries the same default Scissor under any clip, so the stored one has to be
    // spoiled or the new clip would not reach GL.
    batchScissor_ = Scissor{true, PixelRect{-1, -1, -1, -1}};
}

void Gles2Renderer::popClipRect() {
    if (current().clips.empty()) return;
    flush();
    current().popClip();
    // The scissor of what comes next is worked out afresh.
    batchScissor_ = Scissor{true, PixelRect{-1, -1, -1, -1}};
}

bool Gles2Renderer::beginTarget(Texture* target) {
    if (!target || !target->isRenderTarget()) return false;
    flush();
    if (!ensureContext()) return false;
    claimState();
    // Comes before the push, because prepare may bind the current target again and the new entry
    // needs the stored size.
    TextureData* data = prepare(target);
    if (!data) {
        releaseStateOutsideFrame();
        return false;
    }
    // The stored size maps points to pixels, so drawing into a target kept smaller than asked
    // still covers all of it.
    targets_.push_back(DrawTarget::renderTarget(target, data->storedWidth, data->storedHeight));
    applyTarget();
    return true;
}

void Gles2Renderer::endTarget() {
    // The window's entry at the bottom is not popped, so an unmatched call changes nothing.
    if (targets_.size() <= 1) return;
    // These triangles belong to the target being left, so they are drawn while it is still on top.
    flush();
    targets_.pop_back();
    applyTarget();
    releaseStateOutsideFrame();
}

void Gles2Renderer::clearTarget(const Color4B& color) {
    flush();
    if (!ensureContext()) return;
    claimState();
    const DrawTarget& t = current();
    // The window of a letterboxed surface is only its part of the surface.
    const PixelRect v = viewport();
    // The viewport does not bound glClear but the scissor does, so it keeps the bars out of the
    // clear. The clips are left aside on purpose: the whole target is filled.
    if (!t.texture && !(v == PixelRect{0, 0, surfaceWidth_, surfaceHeight_})) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.w, v.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    batchScissor_ = Scissor{true, PixelRect{-1, -1, -1, -1}};
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    releaseStateOutsideFrame();
}

Size Gles2Renderer::getTargetSize() const { return current().points; }

RefPtr<Image> Gles2Renderer::readTexture(Texture* target) {
    // Failures give an empty image instead of null, which readTexturePacked relies on when it asks
    // the result whether it is empty.
    if (!target || !target->isRenderTarget()) return Image::create();
    flush();
    if (!ensureContext()) return Image::create();
    claimState();
    TextureData* data = prepare(target);
    if (!data) {
        releaseStateOutsideFrame();
        return Image::create();
    }
    RefPtr<Image> img = Image::create(data->storedWidth, data->storedHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
    glReadPixels(0, 0, data->storedWidth, data->storedHeight, GL_RGBA, GL_UNSIGNED_BYTE, img->data());
    // Reading bound the texture's own framebuffer, so the current target is put back before
    // anything else draws.
    applyTarget();
    releaseStateOutsideFrame();
    // Stretched back to the texture's own size, so the caller gets the dimensions it knows, though
    // detail lost to the size limit does not return.
    if (data->scaled()) {
        const std::vector<uint8_t> full =
            resample(img->data(), data->storedWidth, data->storedHeight, data->width, data->height);
        return Image::create(data->width, data->height, full.data(), full.size());
    }
    return img;
}

}  // namespace engine
