/*
 * Turns script text into ScriptCommands, line by line. parse() drops blank and comment lines and
 * gives the rest to readLine(), which looks the first word up in shapes() and reads the arguments
 * as that entry's Shape says. Words with rules of their own are marked Custom and handled one
 * after another at the end of readLine(). An empty string means success throughout, and the first
 * bad line ends the parse with no commands kept.
 */
#include "hosts/headless/ScriptParser.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "game/state/HouseType.h"

namespace {

using Op = ScriptCommand::Op;

// What follows a command word: N numbers (the last `durations` of them may not be negative), or
// a node name with numbers after it, or the rest of the line as text.
struct Shape {
    Op op;
    enum class Args { Numbers, NodeThenNumbers, Text, Custom } args;
    // Custom means that readLine() has a branch for the word, and the two counts below are then
    // not used.
    int numbers = 0;
    int durations = 0;
};

// A new command needs an entry here, and also a branch in readLine() if it is Custom. The counts
// must match what ScriptRunner::play() reads from `numbers`, since play() indexes it without
// checking.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"wait", {Op::Wait, Shape::Args::Numbers, 1, 1}},
        {"down", {Op::Down, Shape::Args::Numbers, 2, 0}},
        {"move", {Op::Move, Shape::Args::Numbers, 2, 0}},
        {"up", {Op::Up, Shape::Args::Numbers, 2, 0}},
        {"cancel", {Op::Cancel, Shape::Args::Numbers, 2, 0}},
        {"tap", {Op::Tap, Shape::Args::Numbers, 2, 0}},
        {"hold", {Op::Hold, Shape::Args::Numbers, 3, 1}},
        {"drag", {Op::Drag, Shape::Args::Numbers, 5, 1}},
        {"tapnode", {Op::TapNode, Shape::Args::Custom}},
        {"holdnode", {Op::HoldNode, Shape::Args::NodeThenNumbers, 1, 1}},
        {"dragnode", {Op::DragNode, Shape::Args::NodeThenNumbers, 3, 1}},
        {"key", {Op::KeyBack, Shape::Args::Custom}},
        {"host", {Op::HostReward, Shape::Args::Custom}},
        {"shot", {Op::Shot, Shape::Args::Text}},
        {"dump", {Op::Dump, Shape::Args::Text}},
        {"echo", {Op::Echo, Shape::Args::Text}},
        {"room", {Op::Room, Shape::Args::Custom}},
        {"points", {Op::Points, Shape::Args::Custom}},
        {"background", {Op::Background, Shape::Args::Numbers, 0, 0}},
        {"foreground", {Op::Foreground, Shape::Args::Numbers, 0, 0}},
        {"contextloss", {Op::ContextLoss, Shape::Args::Custom}},
    };
    return table;
}

// Every character the word splitting below treats as space, so a line of form feeds is blank.
const char* const kSpace = " \t\r\n\f\v";

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kSpace);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(kSpace);
    return s.substr(b, e - b + 1);
}

