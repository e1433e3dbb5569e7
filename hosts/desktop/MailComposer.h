#pragma once
#include <string>

// Opens the desktop's mail composer (xdg-email) with a file attached, without waiting for it.
class MailComposer {
public:
    // False when xdg-email is not on the PATH or could not be started.
    static bool open(const std::string& attachment);
    // The full path of a program on the PATH, or "".
    static std::string findOnPath(const std::string& program);
};
