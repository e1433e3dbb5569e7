/*
 * Carries one headless run from arguments to exit status. The script is read and parsed in full
 * before the host starts, so a syntax error ends the run without launching the game. The host then
 * serves either the script's commands or the monkey through the same ScriptRunner. Bad options, an
 * unreadable script or a failed start give 2, a script error gives 1, and otherwise the run or the
 * stop signal sets the status.
 */
#include "hosts/headless/HeadlessProgram.h"

#include <fstream>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/Monkey.h"
#include "hosts/headless/RunnerOptions.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"
#include "hosts/headless/StopSignal.h"

int HeadlessProgram::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                         std::ostream& err) {
    const RunnerOptions::Parsed parsed = RunnerOptions::parse(args);
    if (!parsed.ok()) {
        err << "vexorine-headless: " << parsed.error << '\n' << RunnerOptions::usage() << '\n';
        return 2;
    }
    const RunnerOptions& options = parsed.options;
    if (options.help) {
        out << RunnerOptions::usage() << '\n';
        return 0;
    }

    // Zero still selects the monkey; only a negative value means a script.
    const bool monkey = options.monkey >= 0;
    ScriptParser::Result script;  // the monkey makes up its own events
    if (!monkey) {
        if (options.script == "-") {
            script = ScriptParser::parse(in);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                err << "vexorine-headless: cannot read script " << options.script << '\n';
                return 2;
            }
            script = ScriptParser::parse(file);
        }
        // A stop asked for while the script was read (it ends the read) is a stop, not its end.
        if (const int signal = StopSignal::received()) {
            err << "vexorine-headless: stopped by signal " << signal << " while reading the script\n";
            return StopSignal::exitStatus(signal);
        }
        if (!script.ok()) {
            err << options.script << ": line " << script.errorLine << ": " << script.error << '\n';
            return 1;
        }
    }

    // Declared before the runner, so it is destroyed after it.
    HeadlessHost host(options);
    if (std::string why = host.start(); !why.empty()) {
        err << "vexorine-headless: " << why << '\n';
        return 2;
    }
    ScriptRunner runner(host, host.outDir(), out);
    if (monkey) {
        // Scripts keep the host's default of a draw on every tick.
        host.setTicksPerDraw(Monkey::kTicksPerDraw);
        return Monkey(runner, host.warnings(), options.seed).run(options.monkey, err);
    }
    return runner.run(script.commands, err);
}
