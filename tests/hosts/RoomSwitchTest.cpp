/*
 * Plays short scripts through the headless program and inspects the JSON state it dumps at the
 * end. The scripts jump to rooms from different starting points, and the dump tells which house is
 * open, which warnings came up and what is in the scene tree. playAndDump does the run and
 * findNode searches the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "hosts/headless/HeadlessProgram.h"
#include "tests/hosts/TestFolder.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Depth first: the first node for which `match` holds, or null.
const json* findNode(const json& node, const std::function<bool(const json&)>& match) {
    if (match(node)) return &node;
    // Indexing a const json needs the key to be there, so every visited node must carry
    // "children", and the keys that `match` reads.
    for (const json& child : node["children"])
        if (const json* hit = findNode(child, match)) return hit;
    return nullptr;
}

// Adds a dump command to the script, runs it and returns the parsed dump. The script travels
// through standard input, which the "-" argument selects.
json playAndDump(const std::string& script, const std::string& size = "768x1024") {
    const fs::path out = freshFolder("room-switch");
    std::istringstream in(script + "\ndump d.json\n");
    std::ostringstream stdoutText, stderrText;
    engine::Log::setPrintEnabled(false);
    const int status = HeadlessProgram::run({"--size", size, "--assets", VEXORINE_ASSET_DIR, "--out", out.string(), "-"}, in, stdoutText, stderrText);
    engine::Log::setPrintEnabled(true);
    EXPECT_EQ(status, 0) << stderrText.str();
    std::ifstream file(out / "d.json");
    // Without a dump file the result is a null json, so callers check is_object() before they
    // index it.
    json d = file ? json::parse(file) : json();
    fs::remove_all(out);
    return d;
}

TEST(RoomSwitch, OpensTheSpaRoomFromTheLogoTheTitleAndAnotherRoom) {
    // From the logo (0 s), the title (the logo leaves after 1.5 s), the street, the nail room.
    for (const char* before : {"", "wait 3", "wait 6\ntap 376 378\nwait 1", "room 8\nwait 0.5"}) {
        SCOPED_TRACE(before);
        const json d = playAndDump(std::string(before) + "\nroom 3");
        // Stops here if the dump is missing, because the lookups below need an object.
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d["house"], 3);
        EXPECT_EQ(d["warnings"], json::array());
        const json* host = findNode(d["scene"], [](const json& n) { return n["tag"] == 1111; });
        ASSERT_NE(host, nullptr) << "a room mediator is on stage";
        EXPECT_NE(findNode(d["scene"], [](const json& n) { return n["image"] == "mask.csb"; }), nullptr)
            << "the spa room's layout is loaded";
        EXPECT_EQ(findNode(d["scene"], [](const json& n) { return n["name"] == "setloading"; }), nullptr)
            << "the loading picture is gone when the command ends";
    }
}

TEST(RoomSwitch, OpensEveryRoomFromTheStreet) {
    // House 6 is where the script starts, so that round also covers opening the room that is
    // already open.
    for (int house = 1; house <= 8; ++house) {
        SCOPED_TRACE(house);
        // The extra 1.5 s lets the room run before the dump, so warnings from its first moments
        // are caught too.
        const json d = playAndDump("room 6\nroom " + std::to_string(house) + "\nwait 1.5");
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d["house"], house);
        EXPECT_EQ(d["warnings"], json::array());
    }
}

}  // namespace
