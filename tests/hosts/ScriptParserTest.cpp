/*
 * Checks how script text becomes commands, and how the headless program and its options answer
 * good and bad input. The parser tests hand over text or a stream and compare either the commands,
 * with the source line each came from, or the one error that replaces them. The program tests run
 * the whole command line on string streams and look at the exit code and the text written. Tables
 * hold the cases, and a trace names the failing row. No test depends on another.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProgram.h"
#include "hosts/headless/RunnerOptions.h"
#include "hosts/headless/ScriptParser.h"

namespace {

using Op = ScriptCommand::Op;

// One line and the command it must give. Fields that a command does not use are still compared, so
// a row states their defaults: no numbers, empty text, index 1 and flag false.
struct GoodLine {
    std::string line;
    Op op;
    std::vector<float> numbers;
    std::string text;
    int index;
    bool flag;
};

TEST(ScriptParser, ReadsEveryCommand) {
    // Words land in different fields by command: "tapnode icon.png 3" gives text "icon.png" and
    // index 3, while "host reward true 2" gives index 2 and flag true. For contextloss the flag is
    // true unless "nosave" is there.
    const std::vector<GoodLine> table = {
        {"wait 1.5", Op::Wait, {1.5f}, "", 1, false},
        {"down 10 20", Op::Down, {10, 20}, "", 1, false},
        {"move -5 20.25", Op::Move, {-5, 20.25f}, "", 1, false},
        {"up 10 20", Op::Up, {10, 20}, "", 1, false},
        {"cancel 1 2", Op::Cancel, {1, 2}, "", 1, false},
        {"tap 384 512", Op::Tap, {384, 512}, "", 1, false},
        {"hold 100 200 0.5", Op::Hold, {100, 200, 0.5f}, "", 1, false},
        {"drag 1 2 3 4 0.25", Op::Drag, {1, 2, 3, 4, 0.25f}, "", 1, false},
        {"tapnode start", Op::TapNode, {}, "start", 1, false},
        {"tapnode icon.png 3", Op::TapNode, {}, "icon.png", 3, false},
        {"holdnode brush 0.3", Op::HoldNode, {0.3f}, "brush", 1, false},
        {"dragnode brush 300 400 1", Op::DragNode, {300, 400, 1}, "brush", 1, false},
        {"key back", Op::KeyBack, {}, "", 1, false},
        {"host reward true 2", Op::HostReward, {}, "", 2, true},
        {"host reward false 0", Op::HostReward, {}, "", 0, false},
        {"host banner", Op::HostBanner, {}, "", 1, false},
        {"shot shots/logo.png", Op::Shot, {}, "shots/logo.png", 1, false},
        {"dump state.json", Op::Dump, {}, "state.json", 1, false},
        {"echo  hello,   world ", Op::Echo, {}, "hello,   world", 1, false},
        {"echo", Op::Echo, {}, "", 1, false},
        {"  \twait 0\r", Op::Wait, {0}, "", 1, false},
        {"\f\vwait 0\f", Op::Wait, {0}, "", 1, false},
        {"room 3", Op::Room, {}, "", 3, false},
        {"room 8", Op::Room, {}, "", 8, false},
        {"points design", Op::Points, {}, "", 1, true},
        {"points window", Op::Points, {}, "", 1, false},
        {"background", Op::Background, {}, "", 1, false},
        {"foreground", Op::Foreground, {}, "", 1, false},
        {"contextloss", Op::ContextLoss, {}, "", 1, true},
        {"contextloss nosave", Op::ContextLoss, {}, "", 1, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.line);
        const auto r = ScriptParser::parse(row.line);
        ASSERT_TRUE(r.ok()) << r.error;
        // Asserted, not just expected, because the next line reads commands[0]. A failed assert
        // leaves the whole test, so later rows are not tried.
        ASSERT_EQ(r.commands.size(), 1u);
        const ScriptCommand& c = r.commands[0];
        EXPECT_EQ(c.op, row.op);
        EXPECT_EQ(c.numbers, row.numbers);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.index, row.index);
        EXPECT_EQ(c.flag, row.flag);
        EXPECT_EQ(c.line, 1);
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesButCountsThem) {
    const auto r = ScriptParser::parse("# a tour\n\n   \nwait 1\n  # indented comment\ntap 1 2\n");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.commands.size(), 2u);
    // The comment, the empty line and the line of spaces take numbers 1 to 3, so the wait is on 4;
    // the indented comment is 5 and the tap 6.
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[1].line, 6);
}

TEST(ScriptParser, LinesOfAnyWhitespaceAreBlank) {
    // Every character that separates words counts as space, form feed and vertical tab included.
    for (const char* blank : {"\f", "\v", " \f\t\v\r", "\f# comment"}) {
        // Form feeds and tabs would be invisible in a failure message, so the trace shows them
        // escaped.
        SCOPED_TRACE(::testing::PrintToString(std::string(blank)));
        const auto r = ScriptParser::parse(std::string("wait 1\n") + blank + "\ntap 1 2\n");
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.commands.size(), 2u);
        EXPECT_EQ(r.commands[1].line, 3);
    }
}

TEST(ScriptParser, ReportsTheFirstBadLineWithItsNumber) {
    // The second word is a piece of the expected message, not the whole of it. For the long
    // durations, at 60 ticks a second 35791394 seconds make 2147483640 ticks, which still fits,
    // and 35791395 make 2147483700, which is past 2147483647.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "expects 1 number"},
        {"wait soon", "bad number 'soon'"},
        {"wait -1", "negative duration"},
        {"wait nan", "bad number"},
        {"wait 1e999", "bad number"},
        {"tap 1", "expects 2 numbers"},
        {"tap 1 2 3", "expects 2 numbers"},
        {"tap 1x 2", "bad number '1x'"},
        {"hold 1 2 -0.5", "negative duration"},
        // Beyond 2^31 - 1 ticks the runner could not count them.
        {"wait 35791395", "too long"},
        {"hold 1 2 1e30", "too long"},
        {"drag 0 0 9 9 4e7", "too long"},
        {"holdnode a 3e38", "too long"},
        {"dragnode a 1 2 35791400", "too long"},
        {"drag 1 2 3 4", "expects 5 numbers"},
        {"tapnode", "tapnode expects NAME [K]"},
        {"tapnode a 0", "bad number '0'"},
        {"tapnode a 1.5", "bad number '1.5'"},
        {"tapnode a 1 2", "tapnode expects NAME [K]"},
        {"holdnode", "needs a node name"},
        {"holdnode a", "expects 1 number"},
        {"dragnode a 1 2", "expects 3 numbers"},
        {"key home", "unknown key"},
        {"contextloss save", "contextloss expects nothing or 'nosave'"},
        {"contextloss nosave 1", "contextloss expects nothing or 'nosave'"},
        {"key", "unknown key"},
        {"host reward yes 2", "DONE must be true or false"},
        {"host reward true two", "bad number 'two'"},
        {"host reward true", "host reward expects DONE COUNT"},
        {"host shutdown", "unknown host report"},
        {"shot", "needs a file name"},
        {"dump   ", "needs a file name"},
        {"room", "room expects N"},
        {"room 0", "bad room '0'"},
        {"room 9", "bad room '9'"},
        {"room spa", "bad room 'spa'"},
        {"room 3 4", "room expects N"},
        {"points", "points expects"},
        {"points inches", "points expects"},
        {"background 1", "expects 0 numbers"},
    };
    for (const auto& [line, why] : table) {
        SCOPED_TRACE(line);
        // The bad line stands third, after a good command and a comment. So the number must count
        // the comment, and the good command already read must be thrown away.
        const auto r = ScriptParser::parse("wait 1\n# comment\n" + line + "\nwait 1\n");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, 3);
        EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
        EXPECT_TRUE(r.commands.empty()) << "nothing of a bad script is played";
    }
}

// A stream of `size` bytes of one pattern, made as it is read: a huge script costs the test nothing.
class PatternStream : public std::streambuf {
public:
    // The head comes first and whole, and is not part of the size. The pattern must not be empty
    // when the size is above zero, or the loop that fills a chunk would not end.
    PatternStream(std::string head, std::string pattern, size_t size)
        : head_(std::move(head)), pattern_(std::move(pattern)), left_(size) {}

private:
    // The stream calls this whenever its current chunk is used up. The head goes out on the first
    // call; the swap leaves head_ empty, since chunk_ is still empty then, so later calls go on to
    // the pattern and at last to the end of the stream.
    int_type underflow() override {
        if (!head_.empty()) {
            chunk_.swap(head_);
        } else if (left_ > 0) {
            // Clearing keeps the string's storage, so the stream itself holds about 64 KB however
            // long the script is.
            chunk_.clear();
            while (chunk_.size() < 65536 && chunk_.size() < left_) chunk_ += pattern_;
            // Trims the last chunk to the bytes still owed. Earlier chunks hold whole repeats, so
            // the pattern runs on unbroken from one to the next.
            chunk_.resize(std::min(chunk_.size(), left_));
            left_ -= chunk_.size();
        } else {
            return traits_type::eof();
        }
        // Set anew for each chunk, because swapping or growing the string can move its bytes.
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        // The conversion keeps a byte of 0xFF from being taken for the end of the stream.
        return traits_type::to_int_type(chunk_[0]);
    }
    std::string head_, pattern_, chunk_;
    size_t left_;
};

// Linux gives this peak in kilobytes. It is a high mark for the whole process and does not fall
// when memory is freed, so a difference of two readings shows growth beyond the earlier peak.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ScriptParser, AHugeLineIsRefusedWithoutReadingItIntoMemory) {
    const long before = peakKilobytes();
    PatternStream numbers("wait 1\n", "1 ", size_t{20} << 20);  // 20 MB of numbers on line 2
    std::istream in(&numbers);
    const auto r = ScriptParser::parse(in);
    EXPECT_EQ(r.errorLine, 2);
    EXPECT_NE(r.error.find("line longer than 65536 characters"), std::string::npos) << r.error;
    // Holding the 20 MB line would raise the peak well past these 8 MB, while reading it in pieces
    // up to the limit stays far below.
    EXPECT_LT(peakKilobytes() - before, 8 * 1024) << "kilobytes more at the peak";

    // Up to the limit a line is a line.
    const std::string longest = "echo " + std::string(65536 - 5, 'x');
    // "echo " takes 5 characters, so 65531 of text make a line of exactly 65536. The last line has
    // no newline and must still be read.
    const auto ok = ScriptParser::parse("wait 1\n" + longest + "\nwait 2");
    ASSERT_TRUE(ok.ok()) << ok.error;
    ASSERT_EQ(ok.commands.size(), 3u);
    EXPECT_EQ(ok.commands[1].text.size(), 65536u - 5);
    EXPECT_EQ(ok.commands[2].line, 3);
}

// An error quotes a bad word as a short, printable excerpt, whatever the word holds.
TEST(ScriptParser, ErrorsQuoteABoundedPrintableExcerpt) {
    // Shorter than the limit of 65536 for a line, so the word itself is refused and quoted, not
    // the line for its length.
    const std::string huge(60000, 'z');
    const struct {
        std::string line, error;
    } cases[] = {
        {"jump\x01\x1b[2J", "unknown command 'jump\\x01\\x1b[2J'"},
        {huge, "unknown command '" + std::string(40, 'z') + "... (60000 bytes)'"},
        {"wait " + huge, "bad number '" + std::string(40, 'z') + "... (60000 bytes)'"},
        {"room \xe6\x88\xbf", "bad room '\\xe6\\x88\\xbf' (1 to 8)"},
    };
    for (const auto& c : cases) {
        const auto r = ScriptParser::parse(c.line);
        // Compares the whole message, so nothing may follow the excerpt unnoticed. A long word
        // keeps its first 40 characters and gains its full size in bytes.
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(HeadlessProgram, BadScriptLineExitsOneNamingTheLine) {
    std::istringstream in("wait 0\nwait 0\nfly away\n");
    std::ostringstream out, err;
    // The argument "-" takes the script from the input stream. A bad script gives 1, which callers
    // can tell from the 2 of a bad command line.
    EXPECT_EQ(HeadlessProgram::run({"-"}, in, out, err), 1);
    EXPECT_NE(err.str().find("line 3: unknown command 'fly'"), std::string::npos) << err.str();
}

TEST(HeadlessProgram, HelpPrintsTheUsageAndExitsZero) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--size", "64x48", "--help"}, {"--help", "no-such-script.txt"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(HeadlessProgram::run(args, in, out, err), 0);
        // Searching backwards from position 0 can match just at the start, so this tests that the
        // output begins with the usage.
        EXPECT_EQ(out.str().rfind("usage: vexorine-headless", 0), 0u) << out.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

TEST(HeadlessProgram, BadCommandLineExitsTwo) {
    // Rows that end in "-" name a usable script, so the option before it must be what is refused.
    // The others have no script, an option without its value, two scripts, or a file that cannot
    // be opened.
    const std::vector<std::vector<std::string>> table = {
        {},
        {"--size", "768", "-"},
        {"--size", "0x100", "-"},
        {"--size", "768x", "-"},
        {"--seed", "abc", "-"},
        {"--log", "verbose", "-"},
        {"--renderer", "vulkan", "-"},
        {"--frobnicate", "1", "-"},
        {"--out"},
        {"a.txt", "b.txt"},
        {"/no/such/script.txt"},
    };
    for (const auto& args : table) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(HeadlessProgram::run(args, in, out, err), 2);
        EXPECT_FALSE(err.str().empty());
    }
}

TEST(RunnerOptions, ReadsEveryOption) {
    const auto p = RunnerOptions::parse(
        {"--size", "640x960", "--assets", "/a", "--seed", "42", "--out", "o", "--log", "debug", "--renderer", "gles2",
         "tour.txt"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 960);
    EXPECT_EQ(p.options.assets, "/a");
    EXPECT_EQ(p.options.seed, 42);
    EXPECT_EQ(p.options.out, "o");
    EXPECT_TRUE(p.options.debugLog);
    EXPECT_EQ(p.options.renderer, RunnerOptions::Backend::Gles2);
    EXPECT_EQ(p.options.script, "tour.txt");

    // With the script alone, each value below is a default.
    const auto d = RunnerOptions::parse({"-"});
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.options.width, 768);
    EXPECT_EQ(d.options.height, 1024);
    EXPECT_EQ(d.options.seed, 1);
    EXPECT_EQ(d.options.out, ".");
    EXPECT_FALSE(d.options.debugLog);
    EXPECT_EQ(d.options.renderer, RunnerOptions::Backend::Sdl);
    const std::string usage = RunnerOptions::usage();
    // The help text has to name these choices, since it is where a user learns of them.
    EXPECT_NE(usage.find("--renderer sdl|gles2"), std::string::npos);
    EXPECT_NE(usage.find("contextloss nosave"), std::string::npos);
    EXPECT_EQ(d.options.script, "-");
}

}  // namespace
