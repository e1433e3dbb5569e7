/*
 * Turns the command line into a RunnerOptions or a reason for refusing it. parse() walks the words
 * from left to right, hands values to the small readers beside it and stops at the first bad one.
 * Those readers write their outputs only on success, so a refused value leaves the earlier one in
 * place. Whether a script and a monkey run fit together is judged after the last word. Paths are
 * kept as text; nothing is opened here.
 */
#include "hosts/headless/RunnerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/image/Image.h"

bool RunnerOptions::parseBackend(const std::string& text, Backend& backend) {
    if (text != "sdl" && text != "gles2") return false;
    backend = text == "gles2" ? Backend::Gles2 : Backend::Sdl;
    return true;
}

bool RunnerOptions::parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "768x1024" gives "768" and "1024", while "10x20x30" leaves "20x30" as
    // the height, where strtol stops at the second x and the size is refused.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string a = text.substr(0, x), b = text.substr(x + 1);
    if (a.empty() || b.empty()) return false;
    char* end = nullptr;
    const long lw = std::strtol(a.c_str(), &end, 10);
    if (*end) return false;
    const long lh = std::strtol(b.c_str(), &end, 10);
    if (*end) return false;
    // Beyond what any render target may be is a typo, not a window.
    if (lw <= 0 || lh <= 0 || lw > engine::Image::kMaxSide || lh > engine::Image::kMaxSide) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

namespace {

// Takes the whole text as a decimal number or nothing. errno is cleared first because strtol sets
// it on overflow but does not reset it on success, so an old ERANGE would refuse a good number.
bool readLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end || errno == ERANGE) return false;
    out = v;
    return true;
}

}  // namespace

const char* RunnerOptions::usage() {
    // The defaults named in this text repeat the initialisers in RunnerOptions.h; change both
    // together.
    return "usage: vexorine-headless [--size WxH] [--assets DIR|ARCHIVE.zip] [--renderer sdl|gles2] [--seed N] [--out DIR]\n"
           "                         [--log debug] SCRIPT|-\n"
           "       vexorine-headless [--size WxH] [--assets DIR] [--renderer sdl|gles2] [--seed N] [--out DIR]\n"
           "                         --monkey EVENTS\n"
           "       vexorine-headless --help\n"
           "  SCRIPT  a runner script (- reads stdin); --size in points (default 768x1024),\n"
           "  --assets the asset pack, a folder or a zip holding it under assets/ (default the one built\n"
           "  beside the binary), --renderer gles2 draws\n"
           "  with the GLES 2 backend on an EGL context of the runner's own, as a GL view does (default\n"
           "  sdl); there the script command contextloss (or contextloss nosave: without the pause\n"
           "  first) plays a lost context: pause, context, surface and display destroyed, new ones made,\n"
           "  the surface announced again, resume, with no time passing; --seed the random seed\n"
           "  (default 1), --out the folder for relative shots, dumps and pictures (default .);\n"
           "  --monkey plays EVENTS random touches, keys and host reports seeded by --seed, then checks\n"
           "  the game still answers (exit 1 with the seed and the event number when not)";
}

RunnerOptions::Parsed RunnerOptions::parse(const std::vector<std::string>& args) {
    Parsed p;
    RunnerOptions& o = p.options;
    bool haveScript = false;
    auto fail = [&p](std::string why) {
        p.error = std::move(why);
        return p;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The length test makes "-" a script (stdin) instead of an option; a bare "--" or a
        // single-dash word such as "-x" also counts as a script name.
        const bool isOption = a.size() > 2 && a.rfind("--", 0) == 0;
        if (a == "--help") {
            o.help = true;
            // Returns at once with no error, so help needs no script and the words after it are
            // not looked at; a bad word before it has already failed.
            return p;
        }
        if (!isOption) {
            if (haveScript) return fail("more than one script: '" + o.script + "' and '" + a + "'");
            o.script = a;
            haveScript = true;
            continue;
        }
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // Takes the next word whatever it looks like: in "--out --help" the folder is "--help". An
        // option given twice keeps its last value.
        const std::string& v = args[++i];
        if (a == "--size") {
            if (!parseSize(v, o.width, o.height)) return fail("bad size '" + v + "' (expected WxH)");
        } else if (a == "--assets") {
            o.assets = v;
        } else if (a == "--renderer") {
            if (!parseBackend(v, o.renderer)) return fail("unknown renderer '" + v + "' (sdl or gles2)");
        } else if (a == "--seed") {
            if (!readLong(v, o.seed)) return fail("bad seed '" + v + "'");
        } else if (a == "--out") {
            if (v.empty()) return fail("--out needs a folder");
            o.out = v;
        } else if (a == "--monkey") {
            long events = 0;
            // Zero is allowed and still means a monkey run, since only the default -1 stands for a
            // script. The upper limit also keeps the cast to int exact.
            if (!readLong(v, events) || events < 0 || events > 100000000)
                return fail("bad event count '" + v + "' for --monkey");
            o.monkey = static_cast<int>(events);
        } else if (a == "--log") {
            if (v != "debug") return fail("unknown log level '" + v + "' (only 'debug')");
            o.debugLog = true;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (o.monkey >= 0 && haveScript) return fail("--monkey plays no script ('" + o.script + "' given)");
    if (o.monkey < 0 && !haveScript) p.error = "no script given (a file, or - for stdin)";
    return p;
}
