#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/app/HostBridge.h"

// A host that records every call with its time (the Director's total time) and answers as told:
// every method exists unless marked missing; string methods return their configured answer, or an
// empty string. Tests, the headless runner and the desktop's call log use it. Thread-safe.
class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        double time = 0;
        std::string className;
        std::string method;
        std::string signature;
        bool found = true;
        // What a string method returned (unset for void methods and missing ones).
        std::optional<std::string> result;
        // Arguments of a host report (see recordDelivery), as text.
        std::vector<std::string> args;
    };

    bool callStaticVoid(const std::string& className, const std::string& method,
                        const std::string& signature) override;
    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature) override;

    // The answer of a string method; the function form is asked on every call (a new picture path
    // each time, say) and may answer nullopt: the method then counts as not found for that call.
    using Answer = std::function<std::optional<std::string>()>;
    void setAnswer(const std::string& className, const std::string& method, std::string answer);
    void setAnswer(const std::string& className, const std::string& method, Answer answer);
    // A missing method is reported as not found, and still recorded (found = false).
    void setMissing(const std::string& className, const std::string& method, bool missing = true);

    // Notes a report the host delivers to the game (the banner shown, the reward cache), so the
    // log shows both directions in order: recordDelivery("banner", "callback", "()V").
    void recordDelivery(const std::string& className, const std::string& method, const std::string& signature,
                        std::vector<std::string> args = {});

    // Where call times come from; the Director's total time unless replaced.
    void setClock(std::function<double()> clock);

    std::vector<Call> calls() const;
    // How many calls were made to `method` (of any class).
    size_t count(const std::string& method) const;
    void clear();

private:
    using Key = std::pair<std::string, std::string>;
    Call record(const std::string& className, const std::string& method, const std::string& signature,
                bool wantsString);
    double now() const;

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<Key, Answer> answers_;
    std::set<Key> missing_;
    std::function<double()> clock_;
};
