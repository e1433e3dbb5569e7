/*
 * Sets up signal handling before anything else runs, then passes on the arguments without the
 * program's name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/FileSizeSignal.h"
#include "hosts/headless/HeadlessProgram.h"
#include "hosts/headless/StopSignal.h"

int main(int argc, char** argv) {
    StopSignal::install();
    FileSizeSignal::ignore();
    return HeadlessProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
