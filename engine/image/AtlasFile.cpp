/*
 * Turns atlas JSON into pages of named rectangles. load fetches the text and parse does the rest,
 * and both report trouble through the same missing-asset log. A broken root fails the whole atlas,
 * while a broken page or region is only counted and left out.
 */
#include "engine/image/AtlasFile.h"

#include <nlohmann/json.hpp>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Writes a and b only when the key holds exactly two numbers; otherwise both keep what they had.
bool readPair(const nlohmann::json& j, const char* key, float& a, float& b) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    a = (*it)[0].get<float>();
    b = (*it)[1].get<float>();
    return true;
}

}  // namespace

bool AtlasFile::load(const std::string& fileName, AtlasFile& out) {
    out.pages.clear();
    const auto text = FileSystem::readText(fileName);
    if (!text) {
        Log::missingAsset(fileName, "atlas");
        return false;
    }
    return parse(*text, fileName, out);
}

bool AtlasFile::parse(const std::string& text, const std::string& fileName, AtlasFile& out) {
    out.pages.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("pages") || !root["pages"].is_array()) {
        // Damage is a missing asset like any other, so the runner's dump and the tours see it.
        Log::missingAsset(fileName, "atlas is not an object with a \"pages\" list");
        return false;
    }
    int skipped = 0;
    for (const auto& p : root["pages"]) {
        if (!p.is_object() || !p.contains("image") || !p["image"].is_string()) {
            ++skipped;
            continue;
        }
        Page page;
        page.image = p["image"].get<std::string>();
        // The result is ignored: a page without a usable size keeps the default Size and still
        // loads.
        readPair(p, "size", page.size.width, page.size.height);
        if (p.contains("regions") && p["regions"].is_object()) {
            for (const auto& [name, r] : p["regions"].items()) {
                float x, y, w, h;
                // The tests run left to right, so x, y, w and h are compared only after both pairs
                // have filled them. A region at 0, 0 is fine; one with a zero side is skipped.
                if (!r.is_object() || !readPair(r, "xy", x, y) || !readPair(r, "size", w, h) || w <= 0 || h <= 0 ||
                    x < 0 || y < 0) {
                    ++skipped;
                    continue;
                }
                page.regions[name] = Rect(x, y, w, h);
            }
        }
        out.pages.push_back(std::move(page));
    }
    if (skipped)
        Log::missingAsset(fileName, "atlas: skipped " + std::to_string(skipped) + " malformed entries");
    return true;
}

}  // namespace engine
