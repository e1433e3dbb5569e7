/*
 * Turns the desktop options into a headless runner command line, plays the demo tour through it in
 * the same process, and says before and after where the screenshots go.
 */
#include "hosts/desktop/DemoTour.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "hosts/headless/AssetFolder.h"
#include "hosts/headless/HeadlessProgram.h"

#ifndef VEXORINE_TOUR_DIR
#define VEXORINE_TOUR_DIR "tests/tours"
#endif

std::string DemoTour::tourFile() {
    const std::filesystem::path beside = std::filesystem::path(AssetFolder::programDir()) / "tours" / "demo.tour";
    std::error_code ec;
    // With an error_code a path that cannot be examined counts as no file rather than throwing, so
    // the source tree's tour is used instead.
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
    return (std::filesystem::path(VEXORINE_TOUR_DIR) / "demo.tour").string();
}

std::string DemoTour::outFolder() { return (std::filesystem::path(AssetFolder::programDir()) / "demo-tour").string(); }

int DemoTour::play(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    const std::string folder = outFolder();
    out << "vexorine: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); playing the demo tour headless.\n"
        << "vexorine: its screenshots go to " << folder << "\n";
    std::vector<std::string> args = {"--size", std::to_string(options.width) + "x" + std::to_string(options.height),
                                     "--out", folder};
    // An empty assets option adds no flag, which leaves the choice of pack to the runner.
    if (!options.assets.empty()) args.insert(args.end(), {"--assets", options.assets});
    if (options.debugLog) args.insert(args.end(), {"--log", "debug"});
    args.push_back(tourFile());
    // The tour comes from the file named last in args, so the runner gets an empty input stream.
    std::istringstream none;
    const int status = HeadlessProgram::run(args, none, out, err);
    out << (status == 0 ? "vexorine: demo tour done; screenshots in " : "vexorine: the demo tour stopped early; see ")
        << folder << "\n";
    return status;
}
