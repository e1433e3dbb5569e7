#pragma once
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class ButtonMediator;

// The in-room menu: a button in the top-left corner that folds out home, sound, refresh and
// photo, and in most rooms a pulsing back button top right that finishes the room. It has no
// listener of its own: the rooms hand it their touches first through menuButton.
class MenuLayer : public engine::Layer {
public:
    // One menu at a time; its buttons are reached from everywhere through these.
    static engine::Sprite* XMenuSprite;
    static engine::Sprite* _XMenuSprite;
    static engine::Sprite* homeMenuSprite;
    static engine::Sprite* soundMenuSprite;
    static engine::Sprite* refreshMenuSprite;
    static engine::Sprite* photoMenuSprite;
    static engine::Sprite* starMenuSprite;
    static engine::Sprite* backMenuSprite;

    static engine::RefPtr<MenuLayer> create();
    MenuLayer();
    ~MenuLayer() override;
    bool init() override;

    // Not registered: the rooms pass their touches to menuButton.
    bool onTouchBegan(engine::Touch* touch) { (void)touch; return false; }

    // With no touch: builds the buttons (withBack: the back button too). With a touch: true when
    // the menu used it, or swallowed it because a room change is under way. closeRequest folds
    // an open menu in.
    bool menuButton(engine::Touch* touch, bool closeRequest, bool menuFlag, bool withBack);
    void closeMenu();
    void backMenuFunc(engine::Sprite* button);
    // Shows or hides the back button and the closed menu's button together.
    void setButtonShow(bool show);

    bool isOpen() const { return homeMenuSprite != nullptr; }

    // --- what lives outside the menu's reach ---
    // The screenshot overlay the photo button opens (the show module's PrintScreen::create).
    using OverlayFactory = std::function<engine::RefPtr<engine::Node>()>;
    static void setPrintScreenFactory(OverlayFactory factory);
    // The dress-up room's two return flags (DressUpMediator::isFromDressUp, ::isFromEgg): that
    // room registers them; home clears the first, the egg room's back button reads it.
    static void registerDressUpFlags(bool* isFromDressUp, bool* isFromEgg);

protected:
    engine::Size winSize;

private:
    void buildButtons(bool withBack);
    void foldOut();
    void foldIn(bool withSound);
    void removeOpenButtons();
    void onHome();
    void onSound();
    void onRefresh();
    void onPhoto();
    void onBackFromOpenMenu();
    // The room mediator on stage, for the room's menu hooks.
    static ButtonMediator* currentRoom();
    float smallScale() const;
    float step() const;

    // The open buttons are folding back; the menu counts as open until they are gone.
    bool isFoldingIn = false;
};
