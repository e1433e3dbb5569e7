#pragma once
#include <functional>
#include <string>

#include "hosts/headless/RecordingHostBridge.h"
#include "hosts/desktop/PictureFolder.h"
#include "hosts/desktop/RewardCacheStandIn.h"

class DesktopOverlay;

// The host a desktop player expects: every call of the game's host contract acted out on the
// desktop (placeholders for advertisements, a dialog for the exit prompt, the pictures folder for
// screenshots), and logged like the runner's. Runs on the engine's thread.
class DesktopHostBridge : public HostBridge {
public:
    // What acting out needs of the desktop itself; each may be empty (then nothing happens).
    struct Services {
        std::function<bool()> askToLeave;                            // the exit prompt: true to quit
        std::function<void(const std::string&)> copyToClipboard;
        std::function<bool(const std::string& file)> mailWithAttachment;  // false: no mail composer
    };

    DesktopHostBridge(DesktopOverlay& overlay, PictureFolder pictures, Services services);

    bool callStaticVoid(const std::string& className, const std::string& method,
                        const std::string& signature) override;
    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature) override;

    // Host time in seconds; call every frame (runs the ad network's stand-in and the placeholders).
    void advance(double now);
    double now() const { return now_; }
    bool leaveRequested() const { return leave_; }
    const RecordingHostBridge& log() const { return log_; }
    const std::string& lastPicture() const { return lastPicture_; }

    // The host's two reports to the game, logged like the calls.
    void reportReward(bool done, int count);
    void reportBanner();

private:
    void act(const std::string& method);

    DesktopOverlay& overlay_;
    PictureFolder pictures_;
    Services services_;
    RecordingHostBridge log_;
    RewardCacheStandIn rewards_;
    std::string lastPicture_;
    double now_ = 0;
    bool leave_ = false;
};
