#pragma once
#include <string>

class HeadlessHost;

// Plays runner script lines on the host, coordinates in design points (as `points design` reads
// them), so the same taps land at every window size. A bad line or a failing command is reported
// on stderr, prefixed with `who`; false then.
bool playBenchScript(HeadlessHost& host, const std::string& text, const char* who);
