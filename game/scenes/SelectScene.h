#pragma once
#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "game/framework/ButtonMediator.h"

namespace engine {
class SkeletonAnimation;
}

// The room selection: a street of five animated buildings, one per activity, and a photo book
// of the finished pictures. A tapped building plays its selection animation and one second
// later the room host changes to that room.
class SelectScene : public ButtonMediator {
public:
    // Tag of the picture shown in the open book.
    static constexpr int kTagPicture = 1001;

    static engine::RefPtr<SelectScene> create();
    ~SelectScene() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

    // Builds the street and the book.
    void onRun();
    void initAnimation();
    // `type` is the building number (1 to 5), 0 for the street and its foreground.
    engine::SkeletonAnimation* createSkeleton(const std::string& name, const engine::Vec2& position, int type,
                                              bool isBackground, engine::Node* parent);
    // The book's frames: 1 opening, 2 closing.
    engine::RefPtr<engine::Animate> createAnimation(int kind);
    void bookAnimation();
    void bookCloseAnimation();
    void newPictureComeIn();
    void oldPictureShow();
    void pageButtonVisiable();
    bool pageTouch(engine::Touch* touch);
    // Hands over to the chosen room on the next frame.
    void carMoveLogic();

    int getPage() const { return page; }
    bool getIsTouchEnabled() const { return isTouchEnabled; }
    engine::Sprite* getAlbumButton() const { return albumButton; }
    engine::Node* getBookNode() const { return bookNode; }
    engine::Node* getBlackLayer() const { return blackLayer; }
    engine::Sprite* getBookSprite() const { return bookSprite; }
    const std::vector<engine::SkeletonAnimation*>& getBuildingVector() const { return buildingVector; }

protected:
    engine::Vec2 albumButtonPos;
    int page = 0;
    engine::Sprite* albumButton = nullptr;
    engine::Sprite* bookSprite = nullptr;
    engine::Node* blackLayer = nullptr;
    engine::Node* bookNode = nullptr;
    engine::Node* rootNode = nullptr;
    engine::Node* frontNode = nullptr;
    engine::SkeletonAnimation* bgSkeleton = nullptr;
    engine::SkeletonAnimation* guanka1Skeleton = nullptr;
    engine::SkeletonAnimation* guanka2Skeleton = nullptr;
    engine::SkeletonAnimation* guanka3Skeleton = nullptr;
    engine::SkeletonAnimation* guanka4Skeleton = nullptr;
    engine::SkeletonAnimation* guanka5Skeleton = nullptr;
    std::vector<std::string> idleList1, idleList2, idleList3, idleList4;
    int idleIndex1 = 0, idleIndex2 = 0, idleIndex3 = 0, idleIndex4 = 0;
    std::vector<engine::SkeletonAnimation*> buildingVector;
    bool isNewPicShown = false;
    bool isTouchEnabled = true;

private:
    // The idle cycle of building 1 to 4: its list and its next entry.
    std::vector<std::string>* idleList(int building);
    int* idleIndex(int building);
    void playNextIdle(engine::SkeletonAnimation* skeleton, int building);
    engine::RefPtr<engine::Sprite> makePictureSprite(int index) const;
    void showKindLabel(bool hideOthers);
    engine::Node* bookChild(const std::string& name) const;
};
