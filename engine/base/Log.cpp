/*
 * Sends log lines to stderr, to logcat on Android, and then to the registered listeners. One mutex
 * guards the switches and the listener map, and the calls that log text all end in emit, which
 * filters, prints and passes the line on. Listeners run on the thread that logged.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool debug = false;
    bool print = true;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& state() {
    static LogState s;
    return s;
}

void emit(Log::Level level, const std::string& text) {
    LogState& s = state();
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // Debug lines that are switched off do not reach the listeners either, whereas turning
        // printing off silences only the output below.
        if (level == Log::Level::Debug && !s.debug) return;
        if (s.print) {
            // Indexed by the level's value, so the order must match Log::Level.
            static const char* names[] = {"debug", "info", "warning", "error"};
            std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], text.c_str());
#ifdef __ANDROID__
            // An app's stderr goes nowhere; logcat is where a developer reads it.
            static const int priorities[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR};
            __android_log_print(priorities[static_cast<int>(level)], "vexorine", "%s", text.c_str());
#endif
        }
        // Copied so the calls below run without the lock: a listener that logs or removes itself
        // would otherwise block on this mutex. A listener removed meanwhile may still get this
        // line.
        listeners = s.listeners;
    }
    for (auto& [id, fn] : listeners) fn(level, text);
}

std::string withWhere(const std::string& prefix, const std::string& what, const std::string& where) {
    return where.empty() ? prefix + what : prefix + what + " (" + where + ")";
}

}  // namespace

void Log::setDebugEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().debug = on;
}

bool Log::debugEnabled() {
    std::lock_guard lock(state().mutex);
    return state().debug;
}

void Log::setPrintEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().print = on;
}

void Log::debug(const std::string& text) { emit(Level::Debug, text); }

void Log::debugf(const char* format, ...) {
    // Skips the formatting when the line would be dropped anyway.
    if (!debugEnabled()) return;
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    emit(Level::Debug, buf);
}

void Log::debugTagged(const std::string& tag, const std::string& text) { emit(Level::Debug, tag + ": " + text); }
void Log::info(const std::string& text) { emit(Level::Info, text); }
void Log::warning(const std::string& text) { emit(Level::Warning, text); }
void Log::error(const std::string& text) { emit(Level::Error, text); }

void Log::missingAsset(const std::string& what, const std::string& where) {
    warning(withWhere("missing asset: ", what, where));
}

void Log::missingNode(const std::string& what, const std::string& where) {
    warning(withWhere("missing node: ", what, where));
}

int Log::addListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    const int id = state().nextId++;
    state().listeners[id] = std::move(listener);
    return id;
}

void Log::removeListener(int id) {
    std::lock_guard lock(state().mutex);
    state().listeners.erase(id);
}

}  // namespace engine
