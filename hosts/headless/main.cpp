#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProgram.h"

int main(int argc, char** argv) {
    return HeadlessProgram::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
