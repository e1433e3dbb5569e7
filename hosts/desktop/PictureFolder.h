#pragma once
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

// Where the desktop keeps the pictures the game saves: a "Vexorine" folder in the user's pictures
// folder ($XDG_PICTURES_DIR, else ~/Pictures), made when missing. When it cannot be made the
// pictures go to a Vexorine folder in the temporary folder instead, so a save is never lost.
class PictureFolder {
public:
    using Env = std::function<const char*(const char* name)>;
    using Clock = std::function<std::time_t()>;

    // The environment and the clock are the process's unless given (tests).
    explicit PictureFolder(Env env = {}, Clock clock = {});

    // The folder, made if needed; nullopt when no folder at all can be made.
    std::optional<std::filesystem::path> folder() const;
    // A new picture file path in it, named after the time: vexorine-20240131-154500.png, with
    // "-2", "-3", ... when that name is taken or was handed out already.
    std::optional<std::string> newPicturePath();

private:
    std::optional<std::filesystem::path> picturesDir() const;
    std::string env(const char* name) const;

    Env env_;
    Clock clock_;
    std::set<std::string> handedOut_;
};
