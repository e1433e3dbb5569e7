/*
 * Takes a snapshot of the running game as one JSON object. build() asks the director for time,
 * window and scene, GameStateDump for the game's part, and the recorders in Sources for their
 * lists. node() walks the scene tree by calling itself for each child, and write() stores
 * build()'s result as indented text. Nothing here locks, so the caller must keep the game from
 * running meanwhile, as JniHost::dump does by holding its engine lock.
 */
#include "hosts/headless/StateDump.h"

#include <cmath>

#include "engine/base/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/RecordingHostBridge.h"
#include "hosts/headless/GameStateDump.h"
#include "hosts/headless/NodeImage.h"
#include "hosts/headless/PictureSequence.h"
#include "hosts/headless/SoundLog.h"
#include "hosts/headless/WarningCollector.h"

using nlohmann::json;

// Scales, rounds and scales back: 0.12345678 becomes 1234.5678, then 1235, then 0.1235. A tiny
// negative such as -0.00001 rounds to negative zero, which compares equal to 0 and so leaves as
// plain 0.0.
double StateDump::round(double v) {
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

// A null node gives JSON null, so "scene" is null when no scene is running.
json StateDump::node(const engine::Node* n) {
    if (!n) return nullptr;
    const engine::Rect world = n->getWorldBoundingBox();
    const auto image = NodeImage::of(n);
    json children = json::array();
    for (const auto& child : n->getChildren()) children.push_back(node(child.get()));
    return {
        {"type", n->typeName()},
        {"name", n->getName()},
        {"tag", n->getTag()},
        {"z", n->getLocalZOrder()},
        {"visible", n->isVisible()},
        {"opacity", n->getOpacity()},
        {"color", {n->getColor().r, n->getColor().g, n->getColor().b}},
        {"position", {round(n->getPositionX()), round(n->getPositionY())}},
        {"anchor", {round(n->getAnchorPoint().x), round(n->getAnchorPoint().y)}},
        {"size", {round(n->getContentSize().width), round(n->getContentSize().height)}},
        {"scale", {round(n->getScaleX()), round(n->getScaleY())}},
        {"rotation", round(n->getRotation())},
        {"world", {round(world.minX()), round(world.minY()), round(world.maxX()), round(world.maxY())}},
        {"image", image ? json(*image) : json(nullptr)},
        {"actions", n->getNumberOfRunningActions()},
        {"children", std::move(children)},
    };
}

namespace {

json hostCalls(const RecordingHostBridge* host) {
    json out = json::array();
    if (!host) return out;
    for (const auto& c : host->calls()) {
        json entry = {{"t", StateDump::round(c.time)}, {"class", c.className}, {"method", c.method}};
        // "found" is written only when false, and "result" only when there is one; a reader must
        // take a missing "found" as true.
        if (!c.found) entry["found"] = false;
        if (c.result) entry["result"] = *c.result;
        if (!c.args.empty()) {
            // Arguments are kept as text; numbers and booleans read back as themselves.
            json args = json::array();
            // accept() tests the text first, so parse() cannot throw here. "12" becomes a number
            // and "null" a JSON null, while "007" is not valid JSON and stays a string.
            for (const auto& a : c.args) args.push_back(json::accept(a) ? json::parse(a) : json(a));
            entry["args"] = std::move(args);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

json soundCalls(const SoundLog* sounds) {
    json out = json::array();
    if (!sounds) return out;
    for (const auto& e : sounds->entries()) {
        json entry = {{"t", StateDump::round(e.time)}, {"op", e.op}};
        // A volume entry keeps its value even at 0, so silence still shows in the dump.
        if (e.op == "volume")
            entry["value"] = StateDump::round(e.value);
        else if (!e.name.empty())
            entry["name"] = e.name;
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

json StateDump::build(const Sources& s) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    return {
        {"time", round(director->getTotalTime())},
        {"window", {std::lround(win.width), std::lround(win.height)}},
        {"scene", node(director->getRunningScene())},
        {"house", GameStateDump::house()},
        {"state", GameStateDump::state()},
        {"host", hostCalls(s.host)},
        {"sounds", soundCalls(s.sounds)},
        {"files", s.pictures ? json(s.pictures->written()) : json::array()},
        {"warnings", s.warnings ? json(s.warnings->warnings()) : json::array()},
    };
}

// Bytes that are not valid UTF-8 are replaced in the output; with the default handler, dump()
// would throw on them and no file would be written.
std::string StateDump::write(const Sources& sources, const std::string& path) {
    // Written as pictures are: a failed write (a full disk) leaves the old dump, not half a new one.
    const std::string text =
        build(sources).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string error;
    if (!engine::FileSystem::writeFile(path, text.data(), text.size(), &error))
        return "cannot write " + path + ": " + error;
    return {};
}
