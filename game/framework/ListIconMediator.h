#pragma once
#include <functional>
#include <string>

#include "game/framework/GameMediator.h"

// One item of an item list: a copy of the item's picture (tag 111) with optional decorations,
// an overlay drawn over it (tag 121, or 1221 for the "getfree.png" badge), a background and a
// caption. ListMediator centres it in its cell.
class ListIconMediator : public GameMediator {
public:
    static constexpr int kTagPicture = 111;
    static constexpr int kTagOverlay = 121;
    static constexpr int kTagFreeBadge = 1221;
    static constexpr int kTagCheckMark = 222;

    static engine::RefPtr<ListIconMediator> create();

    // Touch reports of the list (a drag out of it, a press, a click); nothing here.
    virtual void onBeginTouch(engine::Touch* touch);
    virtual void onMoveTouch(engine::Touch* touch);
    virtual void onEndTouch(engine::Touch* touch);
    virtual bool onPress(engine::Touch* touch);
    virtual void onClick(bool recover);
    virtual std::string getFileName() const { return fileName; }
    virtual void setFileName(const std::string& name) { fileName = name; }

    // Builds the item from the source sprite; empty names mean no such decoration.
    void addFileName(engine::Sprite* sprite, const std::string& overlayName, const std::string& backgroundName,
                     const std::string& captionName);
    // A plain item of one or two centred pictures.
    void addFadeFileNmae(const std::string& file, const std::string& overlayFile);

    void onClickVisi();
    void onClickAlpha();
    void onNoClick();
    void addClickIcon();
    void noClickIcon();

    // The item picture, or null.
    engine::Sprite* getItemPicture() const;

    // The dress-up room keeps the picture of its egg list's plus item ("jiahao_dressup.png");
    // it registers where that picture goes.
    static void setJiahaoHook(std::function<void(engine::Sprite*)> hook);

protected:
    std::string fileName;
};
