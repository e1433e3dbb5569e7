/*
 * Draws the same scenes through the SDL and the GLES 2 backend and requires equal bytes in each
 * pixel, with no tolerance. A scene is a function of the renderer: the fixture runs it on SDL
 * first, then on GLES 2, and the scene picks the matching half of each texture twin by the
 * renderer it is handed. Generated pictures and turned quads supply the input, so no image files
 * are needed. The read-back test bypasses the window frames and compares a render target's stored
 * pixels, switching contexts itself.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/image/Texture.h"
#include "tests/engine/render/gles2/BackendPair.h"

using namespace engine;

namespace {

// A picture with every alpha and colour ramps that change from texel to texel: wherever two
// backends filter, blend or place a pixel differently, some pixel shows it.
RefPtr<Image> ramp(int w, int h) {
    auto img = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * w + x) * 4;
            // Both sides must be at least 2, or this and the next line divide by zero. The ramp
            // ends exactly on 255: for w = 23, x = 11 gives 127 and x = 22 gives 255.
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 255);
            // The wrap makes alpha jump between neighbours: in row 0, x = 8 gives 248 and x = 9
            // gives 279 & 255 = 23.
            p[3] = static_cast<uint8_t>((x * 31 + y * 17) & 255);
        }
    return img;
}

// A quad of `size` turned by `degrees` about `centre` (a negative height shows the texture
// upside down, as a render target's own sprite does).
void quad(Renderer& r, Texture* t, Vec2 centre, Size size, float degrees, Color4B color, BlendMode blend) {
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    // Points have y up, so positive degrees turn clockwise: at 90, the offset (1, 0) becomes (0,
    // -1).
    auto at = [&](float dx, float dy) { return Vec2(centre.x + dx * c + dy * s, centre.y - dx * s + dy * c); };
    const float hw = size.width / 2, hh = size.height / 2;
    // Order matters: bottom left, bottom right, top left, top right before turning. The lower
    // corners take v = 1 because v = 0 is the image's top row.
    const Vertex corners[4] = {{at(-hw, -hh), color, {0, 1}},
                               {at(hw, -hh), color, {1, 1}},
                               {at(-hw, hh), color, {0, 0}},
                               {at(hw, hh), color, {1, 0}}};
    r.drawQuad(t, corners, blend);
}

struct DrawnScene {
    const char* what;
    // Runs once per backend, so it must draw the same thing both times and keep no state between
    // runs.
    std::function<void(Renderer&)> draw;
};

constexpr Color4B kWhite{255, 255, 255, 255};

}  // namespace

class Gles2MatchesSdl : public BackendPair {
protected:
    void expectSameFrames(const std::vector<DrawnScene>& scenes) {
        for (const DrawnScene& s : scenes) {
            auto [a, b] = frames(s.draw);
            // A missing capture ends the whole list, since it is dereferenced next; a mere
            // difference lets the later scenes run.
            ASSERT_TRUE(a && b) << s.what;
            EXPECT_EQ(differences(*a, *b), "") << s.what;
        }
    }
};

// Every way the scene graph draws, on a small window: the same pixels on both backends.
TEST_F(Gles2MatchesSdl, SmallScenes) {
    auto picture = twin(ramp(23, 17).get());
    // A twin of its own, because the anti-alias setting belongs to the texture and `picture` must
    // stay smooth.
    auto pixelated = twin(ramp(23, 17).get());
    pixelated.sdl->setAntiAlias(false);
    pixelated.gles2->setAntiAlias(false);
    auto target = twinTarget(29, 21);
    auto paintTarget = [&](Renderer& r) {
        Texture* t = target.on(r);
        r.beginTarget(t);
        // A translucent clear, so the target's own alpha counts when it is drawn to the window.
        r.clearTarget({10, 200, 30, 77});
        quad(r, picture.on(r), {15.3f, 10.7f}, {31.4f, 23.2f}, 13, {255, 255, 255, 200}, BlendMode::Normal);
        quad(r, nullptr, {7.3f, 5.7f}, {11.4f, 3.2f}, 43, {255, 50, 100, 90}, BlendMode::Additive);
        r.endTarget();
        return t;
    };
    // Fractional places put edges between pixels: 30.3 - 41.4 / 2 = 9.6. The unscaled picture
    // instead starts at 31.5 - 23 / 2 = 20, a whole pixel, so its texels meet pixels one to one.
    expectSameFrames({
        {"colour", [&](Renderer& r) { quad(r, nullptr, {30.3f, 29.7f}, {21.4f, 13.2f}, 17, {200, 100, 50, 180}, BlendMode::Normal); }},
        {"colour, opaque", [&](Renderer& r) { quad(r, nullptr, {30.3f, 29.7f}, {21.4f, 13.2f}, 17, {200, 100, 50, 180}, BlendMode::Opaque); }},
        {"colour, additive", [&](Renderer& r) { quad(r, nullptr, {30.3f, 29.7f}, {21.4f, 13.2f}, 17, {200, 100, 50, 180}, BlendMode::Additive); }},
        {"picture", [&](Renderer& r) { quad(r, picture.on(r), {31.5f, 32.5f}, {23, 17}, 0, kWhite, BlendMode::Normal); }},
        {"picture, scaled", [&](Renderer& r) { quad(r, picture.on(r), {30.3f, 29.7f}, {41.4f, 33.2f}, 0, kWhite, BlendMode::Normal); }},
        {"picture, turned", [&](Renderer& r) { quad(r, picture.on(r), {30.3f, 29.7f}, {41.4f, 33.2f}, 23, kWhite, BlendMode::Normal); }},
        {"picture, faded", [&](Renderer& r) { quad(r, picture.on(r), {31.5f, 32.5f}, {23, 17}, 0, {255, 255, 255, 130}, BlendMode::Normal); }},
        {"picture, tinted", [&](Renderer& r) { quad(r, picture.on(r), {31.5f, 32.5f}, {23, 17}, 0, {90, 200, 255, 255}, BlendMode::Normal); }},
        {"picture, additive", [&](Renderer& r) { quad(r, picture.on(r), {30.3f, 29.7f}, {41.4f, 33.2f}, 23, {255, 200, 255, 170}, BlendMode::Additive); }},
        {"picture, nearest", [&](Renderer& r) { quad(r, pixelated.on(r), {30.3f, 29.7f}, {41.4f, 33.2f}, 23, kWhite, BlendMode::Normal); }},
        {"render target, premultiplied", [&](Renderer& r) {
            Texture* t = paintTarget(r);
            quad(r, t, {30.3f, 29.7f}, {41.4f, -33.2f}, 7, {255, 255, 255, 170}, BlendMode::Normal);
            quad(r, t, {20.3f, 39.7f}, {21.4f, 33.2f}, 0, kWhite, BlendMode::Additive);
        }},
        {"clip, nested and popped", [&](Renderer& r) {
            r.pushClipRect(Rect(5.5f, 7.3f, 40.2f, 31.1f));
            // Reaches past the first rect on the right and below; the two share x 12.2 to 45.7 and
            // y 7.3 to 23.6.
            r.pushClipRect(Rect(12.2f, 3.0f, 60, 20.6f));
            quad(r, picture.on(r), {30.3f, 29.7f}, {51.4f, 43.2f}, 23, kWhite, BlendMode::Normal);
            r.popClipRect();
            // Spans 25 to 55 both ways, across the first rect's edges at x 45.7 and y 38.4, so it
            // shows whether that clip is back.
            quad(r, nullptr, {40, 40}, {30, 30}, 0, {250, 0, 0, 120}, BlendMode::Normal);
            r.popClipRect();
            // Lies at y 44 to 56, wholly outside the first rect: it appears only once no clip is
            // left.
            quad(r, nullptr, {10, 50}, {12, 12}, 0, {0, 250, 0, 255}, BlendMode::Normal);
        }},
        {"clip inside a target", [&](Renderer& r) {
            Texture* t = target.on(r);
            r.beginTarget(t);
            r.clearTarget({0, 0, 0, 0});
            r.pushClipRect(Rect(3.4f, 2.2f, 15, 9.6f));
            quad(r, picture.on(r), {15, 10}, {29, 21}, 0, kWhite, BlendMode::Normal);
            r.popClipRect();
            r.endTarget();
            // Twice the target's 29 x 21, with edges on whole pixels (x 3 to 61, y 11 to 53).
            quad(r, t, {32, 32}, {58, -42}, 0, kWhite, BlendMode::Normal);
        }},
        {"quad within", [&](Renderer& r) {
            const Vertex corners[4] = {{{5.3f, 6.1f}, kWhite, {0, 1}},
                                       {{55.2f, 6.1f}, kWhite, {1, 1}},
                                       {{5.3f, 50.7f}, kWhite, {0, 0}},
                                       {{55.2f, 50.7f}, kWhite, {1, 0}}};
            r.drawQuadWithin(picture.on(r), corners, BlendMode::Normal, Rect(20.4f, 10.6f, 17.3f, 22.2f));
            r.pushClipRect(Rect(0, 0, 30, 64));
            // Here two limits meet: the rect runs to x 37.7 but the clip stops at 30.
            r.drawQuadWithin(picture.on(r), corners, BlendMode::Additive, Rect(20.4f, 30.6f, 17.3f, 22.2f));
            r.drawQuadWithin(picture.on(r), corners, BlendMode::Normal, Rect(40, 30, 10, 10));  // outside the clip
            r.popClipRect();
        }},
    });
}

// The window of the game's design size: pictures and a window-sized render target drawn one to
// one, made smaller (as the album shows a capture) and larger.
class Gles2MatchesSdlTall : public Gles2MatchesSdl {
protected:
    Size windowSize() const override { return {768, 1024}; }
};

TEST_F(Gles2MatchesSdlTall, WindowSizedScenes) {
    auto picture = twin(ramp(768, 1024).get());
    auto small = twin(ramp(97, 83).get());
    auto target = twinTarget(768, 1024);
    // Paints the target afresh in each scene that uses it and ends it before returning, so the
    // quad taking the result draws to the window.
    auto capture = [&](Renderer& r) {
        Texture* t = target.on(r);
        r.beginTarget(t);
        r.clearTarget({0, 0, 0, 0});
        quad(r, picture.on(r), {384, 512}, {768, 1024}, 0, kWhite, BlendMode::Normal);
        r.endTarget();
        return t;
    };
    expectSameFrames({
        {"one to one", [&](Renderer& r) { quad(r, picture.on(r), {384, 512}, {768, 1024}, 0, kWhite, BlendMode::Normal); }},
        {"made smaller", [&](Renderer& r) { quad(r, picture.on(r), {548.3f, 457.1f}, {190.4f, 270.3f}, 0, kWhite, BlendMode::Normal); }},
        {"made larger", [&](Renderer& r) { quad(r, small.on(r), {383.3f, 511.1f}, {700.4f, 900.3f}, 0, kWhite, BlendMode::Normal); }},
        {"capture one to one", [&](Renderer& r) { quad(r, capture(r), {384, 512}, {768, -1024}, 0, kWhite, BlendMode::Normal); }},
        {"capture made smaller", [&](Renderer& r) { quad(r, capture(r), {548.3f, 457.1f}, {190.4f, -270.3f}, 0, kWhite, BlendMode::Normal); }},
        {"capture made smaller, opaque", [&](Renderer& r) { quad(r, capture(r), {548.3f, 457.1f}, {190.4f, -270.3f}, 9, kWhite, BlendMode::Opaque); }},
    });
}

// A render target read back: the same stored pixels on both.
TEST_F(Gles2MatchesSdlTall, TargetReadBack) {
    auto picture = twin(ramp(768, 1024).get());
    auto target = twinTarget(768, 1024);
    auto draw = [&](Renderer& r) {
        Texture* t = target.on(r);
        r.beginTarget(t);
        r.clearTarget({0, 0, 0, 0});
        quad(r, picture.on(r), {548.3f, 457.1f}, {190.4f, -270.3f}, 0, kWhite, BlendMode::Normal);
        quad(r, nullptr, {100.3f, 700.1f}, {150.4f, 70.3f}, 31, {250, 20, 10, 90}, BlendMode::Normal);
        r.endTarget();
    };
    // Each backend must be current for both its drawing and its read-back, so the switch comes
    // only after `a` is read.
    useSdl();
    draw(*sdl_);
    auto a = sdl_->readTexture(target.sdl.get());
    useGles2();
    draw(*gles2_);
    auto b = gles2_->readTexture(target.gles2.get());
    useSdl();
    // Two empty images would have equal sizes and no differing pixels, and the comparison would
    // pass without checking anything.
    ASSERT_FALSE(a->empty());
    EXPECT_EQ(differences(*a, *b), "");
}
