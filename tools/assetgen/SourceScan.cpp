/*
 * Collects quoted asset names from the .cpp and .h files under a directory by matching plain text,
 * so names inside comments count too.
 */
#include "tools/assetgen/SourceScan.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace assetgen {

std::vector<std::string> assetLiteralsIn(const std::string& sourceDir) {
    namespace fs = std::filesystem;
    // A set, so repeated names merge and the result comes out sorted.
    std::set<std::string> found;
    const std::regex literal("\"([A-Za-z0-9_%./-]+\\.(png|csb|plist|mp3|wav|atlas))\"");
    std::error_code ec;
    // A path that isn't a directory gives an empty list.
    if (!fs::is_directory(sourceDir, ec)) return {};
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir, ec)) {
        const auto ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
            found.insert((*it)[1].str());
    }
    return {found.begin(), found.end()};
}

}  // namespace assetgen
