/*
 * Sets SIGXFSZ to be ignored for the whole process.
 */
#include "hosts/headless/FileSizeSignal.h"

#include <csignal>

void FileSizeSignal::ignore() {
    struct sigaction act {};
    act.sa_handler = SIG_IGN;
    sigemptyset(&act.sa_mask);
    sigaction(SIGXFSZ, &act, nullptr);
}
