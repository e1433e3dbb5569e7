#pragma once
#include <functional>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/framework/GameMediator.h"

namespace engine {
class RenderTarget;
}

// The photo album shown when a finished room is left: a capture of the room in a picture frame
// over a darkened screen, stored as the room's picture (one per kind, newest first). A room
// without a picture yet stores it at once and flies it away; otherwise the player keeps it,
// mails it, throws it away or goes back to the room.
class PrintScreenAlbum : public GameMediator {
public:
    static engine::RefPtr<PrintScreenAlbum> create();
    ~PrintScreenAlbum() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Builds the album around a fresh capture (once); a new picture is stored at once.
    void onRun();
    // Draws the album's view into the target, stores it as the room's picture and flies it away.
    void pic(engine::RenderTarget* target);

    // The room that is left fills this in while it is live: the player went back to it from the
    // album (its back button), so it shows itself as before the album was opened.
    static void setBackToRoomHook(std::function<void()> hook);

    // Set by the room host before the album enters the stage: the room's kind has no picture yet.
    bool isNewPicture = false;
    engine::Node* albumLayout = nullptr;
    engine::Node* captureNode = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Node* photosButton = nullptr;
    engine::Node* emailButton = nullptr;
    engine::Node* backButton = nullptr;

private:
    void setButtonsVisible(bool visible);
    engine::RefPtr<engine::RenderTarget> createWindowTarget() const;
    void backToRoom();
    engine::Node* colorLayer = nullptr;
    bool isLeaving = false;
};
