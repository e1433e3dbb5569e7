// Runner scripts: parsed whole, as the runner does before playing a line.
#include "hosts/headless/ScriptParser.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptParser::parse(fuzz::text(data, size));
    return 0;
}
