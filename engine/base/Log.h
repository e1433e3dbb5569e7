#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's log. Debug lines (the game's fixed diagnostic texts) are off unless asked for;
// warnings always go out. Hosts may add a listener to see every line (the runner collects the
// "missing asset:" and "missing node:" warnings for its dump).
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Listener = std::function<void(Level, const std::string&)>;

    static void setDebugEnabled(bool on);
    static bool debugEnabled();
    // Whether lines are printed: to stderr, and on Android to logcat as well (tag "vexorine",
    // priority by level). On by default; tests may silence it.
    static void setPrintEnabled(bool on);

    static void debug(const std::string& text);
    static void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Debug line under a tag, as the Android log would show it ("main: ...").
    static void debugTagged(const std::string& tag, const std::string& text);
    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);

    // "missing asset: WHAT (WHERE)" / "missing node: WHAT (WHERE)"
    static void missingAsset(const std::string& what, const std::string& where = {});
    static void missingNode(const std::string& what, const std::string& where = {});

    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

}  // namespace engine
