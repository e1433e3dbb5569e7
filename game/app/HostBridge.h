#pragma once
#include <functional>
#include <optional>
#include <string>

// The one way the game reaches its host application: static host methods called by class, name
// and signature, and the two callbacks the host delivers. Class names are ours: "helper" (the
// host helper class), "activity" (the host activity class) and "banner" (ADBannerManager).
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls a static method with no arguments and no result ("()V"). False when the class or
    // method does not exist on the host (nothing happens then).
    virtual bool callStaticVoid(const std::string& className, const std::string& method,
                                const std::string& signature) = 0;
    // Calls a static method returning a string ("()Ljava/lang/String;"). nullopt when the class
    // or method does not exist; a found method may still return an empty string.
    virtual std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                        const std::string& signature) = 0;

    // The bridge in use; null until a host installs one (calls then find nothing).
    static HostBridge* get();
    static void set(HostBridge* bridge);

    // What the game does when the host reports in. Set by the game at launch.
    static void setBannerShownHandler(std::function<void()> handler);
    static void setRewardCacheHandler(std::function<void(bool done, int count)> handler);

    // Called by a host, from any thread: the work is posted to the engine's thread and runs at
    // the start of the next tick.
    static void deliverBannerShown();
    static void deliverRewardCache(bool done, int count);
};
