#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// The runner's answer to "getSDPictures": vexorine-0001.png, vexorine-0002.png, ... in the output
// folder, and which of them the game has actually written.
class PictureSequence {
public:
    explicit PictureSequence(std::filesystem::path folder);

    // Full path of the next picture file.
    std::string next();
    // The handed-out names (relative to the folder) whose files exist now, in order.
    std::vector<std::string> written() const;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    struct Handed {
        std::string name;
        // A file left from an earlier run counts as written only once the game rewrites it.
        bool existed = false;
        std::filesystem::file_time_type before;
    };
    std::vector<Handed> handed_;
};
