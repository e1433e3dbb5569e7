#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

// What the desktop shows in place of the phone's advertisements, and its short notices: a banner
// strip across the top, a full-window interstitial card, a rewarded-video card with a progress bar.
// Everything is plainly labelled a placeholder. Drawn over the game, in game points.
class DesktopOverlay {
public:
    static constexpr float kBannerDesignHeight = 120;  // of a 1024-point-high design window
    static constexpr double kCardSeconds = 3;
    static constexpr double kVideoSeconds = 3;
    static constexpr double kNoticeSeconds = 4;

    // With showAds false no advertisement placeholder ever shows (notices still do).
    DesktopOverlay(engine::Size game, bool showAds);
    ~DesktopOverlay();

    // True when the banner went from hidden to shown (the host then reports it to the game).
    bool showBanner();
    void hideBanner();
    bool isBannerShown() const;

    void showInterstitial(double now);
    // `finished` runs when the video placeholder has played out (at once without ads).
    void showRewardVideo(double now, std::function<void()> finished);
    bool isCardShown() const;
    bool isVideoShown() const;

    void notice(const std::string& text, double now);
    bool isNoticeShown() const;
    const std::string& noticeText() const { return noticeText_; }

    // Closes what has timed out and moves the progress bar; call every frame with host time.
    void advance(double now);
    // The game gets no touches while an interstitial or a video shows.
    bool blocksTouches() const { return isCardShown() || isVideoShown(); }
    // A click while touches are blocked: an interstitial closes. True when the overlay took it.
    bool click();

    engine::Node* root() const;

private:
    engine::RefPtr<engine::Node> makeCard(const std::string& title, const std::string& subtitle);
    void addText(engine::Node* parent, const std::string& text, engine::Vec2 centre, float maxWidth, int scale);

    engine::Size game_;
    bool showAds_;
    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::Node> banner_;
    engine::RefPtr<engine::Node> card_;
    engine::RefPtr<engine::Node> video_;
    engine::RefPtr<engine::LayerColor> progress_;
    engine::RefPtr<engine::Node> notice_;
    std::string noticeText_;
    double cardUntil_ = 0, videoStart_ = 0, noticeUntil_ = 0;
    std::function<void()> videoFinished_;
};
