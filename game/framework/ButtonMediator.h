#pragma once
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "game/framework/DropMediator.h"

// The base of every room: turns touches on the room's tool tray into the room's vocabulary.
// A tool held for 0.2 s or pulled upwards becomes a drag (the drag icon and hooks of
// DropMediator); a short tap makes it hop and is reported with onVirtualEnd; a tap on a tool box
// makes the nearest tool hop as a hint; a sideways swipe that starts on a tool turns the pages
// of the tray ("page", its children the pages 768 points apart, their children the tools).
class ButtonMediator : public DropMediator {
public:
    // Design width of one tray page.
    static constexpr float kPageWidth = 768;

    static engine::RefPtr<ButtonMediator> create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- the protocol of item lists and the tray; rooms override what they need ---
    // A drag out of a list starts, moves and ends (lists that allow dragging out).
    virtual void onBeginTouch(engine::Sprite* icon, engine::Touch* touch, int index);
    virtual void onMoveTouch(engine::Touch* touch, engine::Sprite* icon, int index);
    virtual void onEndTouch(engine::Touch* touch, engine::Sprite* icon, int index);
    // A list item is pressed; the item returns the answer.
    virtual bool onTouchListBegan(engine::Sprite* icon, engine::Touch* touch, int index);
    // A list item was clicked.
    virtual void onListClick(engine::Sprite* icon, int index);
    // May a touched tool be dragged at all / on this move?
    virtual bool onVirtualAutoDrop();
    virtual bool onVirtualDrop();
    // A tap on the tool named `name` ended with no drag under way.
    virtual void onVirtualEnd(engine::Touch* touch, const std::string& name);
    // The tray turned to another page.
    virtual void onVirtualPage();
    virtual bool getIsDropHeight() const { return isDropHeight; }
    virtual void setIsDropHeight(bool value) { isDropHeight = value; }
    virtual int getPageMaxNum() const { return pageMaxNum; }
    virtual void setPageMaxNum(int value) { pageMaxNum = value; }

    // --- hooks the makeup room fills in; the tray calls them where that room needs them ---
    // Every touch begin in the makeup room that the menu did not take (its side panel).
    virtual bool decodeJiaziMove(engine::Touch* touch);
    // A pattern brush touched / released.
    virtual void huawenShow(engine::Node* tool);
    virtual void huawenHide();
    // The sponge touched.
    virtual void xiangpica();
    // True while this room unlocks badged tools when they are tapped (the makeup room).
    virtual bool isTrayRewardRoom() const { return false; }

    // --- hooks of the menu (MenuLayer) into the room on stage ---
    // The menu folds out / in (the dress-up room moves its buttons away and back).
    virtual void onMenuFoldOut() {}
    virtual void onMenuFoldIn() {}
    // The back button is leaving this room: store what the room made (egg, face pictures).
    virtual void onMenuBackSave() {}
    // The room's picture is taken next, or the room goes: an item still on its way lands now.
    virtual void landPending() {}

    // --- touch handling ---
    // Touch end of the tray (the room selection uses it with its own begin).
    void touchEnd(engine::Touch* touch);
    // A cancelled touch ends as touchEnd does but is never a tap: no hop, no report, no unlock.
    void touchCancel(engine::Touch* touch);
    // Arms the 0.2 s hold timer.
    void decodeTouch();
    void decodeTouchTimer(float dt);
    // Starts a drag of `node` at once.
    void setTouchNode(engine::Touch* touch, engine::Node* node);
    // Shows or hides a tool's shadow ("_" + name, beside the tool); returns it or null.
    engine::Node* decodeYingZi(engine::Node* node, bool visible);
    void onEndYingzi(engine::Node* node);
    // The tool that hops as a hint when a box is tapped: the nearest other tool of the tray.
    engine::Node* decodeClickToJump();
    void onClickToJump(engine::Node* node);
    void onClickToJumpCallBack();

    // --- pages ---
    void onInitPage();
    void decodePage(bool toRight);
    void decodePageFlag();
    int getCurrentPage() const;

protected:
    // The touch of the latest touch begin; its location follows the finger like the engine's
    // touch object does while the finger is down.
    engine::Touch currentTouch;
    bool isTouchMoved = false;
    bool isPageChanged = false;
    engine::Layer* pageDotLayer = nullptr;
    int currentPage = 0;
    engine::Vec2 beganPoint;
    engine::Vec2 lastPoint;
    engine::Vec2 currentPoint;
    bool isDropHeight = true;
    int pageMaxNum = 1;

    // The tray node "page" of the room's layout, or null.
    engine::Node* findTray() const;

private:
    void endTouch(engine::Touch* touch, bool mayBeTap);
};
