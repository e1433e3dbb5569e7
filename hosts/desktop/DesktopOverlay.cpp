/*
 * Draws the desktop's placeholders and notices as nodes under one root. The constructor builds
 * them hidden, and later calls mostly show, hide or resize them; a notice alone is rebuilt for its
 * text. Showing something stores a start or end time, and advance() hides what has run out, so
 * both must be given the same clock. With ads off the banner and interstitial do nothing and a
 * reward video finishes at once, while notices still appear.
 */
#include "hosts/desktop/DesktopOverlay.h"

#include <algorithm>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "hosts/desktop/PixelFont.h"

namespace {

const engine::Color4B kInk(40, 40, 48, 255);
const engine::Color4B kPaper(250, 246, 236, 255);
const engine::Color4B kAccent(232, 96, 140, 255);

// The position is the box's lower left corner, in the game's points.
engine::RefPtr<engine::LayerColor> box(const engine::Color4B& color, float x, float y, float w, float h) {
    auto layer = engine::LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    return layer;
}

}  // namespace

DesktopOverlay::DesktopOverlay(engine::Size game, bool showAds) : game_(game), showAds_(showAds) {
    root_ = engine::Node::create();
    root_->setContentSize(game_);

    // The banner's height is given for a game 1024 points high and grows in proportion: at 2048 it
    // is twice as tall.
    const float bannerH = game_.height * kBannerDesignHeight / 1024;
    banner_ = engine::Node::create();
    banner_->addChild(box(kInk, 0, game_.height - bannerH, game_.width, bannerH));
    banner_->addChild(box(kAccent, 0, game_.height - bannerH, game_.width, 3));
    addText(banner_, "ADVERTISEMENT PLACEHOLDER", {game_.width / 2, game_.height - bannerH * 0.4f}, game_.width * 0.9f, 4);
    addText(banner_, "banner ad (desktop stand-in)", {game_.width / 2, game_.height - bannerH * 0.75f},
            game_.width * 0.9f, 2);
    banner_->setVisible(false);
    // Children added later lie over earlier ones, so the order of these calls puts the notice
    // above the video, the card and the banner.
    root_->addChild(banner_);

    card_ = makeCard("ADVERTISEMENT PLACEHOLDER", "interstitial - click to close");
    root_->addChild(card_);

    video_ = makeCard("REWARDED VIDEO PLACEHOLDER", "the reward is yours when the bar is full");
    const float barW = game_.width * 0.6f, barH = 24;
    const float barX = (game_.width - barW) / 2, barY = game_.height * 0.38f;
    // The dark track is 3 points larger than the bar on each side. In a game 768 wide the bar can
    // reach 460.8 and starts at x = 153.6.
    video_->addChild(box(kInk, barX - 3, barY - 3, barW + 6, barH + 6));
    // Starts with no width and is kept as a member so that advance() can widen it; its left edge
    // stays put, so it fills to the right.
    progress_ = box(kAccent, barX, barY, 0, barH);
    video_->addChild(progress_);
    root_->addChild(video_);

    notice_ = engine::Node::create();
    notice_->setVisible(false);
    root_->addChild(notice_);
}

DesktopOverlay::~DesktopOverlay() = default;

engine::Node* DesktopOverlay::root() const { return root_.get(); }

void DesktopOverlay::addText(engine::Node* parent, const std::string& text, engine::Vec2 centre, float maxWidth,
                             int scale) {
    auto image = PixelFont::render(text, scale, kPaper);
    auto texture = engine::Texture::create(image.get());
    // If no texture can be made, the text is left out and its box still appears.
    if (!texture) return;
    // Smoothing is turned off to keep the enlarged font's pixels sharp.
    texture->setAntiAlias(false);
    auto sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(centre);
    const float w = sprite->getContentSize().width;
    // Text is shrunk to fit but not enlarged: 1200 points of text in a space of 600 gets scale
    // 0.5, and 300 points stay as they are.
    if (w > maxWidth) sprite->setScale(maxWidth / w);
    parent->addChild(sprite);
}

