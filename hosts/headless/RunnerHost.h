#pragma once
#include <string>

// What a script needs of the program around it. The headless host is one; tests use small ones.
class RunnerHost {
public:
    virtual ~RunnerHost() = default;
    // One tick of 1/60 s (and whatever else belongs to a frame).
    virtual void tick() = 0;
    // Writes the current frame / the dump to this full path; returns why not, or "" when done.
    virtual std::string shot(const std::string& path) = 0;
    virtual std::string dump(const std::string& path) = 0;
    // The host application reporting in.
    virtual void hostReward(bool done, int count) = 0;
    virtual void hostBanner() = 0;
    // Opens room N (a houseType) from wherever the game is; returns why not, or "".
    virtual std::string room(int house) = 0;
    // The application leaving for the background / coming back (no tick of their own).
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The GL view's context taken away and made again (`save`: with the pause first); returns
    // why not, or "". Only a host that owns its GL context can.
    virtual std::string contextLoss(bool save) {
        (void)save;
        return "contextloss needs a GL context of the runner's own (--renderer gles2)";
    }
};
