/*
 * Passes argument lists to DesktopOptions::parse and checks the options or the error that come
 * back, without opening a window. A good line is checked through ok() before its options are read;
 * a bad one is judged by its error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/DesktopOptions.h"

// A desktop game shows no advertisements unless asked (--ads is for checking the host contract);
// --no-ads stays accepted for the scripts and habits that pass it.
TEST(DesktopOptions, AdvertisementPlaceholdersOnlyWithAds) {
    struct Case {
        std::vector<std::string> args;
        bool showAds;
    };
    // The later of the two flags wins: "--ads --no-ads" gives false and "--no-ads --ads" gives
    // true, even with another option behind it.
    const Case cases[] = {
        {{}, false},
        {{"--ads"}, true},
        {{"--no-ads"}, false},
        {{"--ads", "--no-ads"}, false},
        {{"--no-ads", "--ads", "--size", "1080x1920"}, true},
    };
    for (const Case& c : cases) {
        const DesktopOptions::Parsed p = DesktopOptions::parse(c.args);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.showAds, c.showAds) << testing::PrintToString(c.args);
    }
}

TEST(DesktopOptions, ScriptAndItsOutputFolder) {
    DesktopOptions::Parsed p = DesktopOptions::parse({"--script", "tour.tour", "--out", "shots", "--size", "1536x2048"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.script, "tour.tour");
    EXPECT_EQ(p.options.out, "shots");
    EXPECT_EQ(p.options.width, 1536);
    // Without arguments the output folder is the current one and the script is empty.
    EXPECT_EQ(DesktopOptions::parse({}).options.out, ".");
    EXPECT_TRUE(DesktopOptions::parse({}).options.script.empty());

    p = DesktopOptions::parse({"--script"});
    EXPECT_EQ(p.error, "--script needs a value");
    EXPECT_NE(std::string(DesktopOptions::usage()).find("--script FILE"), std::string::npos);
    EXPECT_NE(std::string(DesktopOptions::usage()).find("--ads"), std::string::npos);
}
