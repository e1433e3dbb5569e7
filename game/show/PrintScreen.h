#pragma once
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/GameMediator.h"

// The screenshot overlay of the menu's photo button: a capture of the room framed on a full-screen
// background, with close, save-to-pictures and e-mail buttons. Capturing, writing the file and
// asking the host are PrintScreenManager's; it takes every touch, so nothing below it answers.
class PrintScreen : public GameMediator {
public:
    static engine::RefPtr<PrintScreen> create();
    ~PrintScreen() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Builds the layout around a fresh capture (once).
    void onRun();

    engine::Sprite* closeButton = nullptr;
    engine::Sprite* photosButton = nullptr;
    engine::Sprite* emailButton = nullptr;
};
