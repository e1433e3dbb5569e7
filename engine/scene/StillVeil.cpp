#include "engine/scene/StillVeil.h"

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
const Color4B kBlack(0, 0, 0, 255);
}

bool StillVeil::drawFrame(Renderer& renderer, Node& scene, const Node::VeilFound& veil, Node* cover) {
    const Size target = renderer.getTargetSize();
    if (!veil.node || veil.node != veil_.get() || veil.toTarget != toTarget_ || veil.opacity != opacity_ ||
        target != target_) {
        // New, moved or faded: drawn live while it changes; the picture waits for it to be still.
        const bool gone = !veil.node;
        reset();
        if (!gone) veil_ = veil.node, toTarget_ = veil.toTarget, opacity_ = veil.opacity, target_ = target;
        return false;
    }
    // A picture that went with a lost GPU context comes back from its copy, or is taken again when
    // it has none. Asking for its surface tells: the frame may only be recorded here, and drawn
    // when nothing can be taken any more.
    if (picture_ && taken_ && renderer.beginTarget(picture_.get())) renderer.endTarget();
    if (picture_ && picture_->isContentLost()) picture_ = nullptr, taken_ = false;
    if (!taken_ && !takePicture(renderer, scene, cover)) return false;

    // The picture (stored bottom row first), then what lies over the veil.
    const float w = target.width, h = target.height;
    const Color4B white(255, 255, 255, 255);
    const Vertex quad[4] = {{{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{0, h}, white, {0, 1}}, {{w, h}, white, {1, 1}}};
    renderer.drawQuad(picture_.get(), quad, BlendMode::Opaque);
    Node::setDrawMask({veil_.get(), true});
    scene.visit(renderer, AffineTransform::identity(), 255);
    const bool reached = !Node::drawMask().hiddenUntil;
    Node::setDrawMask({});
    if (reached) return true;
    // The tree changed while drawn and the veil never came: the frame again, whole.
    renderer.clearTarget(kBlack);
    reset();
    return false;
}

bool StillVeil::takePicture(Renderer& renderer, Node& scene, Node* cover) {
    const int w = static_cast<int>(target_.width + 0.5f), h = static_cast<int>(target_.height + 0.5f);
    if (!picture_ || picture_->getPixelsWide() != w || picture_->getPixelsHigh() != h)
        picture_ = Texture::createRenderTarget(w, h);
    if (!picture_ || !renderer.beginTarget(picture_.get())) return false;
    picture_->markDrawnInto();
    renderer.clearTarget(kBlack);
    Node::setDrawMask({cover, false, veil_.get()});
    scene.visit(renderer, AffineTransform::identity(), 255);
    const bool reached = Node::drawMask().pastLast;
    Node::setDrawMask({});
    renderer.endTarget();
    taken_ = reached;
    if (reached) {
        // A copy on the CPU: the picture is what the window showed then, and what lies under the
        // veil may have moved on since, so after a lost context it comes back as it was.
        picture_->setKeepsCopy(true);
        PackedPixels stored = renderer.readTexturePacked(picture_.get());
        if (!stored.empty()) picture_->keepCopy(std::move(stored));
    }
    return reached;
}

void StillVeil::contextLost() {
    if (!taken_ || !picture_ || !picture_->keepsCopy()) reset();
}

void StillVeil::reset() {
    veil_ = nullptr;
    picture_ = nullptr;
    taken_ = false;
}

}  // namespace engine
