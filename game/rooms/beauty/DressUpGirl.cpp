/*
 * Puts the saved game state on the girl: captured face and eyes, outfit pictures, an egg and the
 * painted nails. Children are looked up by name through part, which passes a null girl on as null,
 * so a missing node skips its step. The captures come from GameData and GameScene and are moved
 * from one parent to another, not copied, so one capture hangs in one place at a time. No state is
 * kept here between calls; what is shown follows from the stored indexes and captures.
 */
#include "game/rooms/beauty/DressUpGirl.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/framework/GameOther.h"
#include "game/rooms/beauty/GirlBlink.h"
#include "game/scenes/GameReaderManager.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {
// The blink's closed eyes.
const char* const kClosedEyes = "biyan3_dressup.png";

std::string format(const std::string& pattern, int n) {
    return GameOther::numbered(pattern, n);
}

// Only the upper bound is checked, so i must not be negative. A null group or a short one gives
// null.
Node* childAt(Node* group, int i) {
    return group && i < static_cast<int>(group->getChildrenCount()) ? group->getChildren()[i].get() : nullptr;
}
}  // namespace

Node* DressUpGirl::find(Node* playerNode) {
    return playerNode ? GameReaderManager::getNodeFromParent(playerNode, "girl_kongbai_dressup") : nullptr;
}

Node* DressUpGirl::part(Node* girl, const std::string& name) {
    return girl ? GameReaderManager::getNodeFromParent(girl, name) : nullptr;
}

RefPtr<Animate> DressUpGirl::createAnimation(int kind) {
    return GirlBlink::createAnimation(kind, kClosedEyes);
}

void DressUpGirl::startBlink(Node* girl) {
    // The same test decides in addFace whether the plain eyes are hidden, so the blink runs on the
    // eyes that are shown.
    const bool madeUp = GameData::getInstance()->getEyeRender() != nullptr;
    Node* holder = part(girl, "eye_dressup_makeup");
    if (!madeUp && holder) holder->setVisible(false);
    Node* eyes = madeUp ? holder : part(girl, "eye_dressup");
    GirlBlink::start(part(girl, "eyebiyan"), eyes, kClosedEyes);
}

void DressUpGirl::moveInto(Node* holder, Node* node) {
    if (!holder || !node) return;
    // Leaving the old parent may drop the last reference to the node; this one keeps it alive
    // until the new holder has it.
    RefPtr<Node> keep(node);
    node->removeFromParent(false);
    holder->addChild(node);
}

void DressUpGirl::layPicture(Node* holder, RenderTarget* picture) {
    // Checked before the holder is emptied, so a capture without a sprite leaves the old content
    // in place.
    if (!holder || !picture || !picture->getSprite()) return;
    holder->removeAllChildren();
    moveInto(holder, picture);
    const Size h = holder->getContentSize();
    const Size p = picture->getSprite()->getContentSize();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(h.width * 0.5f, h.height * 0.5f);
    // Each axis is scaled on its own, so the proportions may change: a 400 x 400 capture in a 200
    // x 300 holder gets 0.5 across and 0.75 up. A zero size would divide by zero and keeps the old
    // scale instead.
    if (p.width > 0 && p.height > 0) picture->setScale(h.width / p.width, h.height / p.height);
}

void DressUpGirl::addFace(Node* girl) {
    GameData* data = GameData::getInstance();
    if (RenderTarget* face = data->getMakeUpRender()) layPicture(part(girl, "face_kongbai_dressup"), face);
    if (RenderTarget* eyes = data->getEyeRender()) {
        if (Node* plain = part(girl, "eye_dressup")) plain->setVisible(false);
        layPicture(part(girl, "eye_dressup_makeup"), eyes);
    }
}

Sprite* DressUpGirl::wear(Node* girl, const std::string& name, const std::string& pattern, int number) {
    auto* sprite = dynamic_cast<Sprite*>(part(girl, name));
    if (sprite) sprite->setTexture(format(pattern, number));
    return sprite;
}

