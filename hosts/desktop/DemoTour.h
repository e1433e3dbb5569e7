#pragma once
#include <iostream>
#include <string>

#include "hosts/desktop/DesktopOptions.h"

// What vexorine does without a display: plays the demo tour headless and says where its
// screenshots went.
class DemoTour {
public:
    static int play(const DesktopOptions& options, std::ostream& out, std::ostream& err);
    // The tour file: beside the program (tours/demo.tour), else the one in the source tree.
    static std::string tourFile();
    // Where its screenshots go: demo-tour/ beside the program.
    static std::string outFolder();
};