// strtof also accepts "inf" and "nan", so the isfinite test is needed to keep them out of
// coordinates and durations. As in toInt(), the whole word must be used up: "12px" is refused.
bool toNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(word.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Accepts lo to INT_MAX. The comparison is made on the long, before the cast, so a value too big
// for int is refused instead of being cut down.
bool toInt(const std::string& word, long lo, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Fills `cmd` from the words after the command word; returns why not, or "" when fine.
std::string readNumbers(const std::vector<std::string>& words, size_t first, const Shape& shape, ScriptCommand& cmd) {
    // Callers make sure there are at least `first` words; with fewer, this unsigned subtraction
    // would wrap to a huge count.
    const size_t given = words.size() - first;
    if (given != static_cast<size_t>(shape.numbers))
        return "expects " + std::to_string(shape.numbers) + " number" + (shape.numbers == 1 ? "" : "s") + ", got " +
               std::to_string(given);
    for (size_t i = first; i < words.size(); ++i) {
        float v = 0;
        if (!toNumber(words[i], v)) return "bad number '" + words[i] + "'";
        // Durations come last. For "hold 10 20 0.5" there are 4 words and 1 duration, so only
        // index 3 qualifies and the coordinates may be negative. With no durations the bound is
        // words.size(), which i never reaches.
        const bool isDuration = i >= words.size() - static_cast<size_t>(shape.durations);
        if (isDuration && v < 0) return "negative duration '" + words[i] + "'";
        cmd.numbers.push_back(v);
    }
    return {};
}

// May leave `cmd` partly filled when it fails; parse() throws the command away in that case.
std::string readLine(const std::string& line, ScriptCommand& cmd) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return "empty line";
    const std::string& word = words[0];

    const auto it = shapes().find(word);
    if (it == shapes().end()) return "unknown command '" + word + "'";
    const Shape& shape = it->second;
    cmd.op = shape.op;

    switch (shape.args) {
    case Shape::Args::Numbers:
        return readNumbers(words, 1, shape, cmd);
    case Shape::Args::NodeThenNumbers:
        if (words.size() < 2) return word + " needs a node name";
        cmd.text = words[1];
        return readNumbers(words, 2, shape, cmd);
    case Shape::Args::Text: {
        // Cut from the line instead of joined from the words, so spaces inside survive: "shot my
        // file.png" names "my  file.png". The inner trim puts the command word at position 0,
        // which makes word.size() the right place to cut.
        cmd.text = trim(trim(line).substr(word.size()));
        // A bare "echo" is fine and prints an empty line.
        if (cmd.text.empty() && shape.op != Op::Echo) return word + " needs a file name";
        return {};
    }
    case Shape::Args::Custom:
        break;
    }

    if (shape.op == Op::TapNode) {
        if (words.size() < 2 || words.size() > 3) return "tapnode expects NAME [K]";
        cmd.text = words[1];
        // Without K, cmd.index keeps its initial 1, the first match. The name is a single word
        // here, so a name with a space in it cannot be given.
        if (words.size() == 3 && !toInt(words[2], 1, cmd.index)) return "bad number '" + words[2] + "' (K counts from 1)";
        return {};
    }
    if (shape.op == Op::Room) {
        if (words.size() != 2) return "room expects N";
        // toInt() checks the lower end and the second test the upper one. The range in the message
        // is written by hand and has to follow the enum.
        if (!toInt(words[1], HOUSE_CARD, cmd.index) || cmd.index > HOUSE_NAIL)
            return "bad room '" + words[1] + "' (1 to 8)";
        return {};
    }
    if (shape.op == Op::Points) {
        if (words.size() != 2 || (words[1] != "design" && words[1] != "window"))
            return "points expects 'design' or 'window'";
        cmd.flag = words[1] == "design";
        return {};
    }
    if (shape.op == Op::ContextLoss) {
        if (words.size() > 2 || (words.size() == 2 && words[1] != "nosave"))
            return "contextloss expects nothing or 'nosave'";
        // A bare "contextloss" sets the flag, meaning the pause comes first; "nosave" clears it.
        cmd.flag = words.size() == 1;
        return {};
    }
    if (shape.op == Op::KeyBack) {
        if (words.size() != 2 || words[1] != "back") return "unknown key (only 'key back')";
        return {};
    }
    // host reward DONE COUNT | host banner
    if (words.size() == 2 && words[1] == "banner") {
        // The table gives "host" the op HostReward, so the banner form has to replace it.
        cmd.op = Op::HostBanner;
        return {};
    }
    if (words.size() >= 2 && words[1] == "reward") {
        if (words.size() != 4) return "host reward expects DONE COUNT";
        if (words[2] != "true" && words[2] != "false") return "DONE must be true or false, got '" + words[2] + "'";
        cmd.flag = words[2] == "true";
        // INT_MIN as the lower limit lets zero and negative counts through to the host.
        if (!toInt(words[3], INT_MIN, cmd.index)) return "bad number '" + words[3] + "'";
        return {};
    }
    // Whatever Custom word has no branch above ends up in the host part, so a new one without its
    // own branch would be reported as an unknown host report.
    return "unknown host report (only 'host reward DONE COUNT' or 'host banner')";
}

}  // namespace

ScriptParser::Result ScriptParser::parse(std::istream& in) {
    Result result;
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the script.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string body = trim(line);
        // A # starts a comment only at the beginning of a line. "tap 1 2 # x" fails with 4
        // arguments instead of 2, and echo prints its # like other text.
        if (body.empty() || body[0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = number;
        if (std::string why = readLine(body, cmd); !why.empty()) {
            // Commands read so far are dropped, so a caller that overlooks the error has no half
            // script to play.
            result.commands.clear();
            result.errorLine = number;
            result.error = why;
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParser::Result ScriptParser::parse(const std::string& text) {
    std::istringstream in(text);
    return parse(in);
}
