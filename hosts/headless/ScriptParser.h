#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "hosts/headless/ScriptCommand.h"

// Reads a whole runner script before anything plays, so a typo on the last line costs no run.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        // Set when a line is bad: its 1-based number and why.
        int errorLine = 0;
        std::string error;
        bool ok() const { return errorLine == 0; }
    };

    static Result parse(std::istream& in);
    static Result parse(const std::string& text);

    // What of a word an error message shows: at most kExcerpt characters, printable whatever the
    // word holds (other bytes as \xNN), with its length when cut.
    static constexpr size_t kExcerpt = 40;
    static std::string excerpt(const std::string& word);
};
