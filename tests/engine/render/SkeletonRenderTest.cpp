// A skeleton's slots fill only what of their regions can show, with the very pixels their whole
// quads give.
#include <algorithm>

#include "engine/image/ImageCodec.h"
#include "engine/render/ForwardingRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/layout/TempAssets.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Forwards everything to the real renderer, except that a quad limited to what shows is drawn
// whole, as it always was; counts the limited quads.
class WholeQuads : public ForwardingRenderer {
public:
    using ForwardingRenderer::ForwardingRenderer;
    int limited = 0;
    void drawQuadWithin(Texture* texture, const Vertex (&corners)[4], BlendMode blend, const Rect&) override {
        ++limited;
        inner().drawQuad(texture, corners, blend);
    }
};

// Three regions of a 64 x 32 page: "patch" holds a soft patch in its upper half, right of centre, "edge" is clear
// but touches the patch (the filter reads it), "empty" is clear and far from anything.
const char* kAtlas = R"({"pages": [{"image": "page.png", "size": [64, 32],
  "regions": {"patch": {"xy": [0, 0], "size": [30, 24]}, "edge": {"xy": [30, 0], "size": [10, 24]},
              "empty": {"xy": [44, 0], "size": [20, 20]}}}]})";
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4, "y": -3, "rotation": 23, "scaleX": 1.3}],
  "slots": [
    {"name": "patch", "bone": "arm", "attachment": "patch",
     "attachments": [{"name": "patch", "x": 2, "y": 1, "width": 30, "height": 24, "rotation": -8}]},
    {"name": "edge", "bone": "root", "attachment": "edge", "color": [255, 230, 200, 200],
     "attachments": [{"name": "edge", "x": -14, "y": 6, "width": 20, "height": 30}]},
    {"name": "empty", "bone": "root", "attachment": "empty",
     "attachments": [{"name": "empty", "width": 20, "height": 20}]}
  ],
  "animations": {"still": {"duration": 1}}
})";

RefPtr<Image> page() {
    auto img = Image::create(64, 32);
    for (int y = 2; y < 12; ++y)
        for (int x = 8; x < 30; ++x) {
            uint8_t* p = img->data() + (static_cast<size_t>(y) * 64 + x) * 4;
            const int edge = std::min({x - 8, y - 2, 29 - x, 11 - y});
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 12), p[2] = 140;
            p[3] = static_cast<uint8_t>(std::min(255, 50 + edge * 70));
        }
    return img;
}

}  // namespace

class SkeletonRender : public RenderFixture {};

TEST_F(SkeletonRender, SlotsLeaveEveryPixelAsTheirWholeQuads) {
    enginetest::TempAssets assets;
    assets.write("stage.atlas", kAtlas);
    assets.write("stage.json", kSkeleton);
    ASSERT_TRUE(ImageCodec::encodePNG(*page(), assets.path("page.png")));
    auto skeleton = SkeletonAnimation::create("stage");
    ASSERT_FALSE(skeleton->isEmpty());
    skeleton->setPosition(31.5f, 30.2f);
    renderer_->setWindowPointSize(Size(64, 64));

    WholeQuads whole(*renderer_);
    RefPtr<Image> frames[2];
    for (int k = 0; k < 2; ++k) {
        Renderer& r = k == 0 ? static_cast<Renderer&>(*renderer_) : whole;
        r.beginFrame(Color4B(40, 80, 120, 255));
        skeleton->visit(r, AffineTransform::identity(), 255);
        r.captureNextFrame();
        r.endFrame();
        frames[k] = r.takeCapturedFrame();
        ASSERT_TRUE(frames[k]);
    }
    // The patch and the edge are limited; the empty region is not drawn at all.
    EXPECT_EQ(whole.limited, 2);
    EXPECT_TRUE(std::equal(frames[0]->data(), frames[0]->data() + frames[0]->dataLength(), frames[1]->data()));
    EXPECT_NE(frames[0]->data()[(32 * 64 + 32) * 4], 40);  // something was drawn
}
