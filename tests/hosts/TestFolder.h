#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// An empty folder of its own under the temporary folder, per test process.
inline std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
