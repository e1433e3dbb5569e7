/*
 * Answers the game's calls to its host and logs them, together with reports going the other way,
 * in one list. Both call methods go through record(), which holds the lock only to read the
 * settings and to append the entry. Answer and clock functions run unlocked, so they may use the
 * bridge themselves. Settings are keyed by class and method; the signature is only logged.
 */
#include "hosts/headless/RecordingHostBridge.h"

#include "engine/scene/Director.h"

bool RecordingHostBridge::callStaticVoid(const std::string& className, const std::string& method,
                                         const std::string& signature) {
    return record(className, method, signature, false).found;
}

std::optional<std::string> RecordingHostBridge::callStaticString(const std::string& className,
                                                                 const std::string& method,
                                                                 const std::string& signature) {
    return record(className, method, signature, true).result;
}

RecordingHostBridge::Call RecordingHostBridge::record(const std::string& className, const std::string& method,
                                                      const std::string& signature, bool wantsString) {
    Answer answer;
    Call call;
    call.className = className;
    call.method = method;
    call.signature = signature;
    {
        std::lock_guard lock(mutex_);
        const Key key{className, method};
        call.found = !missing_.count(key);
        // Copied, so the function stays valid if another thread replaces the answer before it is
        // asked.
        if (auto it = answers_.find(key); it != answers_.end()) answer = it->second;
    }
    // Must stay outside the lock, as now() takes the same mutex, which cannot be locked twice by
    // one thread.
    call.time = now();
    // Answers are asked outside the lock: they may do real work (make a folder, say).
    if (wantsString && call.found) {
        // No configured answer gives an empty string and counts as found; an answer of nullopt
        // counts as not found.
        call.result = answer ? answer() : std::string();
        call.found = call.result.has_value();
    }
    // Entries are added once answered, so with several threads the log's times may be out of
    // order.
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    return call;
}

double RecordingHostBridge::now() const {
    std::function<double()> clock;
    {
        std::lock_guard lock(mutex_);
        clock = clock_;
    }
    return clock ? clock() : engine::Director::getInstance()->getTotalTime();
}

void RecordingHostBridge::recordDelivery(const std::string& className, const std::string& method,
                                         const std::string& signature, std::vector<std::string> args) {
    Call call;
    // Read before locking, for the same reason as in record().
    call.time = now();
    call.className = className;
    call.method = method;
    call.signature = signature;
    call.args = std::move(args);
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void RecordingHostBridge::setAnswer(const std::string& className, const std::string& method, std::string answer) {
    setAnswer(className, method, Answer([answer = std::move(answer)] { return std::optional<std::string>(answer); }));
}

// An empty function acts as if no answer were set.
void RecordingHostBridge::setAnswer(const std::string& className, const std::string& method, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[{className, method}] = std::move(answer);
}

void RecordingHostBridge::setMissing(const std::string& className, const std::string& method, bool missing) {
    std::lock_guard lock(mutex_);
    if (missing)
        missing_.insert({className, method});
    else
        missing_.erase({className, method});
}

void RecordingHostBridge::setClock(std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

// Returns a copy, which callers can go through while other threads keep recording.
std::vector<RecordingHostBridge::Call> RecordingHostBridge::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Calls to missing methods and recorded deliveries of that name count too.
size_t RecordingHostBridge::count(const std::string& method) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Call& c : calls_) n += c.method == method;
    return n;
}

// Empties the log only; answers, missing marks and the clock stay.
void RecordingHostBridge::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}
