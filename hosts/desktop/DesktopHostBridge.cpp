/*
 * Acts out the game's calls to its host. A call arrives as class, method and signature, is checked
 * by known() and logged; a known void call then goes to act(), which drives the overlay or a
 * desktop service. The picture path handed out by getSDPictures is remembered for the save, share
 * and mail requests that follow. Rewards and banner reports travel the other way, to the game.
 * advance() has to run every frame, as it supplies the time used for log stamps and overlay
 * deadlines.
 */
#include "hosts/desktop/DesktopHostBridge.h"

#include <filesystem>
#include <set>
#include <utility>

#include "hosts/desktop/DesktopOverlay.h"

namespace {

// The host contract: which class has which method, with which signature.
bool known(const std::string& className, const std::string& method, const std::string& signature) {
    static const std::set<std::string> helperVoid = {
        "showAdmobJNI",    "hideAdmobJNI",     "showChartBoostJNI",   "showAdmobInterstitialAdJNI",
        "showMessage",     "savePrintScreen",  "sharePrintScreen",    "sendEmailPrintScreen",
    };
    // Name and signature must both match: showMessage with any signature other than ()V counts as
    // missing.
    if (className == "helper" && signature == "()V") return helperVoid.count(method) != 0;
    if (className == "helper" && signature == "()Ljava/lang/String;") return method == "getSDPictures";
    return className == "activity" && signature == "()V" && method == "showCBRewardJNI";
}

}  // namespace

// The reward and log callbacks hold `this`, so the bridge has to stay at one address for its whole
// life.
DesktopHostBridge::DesktopHostBridge(DesktopOverlay& overlay, PictureFolder pictures, Services services)
    : overlay_(overlay),
      pictures_(std::move(pictures)),
      services_(std::move(services)),
      rewards_([this](bool done, int count) { reportReward(done, count); }) {
    log_.setClock([this] { return now_; });
    // The answer is a function, so a path is worked out at each query rather than fixed here.
    log_.setAnswer("helper", "getSDPictures", RecordingHostBridge::Answer([this]() -> std::optional<std::string> {
                       auto path = pictures_.newPicturePath();
                       if (path) lastPicture_ = *path;
                       return path;
                   }));
}

bool DesktopHostBridge::callStaticVoid(const std::string& className, const std::string& method,
                                       const std::string& signature) {
    const bool found = known(className, method, signature);
    log_.setMissing(className, method, !found);
    // Logged before it is acted on, so that a report act() sends back to the game appears after
    // the call that caused it.
    log_.callStaticVoid(className, method, signature);
    if (found) act(method);
    return found;
}

std::optional<std::string> DesktopHostBridge::callStaticString(const std::string& className, const std::string& method,
                                                               const std::string& signature) {
    const bool found = known(className, method, signature);
    // The log's answer is what the game receives, so it must be told beforehand whether the method
    // exists.
    log_.setMissing(className, method, !found);
    return log_.callStaticString(className, method, signature);
}

void DesktopHostBridge::act(const std::string& method) {
    if (method == "showAdmobJNI") {
        // showBanner() is false when ads are off or the banner is already up, so the game hears
        // once per appearance.
        if (overlay_.showBanner()) reportBanner();
    } else if (method == "hideAdmobJNI") {
        overlay_.hideBanner();
    } else if (method == "showChartBoostJNI" || method == "showAdmobInterstitialAdJNI") {
        overlay_.showInterstitial(now_);
    } else if (method == "showCBRewardJNI") {
        // With ads off the callback runs before showRewardVideo() returns; otherwise it runs when
        // the bar is full. It reads now_ at that moment, so the reward is timed from the video's
        // end.
        overlay_.showRewardVideo(now_, [this] { rewards_.videoShown(now_); });
    } else if (method == "showMessage") {
        // Once set, leave_ stays set; the window loop picks it up through leaveRequested().
        // Without a prompt service the answer is to stay.
        if (services_.askToLeave && services_.askToLeave()) leave_ = true;
    } else if (method == "savePrintScreen" || method == "sharePrintScreen" || method == "sendEmailPrintScreen") {
        std::error_code ec;
        if (lastPicture_.empty()) {
            overlay_.notice("No picture was saved", now_);
        } else if (!std::filesystem::is_regular_file(lastPicture_, ec)) {
            // The game writes the file before it asks; never report a picture that is not there.
            overlay_.notice("The picture could not be written: " + lastPicture_, now_);
        } else if (method == "savePrintScreen") {
            overlay_.notice("Saved " + lastPicture_, now_);
        } else if (method == "sharePrintScreen") {
            if (services_.copyToClipboard) services_.copyToClipboard(lastPicture_);
            overlay_.notice("Path copied to the clipboard: " + lastPicture_, now_);
        } else if (services_.mailWithAttachment && services_.mailWithAttachment(lastPicture_)) {
            overlay_.notice("Mail opened with " + lastPicture_, now_);
        } else {
            // Covers both an absent mail service and one that reports failure.
            overlay_.notice("No mail program found; the picture is " + lastPicture_, now_);
        }
    }
}

void DesktopHostBridge::reportReward(bool done, int count) {
    // Recorded before delivery, so that calls the game makes in response follow it in the log.
    log_.recordDelivery("activity", "cacheRewardDone", "(ZI)V", {done ? "true" : "false", std::to_string(count)});
    HostBridge::deliverRewardCache(done, count);
}

void DesktopHostBridge::reportBanner() {
    log_.recordDelivery("banner", "callback", "()V");
    HostBridge::deliverBannerShown();
}

void DesktopHostBridge::advance(double now) {
    // The time is stored first because callbacks run below read it. Rewards advance before the
    // overlay, so a video that ends in this frame is taken up by the rewards' next advance.
    now_ = now;
    rewards_.advance(now);
    overlay_.advance(now);
}
