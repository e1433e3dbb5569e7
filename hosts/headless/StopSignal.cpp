/*
 * The handler just stores the signal's number, and ScriptRunner polls it between ticks.
 */
#include "hosts/headless/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace {

// volatile std::sig_atomic_t is a type a signal handler may write; a second signal overwrites the
// first.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void StopSignal::install() {
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onStopSignal;
        sigemptyset(&act.sa_mask);
        sigaction(signal, &act, nullptr);
    }
}

int StopSignal::received() { return stopSignal; }
