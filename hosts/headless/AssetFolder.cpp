/*
 * Points the engine at its assets: a regular file is mounted as an archive, and other paths, even
 * missing ones, become the asset root as given.
 */
#include "hosts/headless/AssetFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/base/FileSystem.h"

#ifndef VEXORINE_ASSET_DIR
#define VEXORINE_ASSET_DIR "assets"
#endif

std::string AssetFolder::programDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string AssetFolder::defaultDir() {
    std::filesystem::path dir = programDir();
    std::error_code ec;
    // build/hosts/headless/vexorine-headless finds build/assets two levels up.
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
        // From build/hosts/headless the passes look in that folder, build/hosts and build, then
        // give up.
        if (std::filesystem::is_directory(dir / "assets", ec)) return (dir / "assets").string();
        // The root's parent is the root itself, so going on would only repeat this check.
        if (dir == dir.root_path()) break;
    }
    return VEXORINE_ASSET_DIR;
}

void AssetFolder::use(const std::string& given) {
    std::error_code ec;
    if (!given.empty() && std::filesystem::is_regular_file(given, ec))
        engine::FileSystem::setAssetArchive(given, kArchivePrefix);
    else
        engine::FileSystem::setAssetRoot(given.empty() ? defaultDir() : given);
}
