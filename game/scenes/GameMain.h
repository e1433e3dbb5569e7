#pragma once
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// The character layer: the room's main layout (character and furniture) and its extra UI layouts.
class GameMain : public engine::Layer {
public:
    static engine::RefPtr<GameMain> create();
    ~GameMain() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);

    // Eyes open / closed: hides / shows "biyan_mask" of the main layout.
    void Renwuzhengyan();
    void RenwuBiyan();

    int houseIndex = 0;
    engine::Node* mainNode = nullptr;
    engine::Node* uiNode = nullptr;
    engine::Node* uiNode2 = nullptr;
    engine::Node* uiNode3 = nullptr;
    engine::Node* uiNode4 = nullptr;
    engine::Node* danzhiNode = nullptr;
    engine::Node* bottomNode = nullptr;

    // The character layer built last (null when none is alive).
    static GameMain* gameMainInstance;

private:
    engine::Node* addLayout(const char* file, const char* placement, int scaleMode);
};
