#pragma once
#include <iostream>
#include <string>
#include <vector>

// vexorine-headless as a function: reads the command line and the script, plays it, and returns
// the exit status (0 done, 1 a command failed, 2 a bad command line).
class HeadlessProgram {
public:
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
};
