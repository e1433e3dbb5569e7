/*
 * Picks one of several ways to run from the parsed command line and the display found, and turns
 * the outcome into the exit status. Help ends with 0; a bad command line, or a script without a
 * display, ends with 2; otherwise the tour or the windowed app decides.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/desktop/DemoTour.h"
#include "hosts/desktop/DesktopApp.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/headless/FileSizeSignal.h"

namespace {

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as no display.
        if (v && *v) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    FileSizeSignal::ignore();
    const DesktopOptions::Parsed parsed = DesktopOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << DesktopOptions::usage() << '\n';
        return 0;
    }
    if (!parsed.ok()) {
        std::cerr << "vexorine: " << parsed.error << '\n' << DesktopOptions::usage() << '\n';
        return 2;
    }
    if (!haveDisplay() && !parsed.options.script.empty()) {
        std::cerr << "vexorine: --script plays in a window and there is no display; vexorine-headless plays the "
                     "same script without one\n";
        return 2;
    }
    if (!haveDisplay()) return DemoTour::play(parsed.options, std::cout, std::cerr);

    std::string error;
    int status = 0;
    {
        // The inner scope destroys the app before its error is printed; error and status outlive
        // it.
        DesktopApp app(parsed.options);
        status = app.run(error);
    }
    if (status != 0) std::cerr << "vexorine: " << error << '\n';
    return status;
}
