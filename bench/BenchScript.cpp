/*
 * Parses a bench script and runs it on the given host, folding parse errors and failed commands
 * into one false result.
 */
#include "bench/BenchScript.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/ScriptParser.h"
#include "hosts/headless/ScriptRunner.h"

bool playBenchScript(HeadlessHost& host, const std::string& text, const char* who) {
    const ScriptParser::Result parsed = ScriptParser::parse("points design\n" + text);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: script line %d: %s\n", who, parsed.errorLine, parsed.error.c_str());
        return false;
    }
    // Whatever the runner writes here is dropped on return, so it stays out of the bench's output.
    std::ostringstream echo;
    ScriptRunner runner(host, host.outDir(), echo);
    return runner.run(parsed.commands, std::cerr) == 0;
}
