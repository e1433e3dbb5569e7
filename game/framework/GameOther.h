#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Armature;
class ArmatureBone;
struct RegionAttachment;
class SkeletonAnimation;
}  // namespace engine

// Static helpers used everywhere: window scales against the 768 x 1024 design window, rectangle
// hit tests, node search and cloning, tints, small string operations, the reward-lock badge, the
// show-room stars and the guide animations. Points handed to hit tests are in window points.
class GameOther {
public:
    // --- window scales ---
    static float getWindowBigScale();
    static float getWindowSmallScale();
    static float getWindwoWidthScale();
    static float getWindwoHeightScale();

    // --- hit tests (rectangles only, edges included) ---
    static bool getIsClickNode(engine::Node* node, const engine::Vec2& point);
    static engine::Node* getIsChildClickNode(engine::Node* parent, const engine::Vec2& point);
    static bool getIsClickRectNode(engine::Node* node, const engine::Vec2& point, int margin,
                                   bool ignoreVisibility);
    static bool getIsClickRectNodeSizeScale(engine::Node* node, const engine::Vec2& point, int margin,
                                            bool ignoreVisibility);
    static bool getIsClickRectNodeScale(engine::Node* node, const engine::Vec2& point, int margin,
                                        bool ignoreVisibility);
    static bool getIsBoneClickRectNode(engine::ArmatureBone* bone, engine::Armature* armature,
                                       const engine::Vec2& point, int margin);
    static bool getIsSkeletonkNode(engine::SkeletonAnimation* skeleton, const engine::Vec2& point);
    static bool getIsSkeletonAttachmentNode(engine::SkeletonAnimation* skeleton, const engine::Vec2& center,
                                            const engine::RegionAttachment* attachment,
                                            const engine::Vec2& point);

    // --- nodes ---
    static engine::Vec2 getNodeToParentScale(engine::Node* node);
    // True when the node shows mirrored on screen (its ancestors turn its picture over).
    static bool isMirrored(engine::Node* node);
    static engine::Node* seekNodeByTag(engine::Node* root, int tag);
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
    static engine::RefPtr<engine::Sprite> cloneSprite(engine::Sprite* sprite);
    static engine::RefPtr<engine::Sprite> cloneSpriteFrame(engine::Sprite* sprite);
    static engine::RefPtr<engine::Image> createImageFromSprite(engine::Sprite* sprite);
    static void setGray(engine::Node* node);
    static void setWhite(engine::Node* node);
    static bool isGray(engine::Node* node);
    static void changeGRAYNodeToWhite(engine::Node* node);

    // --- strings ---
    static std::string getPlatformPlist(const std::string& name);
    static int getStrNumber(const std::string& name, const std::string& prefix);
    // A numbered picture or node name: `pattern` with its "%d" filled with n.
    static std::string numbered(const std::string& pattern, int n);
    static void addBabyExp(int value);

    // --- reward lock ---
    static bool isRewardLock(engine::Node* node);
    static void setRewardLockSprite(engine::Node* node);

    // --- show-room stars ---
    static void starEffect(engine::Node* parent, float k);
    static void clearEffect();

    // --- slides ---
    // Moves `node` to `to` in `duration`. Moves add up, so a slide started by this replaces the
    // node's earlier one: the node comes to rest on the latest target.
    static void slideTo(engine::Node* node, float duration, const engine::Vec2& to);

    // --- guides ---
    static void handFunc(engine::Node* parent, engine::Node* from, engine::Node* to, bool toIsBone);
    static void removeHandFunc(engine::Node* parent);
    static void shakeHand(engine::Node* node);
    static void arrowFunc(engine::Node* parent, const engine::Vec2& point, bool up);
    static void arrowRemoveFunc();
    static void clickHandFunc(engine::Node* parent, engine::Node* target, float kx, float ky, bool unused);
    static void removeClickHandFunc(engine::Node* parent);
    static void lightCircleFunc(engine::Node* node);
    static void lightCircleRemoveFunc(engine::Node* node);
    // With `space`, `point` is taken in that node's space and turned into world coordinates.
    static void arrowGuide(engine::Node* parent, engine::Vec2& point, engine::Node* scaleFrom,
                           engine::Node* space);
    static void arrowGuide1(engine::Node* parent, const engine::Vec2& point);
    static void removeArrowGuide(engine::Node* parent);
    static void zhayan(engine::Node* node);
    static void setIconAnimation(engine::Node* node, bool forever, float s);
    static void setIconAnimation2(engine::Node* node, bool forever, float s);
    static void setIconAnimation3(engine::Node* node, bool forever, float s);

    // Child tags of the guides.
    static constexpr int kTagHand = 1001;
    static constexpr int kTagClickHand1 = 1003;
    static constexpr int kTagClickHand2 = 1004;
    static constexpr int kTagArrowGuide = 9988;
    // Action tag of `slideTo`.
    static constexpr int kTagSlide = 0x51D;

    static bool isMenuTouch;
    static engine::Color3B grayEx;
    static std::unordered_map<engine::Sprite*, engine::SpriteFrame*> listSpriteFrameMap;
    static int _babyExpAddValue;
    static std::vector<engine::RefPtr<engine::Sprite>> starVector;
    // Held so a guide arrow torn down with its room never leaves a dangling pointer.
    static engine::RefPtr<engine::Sprite> arrowSprite;
    static bool isLightCircleShow;
};