engine::RefPtr<engine::Node> DesktopOverlay::makeCard(const std::string& title, const std::string& subtitle) {
    auto card = engine::Node::create();
    card->addChild(box(engine::Color4B(0, 0, 0, 190), 0, 0, game_.width, game_.height));
    const float w = game_.width * 0.8f, h = game_.height * 0.4f;
    const float x = (game_.width - w) / 2, y = (game_.height - h) / 2;
    card->addChild(box(kAccent, x - 4, y - 4, w + 8, h + 8));
    card->addChild(box(kInk, x, y, w, h));
    addText(card, title, {game_.width / 2, game_.height * 0.58f}, w * 0.9f, 4);
    addText(card, subtitle, {game_.width / 2, game_.height * 0.5f}, w * 0.9f, 2);
    card->setVisible(false);
    return card;
}

// True just when the banner goes from hidden to shown; the bridge uses this to decide whether to
// tell the game.
bool DesktopOverlay::showBanner() {
    if (!showAds_ || banner_->isVisible()) return false;
    banner_->setVisible(true);
    return true;
}

void DesktopOverlay::hideBanner() { banner_->setVisible(false); }
bool DesktopOverlay::isBannerShown() const { return banner_->isVisible(); }

void DesktopOverlay::showInterstitial(double now) {
    if (!showAds_) return;
    card_->setVisible(true);
    // Asking again while the card is up moves its closing time forward.
    cardUntil_ = now + kCardSeconds;
}

void DesktopOverlay::showRewardVideo(double now, std::function<void()> finished) {
    if (!showAds_) {
        if (finished) finished();
        return;
    }
    // A second video while one plays: the first counts as played out.
    if (video_->isVisible() && videoFinished_) videoFinished_();
    videoFinished_ = std::move(finished);
    videoStart_ = now;
    // The bar may still be full from the last video. Its height is passed back in because width
    // and height are set together.
    progress_->setContentSize({0, progress_->getContentSize().height});
    video_->setVisible(true);
}

bool DesktopOverlay::isCardShown() const { return card_->isVisible(); }
bool DesktopOverlay::isVideoShown() const { return video_->isVisible(); }

void DesktopOverlay::notice(const std::string& text, double now) {
    noticeText_ = text;
    // A new notice replaces the one on show and starts its time again; notices do not queue.
    notice_->removeAllChildren();
    const float h = 56;
    notice_->addChild(box(engine::Color4B(kInk.r, kInk.g, kInk.b, 230), 0, 24, game_.width, h));
    addText(notice_, text, {game_.width / 2, 24 + h / 2}, game_.width * 0.94f, 3);
    notice_->setVisible(true);
    noticeUntil_ = now + kNoticeSeconds;
}

bool DesktopOverlay::isNoticeShown() const { return notice_->isVisible(); }

void DesktopOverlay::advance(double now) {
    if (card_->isVisible() && now >= cardUntil_) card_->setVisible(false);
    if (notice_->isVisible() && now >= noticeUntil_) notice_->setVisible(false);
    if (video_->isVisible()) {
        // The share played, held between 0 and 1 so that a late frame cannot overfill the bar.
        // Halfway through, a game 768 wide has a bar of 230.4 points. The 0.6 must match the bar
        // width used in the constructor.
        const double f = std::clamp((now - videoStart_) / kVideoSeconds, 0.0, 1.0);
        progress_->setContentSize({static_cast<float>(game_.width * 0.6 * f), progress_->getContentSize().height});
        if (f >= 1) {
            video_->setVisible(false);
            // The video is hidden and its callback moved out before the call, so a callback that
            // starts another video can store its own without it being cleared or taken for the old
            // one.
            auto finished = std::move(videoFinished_);
            videoFinished_ = nullptr;
            if (finished) finished();
        }
    }
}

// True means the overlay took the click. A card closes early; a video takes the click but plays
// on, as its reward depends on reaching the end.
bool DesktopOverlay::click() {
    if (card_->isVisible()) {
        card_->setVisible(false);
        return true;
    }
    return isVideoShown();
}
