/*
 * Chooses a folder for saved pictures and makes up file names in it that are not in use.
 * newPicturePath asks folder() on every call, so a folder deleted between two saves is made again.
 * folder() tries the pictures folder first and the temporary one second. The object remembers the
 * paths it gave out, and it creates folders but no picture files.
 */
#include "hosts/desktop/PictureFolder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

PictureFolder::PictureFolder(Env env, Clock clock) : env_(std::move(env)), clock_(std::move(clock)) {
    if (!env_) env_ = [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
    if (!clock_) clock_ = [] { return std::time(nullptr); };
}

std::string PictureFolder::env(const char* name) const {
    // Unset and empty variables both come out as "", so callers test only for empty.
    const char* v = env_(name);
    return v ? v : "";
}

std::optional<fs::path> PictureFolder::picturesDir() const {
    const std::string home = env("HOME");
    std::string xdg = env("XDG_PICTURES_DIR");
    // user-dirs.dirs writes "$HOME/Pictures"; take that form too.
    if (xdg.rfind("$HOME", 0) == 0 && !home.empty()) xdg = home + xdg.substr(5);
    // A relative value is not a pictures folder (the XDG rule): ignore it.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg);
    if (!home.empty()) return fs::path(home) / "Pictures";
    return std::nullopt;
}

std::optional<fs::path> PictureFolder::folder() const {
    auto make = [](const fs::path& dir) {
        std::error_code ec;
        // This returns false for a folder that already exists, so the is_directory check decides
        // instead. The error_code forms keep a failure from throwing.
        fs::create_directories(dir, ec);
        return fs::is_directory(dir, ec);
    };
    if (auto pictures = picturesDir()) {
        const fs::path dir = *pictures / "Vexorine";
        if (make(dir)) return dir;
        engine::Log::warning("cannot make the picture folder " + dir.string() + "; using the temporary folder");
    }
    const std::string tmp = env("TMPDIR");
    const fs::path fallback = fs::path(tmp.empty() ? "/tmp" : tmp) / "Vexorine";
    if (make(fallback)) return fallback;
    engine::Log::warning("cannot make a picture folder at all; the picture is not saved");
    return std::nullopt;
}

std::optional<std::string> PictureFolder::newPicturePath() {
    const auto dir = folder();
    if (!dir) return std::nullopt;
    const std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    // The first try has no suffix; a second picture in the same second gets "-2". handedOut_ is
    // checked as well as the disk because a path given out earlier may not have been written yet.
    for (int n = 1;; ++n) {
        // Built step by step: GCC 12 at -O3 takes the one-expression form for an overlapping copy.
        std::string name = "vexorine-";
        name += stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".png";
        const std::string path = (*dir / name).string();
        if (handedOut_.count(path) || fs::exists(path, ec)) continue;
        handedOut_.insert(path);
        return path;
    }
}
