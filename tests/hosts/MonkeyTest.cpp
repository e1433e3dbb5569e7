/*
 * Runs the headless program in-process with random input from a seed, and checks its exit status
 * and error text. A run with the real assets must end with 0, and a run without them must end with
 * 1 and say where it failed. The option parser is checked on its own as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "hosts/headless/HeadlessProgram.h"
#include "hosts/headless/RunnerOptions.h"
#include "tests/hosts/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    int status;
    std::string err;
};

// Plays one monkey run and returns its status and error text. Standard input is empty, since the
// events come from the seed and not from a script.
Played monkey(const std::string& events, const std::string& seed, const std::string& assets) {
    const fs::path out = freshFolder("monkey");
    std::istringstream in;
    std::ostringstream stdoutText, stderrText;
    // Log printing is a process-wide switch, so it is turned back on after the run for the tests
    // that follow.
    engine::Log::setPrintEnabled(false);
    const int status = HeadlessProgram::run(
        {"--assets", assets, "--out", out.string(), "--seed", seed, "--monkey", events}, in, stdoutText, stderrText);
    engine::Log::setPrintEnabled(true);
    fs::remove_all(out);
    return {status, stderrText.str()};
}

TEST(Monkey, PlaysItsEventsAndPassesTheEndCheck) {
    const Played p = monkey("40", "11", VEXORINE_ASSET_DIR);
    EXPECT_EQ(p.status, 0) << p.err;
}

TEST(Monkey, AFaultNamesTheSeedAndTheEvent) {
    // Without a pack the launch (event 0) already meets a missing picture.
    const fs::path empty = freshFolder("monkey-no-pack");
    const Played p = monkey("20", "7", empty.string());
    EXPECT_EQ(p.status, 1);
    EXPECT_NE(p.err.find("monkey: seed 7, event 0: warning: missing asset: Default.png"), std::string::npos) << p.err;
    fs::remove_all(empty);
}

TEST(RunnerOptions, MonkeyTakesAnEventCountAndNoScript) {
    const auto p = RunnerOptions::parse({"--seed", "3", "--monkey", "2000"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.monkey, 2000);
    EXPECT_EQ(p.options.seed, 3);
    // -1 stands for no monkey run, which keeps it apart from any accepted event count.
    EXPECT_EQ(RunnerOptions::parse({"tour.txt"}).options.monkey, -1) << "a script run by default";
    // A word, a negative count, a count together with a script, and a missing count are all
    // refused.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--monkey", "many"},
                                                {"--monkey", "-5"},
                                                {"--monkey", "10", "tour.txt"},
                                                {"--monkey"}}) {
        EXPECT_FALSE(RunnerOptions::parse(bad).ok()) << ::testing::PrintToString(bad);
    }
}

}  // namespace
