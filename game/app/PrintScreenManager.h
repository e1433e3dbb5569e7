#pragma once
#include "engine/base/RefPtr.h"

namespace engine {
class RenderTarget;
}

// Pending host operation for the captured picture.
enum printScreenMode : int {
    PRINT_SAVE = 1,
    PRINT_SHARE = 2,
    PRINT_EMAIL = 3,
};

// Captures the room host into one window-sized picture and hands it to the host to save, share or
// mail: the file is written once per capture, the host is asked 0.2 s later every time.
class PrintScreenManager {
public:
    static PrintScreenManager* getInstance();

    // Draws the room host (without its menu) over the previous capture and returns the target.
    engine::RenderTarget* printScreen();
    void savePrintScreen();
    void sharePrintScreen();
    void sendEmailPrintScreen();
    void beginSavePrintScreen();
    void savePrintScreening();

    engine::RenderTarget* getScreen() const { return screen.get(); }
    bool isSaved() const { return saved; }
    int getMode() const { return mode; }

private:
    PrintScreenManager() = default;

    engine::RefPtr<engine::RenderTarget> screen;
    bool saved = false;
    int mode = PRINT_SAVE;
};
