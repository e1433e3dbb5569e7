/*
 * Looks the program up on the PATH and starts it in a grandchild process, so the caller waits only
 * for the short-lived process in between.
 */
#include "hosts/desktop/MailComposer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

std::string MailComposer::findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry, which a shell would read as the current folder, is skipped.
        if (dir.empty()) continue;
        const std::string full = dir + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

bool MailComposer::open(const std::string& attachment) {
    const std::string program = findOnPath("xdg-email");
    if (program.empty()) return false;
    // Forked twice so the composer is nobody's child to wait for and leaves no zombie behind.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            execl(program.c_str(), "xdg-email", "--subject", "My Vexorine picture", "--attach", attachment.c_str(),
                  static_cast<char*>(nullptr));
        }
        // The middle process ends here, as does the grandchild if execl fails; _exit runs none of
        // the exit handlers copied from the host.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}