void DressUpGirl::addJewel(Node* girl, bool tint) {
    GameData* data = GameData::getInstance();
    const auto put = [girl, tint](const char* name, const char* pattern, int number) {
        Sprite* worn = wear(girl, name, pattern, number);
        if (tint) GameOther::changeGRAYNodeToWhite(worn);
    };
    // No choice is -1 for hair but 0 for the dress, shoes and hat. Chosen hair replaces both
    // layers of the starting hair, which are hidden first so that they don't show beside it.
    if (data->getHairIndex() != -1) {
        if (Node* back = part(girl, "_chushihair_dress")) back->setVisible(false);
        if (Node* front = part(girl, "chushihair_dress")) front->setVisible(false);
        put("hair_dressup", "hair%d_dressup.png", data->getHairIndex());
        put("_hair_dress", "_hair%d_dress.png", data->getHairIndex());
    }
    if (data->getDressIndex() != 0) put("dress_dressup", "dress%d_dressup.png", data->getDressIndex());
    if (data->getShoseIndex() != 0) put("shoes_dressup", "shoes%d_dressup.png", data->getShoseIndex());
    if (data->getHatIndex() != 0) put("hat_dressup", "hat%d_dressup.png", data->getHatIndex());
}

RenderTarget* DressUpGirl::holdEgg(Node* girl) {
    const int egg = GameData::getInstance()->getCaidanIndex();
    const std::vector<RenderTarget*>& eggs = GameScene::eggVector;
    // An index the egg list no longer has shows no egg.
    if (egg < 0 || egg >= static_cast<int>(eggs.size()) || !eggs[egg]) return nullptr;
    Node* holder = part(girl, "caidanweizhi");
    if (!holder) return nullptr;
    // Whatever the hand held is taken out first, so she holds one egg at a time.
    holder->removeAllChildren();
    moveInto(holder, eggs[egg]);
    return eggs[egg];
}

Vec2 DressUpGirl::nailSlotPosition(const Size& slot) {
    const Size win = Director::getInstance()->getWinSize();
    // The slot's centre, shifted by how far the window's centre lies from (384, 573.5). A 40 x 50
    // slot in a 768 x 1024 window gives (20 + 384 - 384, 25 + 512 - 573.5) = (20, -36.5).
    return {slot.width * 0.5f + win.width * 0.5f - 384, slot.height * 0.5f + win.height * 0.5f - 573.5f};
}

void DressUpGirl::addNails(Node* girl) {
    GameData* data = GameData::getInstance();
    struct Hand {
        // A reference to the vector in GameData, valid here because the table lives no longer than
        // this call.
        const std::vector<RenderTarget*>& nails;
        int fingers;
        const char* bare;
        const char* highlight;
        const char* holders;
    };
    const Hand hands[] = {
        {data->leftZhijiaRenderVector, kLeftFingersOnGirl, "zuoshouzhijia_chushi", "zuoshouzhijia_chushi_gaoguang",
         "zuoshouzhijia"},
        {data->rightZhijiaRenderVector, kFingers, "youshouzhijia_chushi", "youshouzhijia_chushi_gaoguang",
         "youshouzhijia"},
    };
    for (const Hand& hand : hands) {
        Node* bare = part(girl, hand.bare);
        Node* highlight = part(girl, hand.highlight);
        Node* holders = part(girl, hand.holders);
        // The shorter of the two counts: five saved left nails show four, and two saved right
        // nails show two, with the other bare nails left visible.
        const int fingers = std::min(hand.fingers, static_cast<int>(hand.nails.size()));
        for (int i = 0; i < fingers; ++i) {
            RenderTarget* nail = hand.nails[i];
            if (!nail) continue;
            // Child i of the bare, highlight and holder groups belongs to entry i of the nail
            // vector, so the layout's child order must match the saved order. A null entry was
            // skipped above and keeps its bare nail.
            if (Node* n = childAt(bare, i)) n->setVisible(false);
            if (Node* n = childAt(highlight, i)) n->setVisible(false);
            Node* holder = childAt(holders, i);
            if (!holder) continue;
            moveInto(holder, nail);
            nail->setPosition(nailSlotPosition(holder->getContentSize()));
        }
    }
}
