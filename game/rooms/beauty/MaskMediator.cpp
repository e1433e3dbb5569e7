/*
 * Maps a drag of a tray tool onto the face: the drop target's node name picks a branch when the
 * drag begins, on its moves and when it ends. The begin opens a paint stroke, a loop sound or a
 * particle effect, the moves go through decodeGameEffect to the tool's handler, and the end closes
 * what was opened, so a tool's branches must agree. Progress lives in the scene nodes: visibility
 * for lemon slices and pads, opacity for hairs, pimples, marks and freckles. Mask strokes share
 * one layer and the DrawImageManager singleton.
 */
#include "game/rooms/beauty/MaskMediator.h"

#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"
#include "game/painting/DrawImageManager.h"
#include "game/rooms/beauty/MaskToolTip.h"
#include "game/scenes/GameEffectLayer.h"
#include "game/scenes/GameMain.h"
#include "game/scenes/GameReaderManager.h"

using namespace engine;

// Both statics are set in onRun and go back to null in onExit, so outside code has to check them
// before use.
Node* MaskMediator::_node = nullptr;
MaskMediator* MaskMediator::makeupMediatorInstance = nullptr;

namespace {

// The node name of the layer; the same word with ".png" is its blank picture, which clearMianMo
// puts back.
const char* const kMaskLayer = "mianmo_kongbai";
const char* const kMaskLayerFile = "mianmo_kongbai.png";
const char* const kMaskLoop = "mianmo.mp3";
const char* const kShowerLoop = "shower.mp3";
const char* const kPowderLoop = "fenpu.wav";
constexpr int kBrushRadius = 30;
// Where the gem jar's lid swings out to on its way, and where it rests closed.
const Vec2 kLidAside(646, 250);
const Vec2 kLidClosed(568, 198);
// These names serve twice: for the slice lying on the face and for the tool of the same name in
// the tray. The pads below work the same way.
const char* const kLemons[] = {"lemon1_mask", "lemon2_mask"};
// The two pads differ by a single underscore, and both spellings are real node names.
const char* const kPads[] = {"pouch4_mask", "pouch_4_mask"};
const char* const kEyeRegions[] = {"yanjing1_touming", "yanjing2_touming"};
constexpr int kAcneSpots = 6;

bool contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

void eyesClosed() {
    if (GameMain::gameMainInstance) GameMain::gameMainInstance->RenwuBiyan();
}

void eyesOpen() {
    if (GameMain::gameMainInstance) GameMain::gameMainInstance->Renwuzhengyan();
}

GameSoundManager* sound() {
    return GameSoundManager::getInstance();
}

// Opacity 255 marks a face feature as present; 254 as on its way out.
constexpr uint8_t kPresent = 255;
constexpr uint8_t kLeaving = 254;

// The opacity drops to 254 at once, before the fade takes its first step, so the next move of the
// same drag already sees the feature as gone and does not start a second fade.
void fadeAway(Node* node, float duration) {
    node->setOpacity(kLeaving);
    node->runAction(FadeOut::create(duration));
}

}  // namespace

RefPtr<MaskMediator> MaskMediator::create() {
    return makeRef<MaskMediator>();
}

MaskMediator::~MaskMediator() {
    // The check keeps a late destructor from clearing the pointer of a newer room that has already
    // entered.
    if (makeupMediatorInstance == this) makeupMediatorInstance = nullptr;
}

bool MaskMediator::init() {
    steamEmitter = nullptr;
    return ButtonMediator::init();
}

Sprite* MaskMediator::maskLayer() const {
    return GameReaderManager::getSpriteFromParent(getPlayerNode(), kMaskLayer);
}

Node* MaskMediator::faceNode(const std::string& name) const {
    return GameReaderManager::getNodeFromParent(getPlayerNode(), name);
}

// Yields null when the tray is not on stage, as _node is cleared on exit; regrowTrayTool accepts
// that null.
Node* MaskMediator::trayTool(const char* page, const std::string& name) const {
    Node* p = _node ? GameReaderManager::getNodeFromParent(_node, page) : nullptr;
    return p ? GameReaderManager::getNodeFromParent(p, name) : nullptr;
}

// --- stage ---

void MaskMediator::onEnter() {
    // onRun comes before the refresh: it resets steamEmitter to null, so the wipe that follows
    // deals with the paint alone.
    onRun();
    if (isRefresh) refresh();
    ButtonMediator::onEnter();
}

void MaskMediator::onExit() {
    refresh();
    if (makeupMediatorInstance == this) makeupMediatorInstance = nullptr;
    // The tray goes with the room; nothing may reach it later.
    _node = nullptr;
    ButtonMediator::onExit();
}

void MaskMediator::onRun() {
    // The panel is loaded once, however often the room enters the stage.
    if (!bottomPanel) {
        RefPtr<Node> bottom = GameReaderManager::getNodeReaderFile("mask_ui.csb", "bottom", 2);
        if (bottom) {
            addChild(bottom);
            bottomPanel = bottom;
            setReaderUINode(bottom);
        }
    }
    // Looked up again on each entry, since onExit cleared it while the panel itself stayed a child
    // of the room.
    _node = bottomPanel ? GameReaderManager::getNodeFromParent(bottomPanel, "page") : nullptr;
    makeupMediatorInstance = this;
    initParticleEffect();
}

void MaskMediator::initParticleEffect() {
    steamEmitter = nullptr;
}

// --- the mask layer ---

void MaskMediator::initMianmo(const std::string& spriteName, const std::string& initImage,
                              const std::string& drawImage, DRAWTYPE type, int radius, bool isAuto,
                              const std::string& loopSound, Touch* touch) {
    Sprite* sprite = GameReaderManager::getSpriteFromParent(getPlayerNode(), spriteName);
    // Without a sprite or a touch no stroke is opened, yet the loop sound below still starts; the
    // end handlers stop it by its file name.
    if (sprite && touch) {
        DrawImageManager* painter = DrawImageManager::getInstance();
        painter->addDrawImage(sprite, initImage, drawImage, "", type, radius, isAuto);
        // The painter works in the sprite's own coordinates, so the window point is converted here
        // and likewise in paintAt.
        painter->onBeganTouch(sprite->convertToNodeSpace(touch->getLocation()));
    }
    if (!loopSound.empty()) sound()->playLoopEffect(loopSound);
}

// Puts the face's mask back to blank from whatever state it is in: on a page turn, on leaving the
// room, before a gem stroke and after the gem fade. It leaves the layer's opacity alone, so
// callers that faded the layer restore it themselves.
void MaskMediator::clearMianMo() {
    if (steamEmitter) steamEmitter->stopSystem();
    if (Sprite* layer = maskLayer()) layer->setTexture(kMaskLayerFile);
    // No painting engine yet means nothing painted to wipe.
    if (DrawImageManager::_s_instance) DrawImageManager::_s_instance->clearDrawImage(kMaskLayerFile);
}

void MaskMediator::refresh() {
    clearMianMo();
}

void MaskMediator::onVirtualPage() {
    clearMianMo();
}

void MaskMediator::finishSteamingOff() {
    Sprite* layer = maskLayer();
    // A running action on the layer is the sign that the gem fade is still under way; with none
    // there is nothing to settle.
    if (!layer || layer->getNumberOfRunningActions() == 0) return;
    // What the fade was taking away goes now: a new stroke is never faded and wiped with it.
    layer->stopAllActions();
    // Stopping the actions also dropped the callback that would have wiped the layer and restored
    // its opacity, so both are done by hand here. Without the 255 the next mask would be painted
    // on a half-faded layer.
    clearMianMo();
    layer->setOpacity(255);
}

// Continues a stroke that initMianmo opened on the same layer; the point is in window coordinates.
void MaskMediator::paintAt(const Vec2& point) {
    Sprite* layer = maskLayer();
    if (!layer) return;
    DrawImageManager::getInstance()->onMovedTouch(layer->convertToNodeSpace(point), true);
}

void MaskMediator::addCopyEffect(const char* name, const Vec2& position) {
    // The dragged copy is the handle of the effect: the moves and the end pass the same icon to
    // move or remove it.
    GameEffectLayer::getInstance()->addParticleEffect(GameOther::getPlatformPlist(name), getDropIcon(),
                                                      position, this, false, 0);
}

void MaskMediator::swingLid(Node* lid, float delay, const Vec2& rest) {
    if (!lid) return;
    // A jar picked up again while its lid is still closing would otherwise have two sequences
    // pulling the lid at once.
    lid->stopAllActions();
    std::vector<RefPtr<Action>> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    // Targets are absolute, so the swing works from wherever the lid was stopped. It takes 0.4
    // seconds in all, or 0.6 with the 0.2 second delay used when the jar is let go.
    steps.push_back(Spawn::create({MoveTo::create(0.2f, kLidAside), RotateTo::create(0.2f, 30)}));
    steps.push_back(Spawn::create({MoveTo::create(0.2f, rest), RotateTo::create(0.2f, 0)}));
    lid->runAction(Sequence::create(steps));
}

// --- the drag ---

void MaskMediator::onVirtualDropBegin(Touch* touch) {
    Node* target = getDropTargetNode();
    if (!target || !touch) return;
    const std::string name = target->getName();
    Sprite* icon = getDropIcon();
    const Vec2 location = touch->getLocation();

    // Must run before initMianmo: the fade's callback would otherwise wipe the new stroke up to a
    // second after it began.
    if (name == "brush1_mask" || name == "brush2_mask" || name == "baoshi4_mask") finishSteamingOff();
    if (name == "brush1_mask" || name == "brush2_mask") {
        // The first brush lays on mask1.png and the second mask2.png; everything else about the
        // two strokes is the same.
        initMianmo(kMaskLayer, kMaskLayerFile, name == "brush1_mask" ? "mask1.png" : "mask2.png", DRAW_COPY,
                   kBrushRadius, true, kMaskLoop, touch);
        eyesClosed();
    } else if (name == "baoshi4_mask") {
        // The gem mask always goes onto a clean face.
        clearMianMo();
        initMianmo(kMaskLayer, kMaskLayerFile, "mask3.png", DRAW_COPY, kBrushRadius, true, kMaskLoop, touch);
        const Vec2 tip = MaskToolTip::gem(location, icon);
        addCopyEffect("shachong",
                      icon && icon->getParent() ? icon->getParent()->convertToWorldSpace(tip) : tip);
        Node* parent = target->getParent();
        Node* lid = parent ? parent->getChildByName("baoshi4_gai_mask") : nullptr;
        Node* open = parent ? GameReaderManager::getNodeFromParent(parent, "baoshi4_gai_mask1") : nullptr;
        // The lid comes to rest at the marker node's position while the jar is in use, or at the
        // closed spot if the tray has no marker. The end of the drag swings it to the closed spot.
        swingLid(lid, 0, open ? open->getPosition() : kLidClosed);
        eyesClosed();
    } else if (name == "shower_mask") {
        // Washing is a stroke too: DRAW_CLEAR with the blank picture in both places takes the mask
        // off where the brushes' DRAW_COPY puts one on.
        initMianmo(kMaskLayer, kMaskLayerFile, kMaskLayerFile, DRAW_CLEAR, kBrushRadius, false, kShowerLoop,
                   touch);
        // This ends by opening the eyes, so the eyes are closed only after it; in the other order
        // they would stay open under the water.
        checkLemonVisible();
        addCopyEffect("penshui", MaskToolTip::shower(location, icon));
        eyesClosed();
    } else if (name == "puff5_mask") {
        // The puff and the freckle brush open no paint stroke; they have just a sound and
        // particles until the moves act.
        sound()->playLoopEffect(kPowderLoop);
        addCopyEffect("fendi", MaskToolTip::diagonal(location, icon));
    } else if (name == "brush5_mask") {
        sound()->playLoopEffect(kPowderLoop);
        // The particles start at the copy's own position, as they do on later moves, and at the
        // finger if there is no copy.
        const Vec2 at = icon && icon->getParent()
                            ? icon->getParent()->convertToWorldSpace(icon->getPosition())
                            : location;
        addCopyEffect("fenshua", at);
    }
}

void MaskMediator::onVirtualDropMove(Touch* touch) {
    decodeGameEffect(touch);
}

void MaskMediator::onVirtualDropEnd(Touch*) {
    Node* target = getDropTargetNode();
    // With no target the name is empty and matches no branch, but the stroke is still closed at
    // the end.
    const std::string name = target ? target->getName() : std::string();
    GameEffectLayer* effects = GameEffectLayer::getInstance();

    if (name == "brush1_mask" || name == "brush2_mask") {
        sound()->stopLoopEffect(kMaskLoop);
        eyesOpen();
    } else if (name == "shower_mask") {
        sound()->stopLoopEffect(kShowerLoop);
        effects->removeParticleEffect(getDropIcon());
        eyesOpen();
    } else if (name == "baoshi4_mask") {
        eyesOpen();
        effects->removeParticleEffect(getDropIcon());
        sound()->stopLoopEffect(kMaskLoop);
        if (Sprite* layer = maskLayer()) {
            // Clears a fade left from an earlier release, so that just one fade and one wipe
            // callback are pending afterwards.
            layer->stopAllActions();
            // The steam of an earlier jar has stopped by now; let it go once its last puff is gone.
            if (steamEmitter) steamEmitter->setAutoRemoveOnFinish(true);
            // Each release gets a new emitter instead of restarting the old one, so puffs still in
            // the air finish undisturbed. The room holds it as a child; steamEmitter is a plain
            // pointer to the latest.
            RefPtr<ParticleSystem> steam = ParticleSystem::create(GameOther::getPlatformPlist("zhenglianqi"));
            steam->setScale(GameOther::getWindwoWidthScale());
            addChild(steam);
            steamEmitter = steam;
            steam->resetSystem();
            Node* parent = layer->getParent();
            steam->setPosition(parent ? parent->convertToWorldSpace(layer->getPosition())
                                      : layer->getPosition());
        }
        if (Node* parent = target->getParent())
            swingLid(parent->getChildByName("baoshi4_gai_mask"), 0.2f, kLidClosed);
        if (Sprite* layer = maskLayer()) {
            // The mask fades for one second, then the wipe removes the paint and stops the steam,
            // and only then does the layer become opaque again. Opacity restored before the wipe
            // would flash the mask back.
            layer->runAction(Sequence::create({FadeOut::create(1.0f), CallFunc::create([this, layer] {
                                                   clearMianMo();
                                                   layer->setOpacity(255);
                                               })}));
        }
    } else if (name == "brush5_mask" || name == "puff5_mask") {
        effects->removeParticleEffect(getDropIcon());
        sound()->stopLoopEffect(kPowderLoop);
    }
    // Reached for every tool, including those that opened no stroke, as no branch above returns
    // early.
    DrawImageManager::getInstance()->onEndTouch();
}

void MaskMediator::onVirtualEnd(Touch* touch, const std::string& name) {
    touchEndFunc(touch, name, -1);
}

void MaskMediator::touchEndFunc(Touch*, const std::string& name, int) {
    // Just the mask tools pass. Their begin step closed the eyes and started the mask loop, and a
    // press that never became a drag must undo both and end the stroke.
    if (name != "brush1_mask" && name != "brush2_mask" && name != "baoshi4_mask") return;
    DrawImageManager::getInstance()->onEndTouch();
    eyesOpen();
    sound()->stopLoopEffect(kMaskLoop);
}

// --- the tools ---

void MaskMediator::decodeGameEffect(Touch* touch) {
    Node* target = getDropTargetNode();
    if (!target || !touch) return;
    // Runs on each move, so the handlers must tolerate being called again over a feature they have
    // already dealt with; they check visibility or opacity for that.
    const std::string& name = target->getName();
    if (name == "brush1_mask") {
        toolsFuncMianmo(touch);
    } else if (name == "brush2_mask" || name == "baoshi4_mask") {
        toolsFuncMianmo1(touch);
    } else if (name == "shower_mask") {
        toolsFuncMianmopentou(touch);
    } else if (name == "lemon1_mask" || name == "lemon2_mask") {
        toolsFuncYanmo(touch, false);
    } else if (name == "pouch4_mask" || name == "pouch_4_mask") {
        toolsFuncYanmo(touch, true);
    } else if (name == "browclipper3_mask") {
        decodeZaMei(MaskToolTip::diagonal(touch->getLocation(), getDropIcon()), getDropIcon());
    } else if (name == "acne_needle3_mask") {
        toolsFuncAcne(touch, true);
    } else if (name == "mianqian3_mask") {
        toolsFuncAcne(touch, false);
    } else if (name == "brush5_mask") {
        toolsFuncQuebanFenpu(touch);
    } else if (name == "puff5_mask") {
        toolsFuncFendi(touch);
    }
}

void MaskMediator::toolsFuncMianmo(Touch* touch) {
    // This brush paints right under the finger, while the second brush and the jar paint at the
    // tip of the dragged copy.
    paintAt(touch->getLocation());
}

void MaskMediator::toolsFuncMianmo1(Touch* touch) {
    Node* target = getDropTargetNode();
    Vec2 point = touch->getLocation();
    if (target && target->getName() == "baoshi4_mask") {
        point = MaskToolTip::gem(point, getDropIcon());
        // Paint and particles use the same tip, so the sparkle stays at the mouth of the jar.
        GameEffectLayer::getInstance()->moveParticleEffect(getDropIcon(), point);
    } else {
        point = MaskToolTip::brush(point, getDropIcon());
    }
    paintAt(point);
}

void MaskMediator::toolsFuncMianmopentou(Touch* touch) {
    const Vec2 tip = MaskToolTip::shower(touch->getLocation(), getDropIcon());
    GameEffectLayer::getInstance()->moveParticleEffect(getDropIcon(), tip);
    paintAt(tip);
}

void MaskMediator::checkLemonVisible() {
    for (const char* name : kLemons) {
        Node* lemon = faceNode(name);
        // A slice that is already falling is skipped: its current position would be taken for its
        // home and the real one lost.
        if (!lemon || !lemon->isVisible() || lemon->getNumberOfRunningActions() > 0) continue;
        const Vec2 home = lemon->getPosition();
        // The slice drops below its parent's origin by its own height: one 80 high ends at y =
        // -80. Once hidden it is put back at its home, so laying it on again needs no new
        // position.
        lemon->runAction(Sequence::create(
            {MoveTo::create(1.0f, {home.x, -lemon->getContentSize().height}), CallFunc::create([lemon, home] {
                 lemon->setVisible(false);
                 lemon->setPosition(home);
             })}));
        // The tray slice starts growing at once, while the one on the face is still falling.
        regrowTrayTool(trayTool("page2", name));
    }
    eyesOpen();
}

void MaskMediator::regrowTrayTool(Node* tool) {
    if (!tool) return;
    tool->setVisible(true);
    // Starting at zero makes it grow from nothing to full size in one second; it was hidden when
    // it was laid on the face.
    tool->setScale(0);
    tool->runAction(ScaleTo::create(1.0f, 1));
    // Its shadow went when the tool was picked up; it comes back with the tool.
    decodeYingZi(tool, true);
}

void MaskMediator::toolsFuncYanmo(Touch* touch, bool isPad) {
    Node* target = getDropTargetNode();
    if (!target) return;
    // The piece is chosen by the tool's name, not by the eye that was touched: either eye region
    // accepts it, and it appears at its own place on the face.
    Node* piece = faceNode(target->getName());
    if (!piece) return;
    // The tool's own width is the hit margin, so the finger need not be exactly over the eye.
    const int margin = static_cast<int>(target->getContentSize().width);
    for (const char* region : kEyeRegions) {
        if (piece->isVisible()) return;
        if (!GameOther::getIsClickRectNode(faceNode(region), touch->getLocation(), margin, false)) continue;
        sound()->playEffect("tiedongxi.mp3");
        // The piece stays on the face: the copy goes and the tray tool stays hidden.
        onEndCallBackManural();
        setClickTargetNode(nullptr);
        eyesClosed();
        piece->setVisible(true);
        // The pads were faded to zero when they last came off, and visibility alone would not
        // bring them back.
        piece->setOpacity(255);
        if (isPad) {
            // The first pad just stays on; the one that completes the pair starts the countdown. A
            // visible piece returns at the top of the loop, so a running countdown cannot be
            // started twice.
            Node* left = faceNode(kPads[0]);
            Node* right = faceNode(kPads[1]);
            if (left && right && left->isVisible() && right->isVisible()) runEyePadSequence();
        }
        return;
    }
}

void MaskMediator::runEyePadSequence() {
    // Three seconds of rest, half a second of fading, then the pads are hidden and return to the
    // tray at 3.5 seconds. The second delay equals the fade time and must follow it if that
    // changes. Nodes are looked up by name inside the callbacks, so none is held during the wait.
    runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([this] {
                                    for (const char* pad : kPads)
                                        if (Node* node = faceNode(pad))
                                            node->runAction(FadeOut::create(0.5f));
                                    if (Node* bags = faceNode("pouch_mask"))
                                        bags->runAction(FadeOut::create(0.5f));
                                }),
                                DelayTime::create(0.5f), CallFunc::create([this] {
                                    for (const char* pad : kPads) {
                                        if (Node* node = faceNode(pad)) node->setVisible(false);
                                        regrowTrayTool(trayTool("page4", pad));
                                    }
                                    eyesOpen();
                                })}));
}

void MaskMediator::decodeZaMei(const Vec2& point, Node*) {
    Node* player = getPlayerNode();
    if (!player) return;
    // Copies: the plucked hair's burst joins the face while the walk is on.
    const std::vector<RefPtr<Node>> groups = player->getChildren();
    for (const auto& group : groups) {
        // Hairs are found by name at two levels: a child of the player with "brow" in its name,
        // and in it the children that have it too.
        if (!contains(group->getName(), "brow")) continue;
        const std::vector<RefPtr<Node>> hairs = group->getChildren();
        for (const auto& hair : hairs) {
            // A hair already plucked is below 255 and skipped, so the tweezers reach the next one
            // under the same point.
            if (hair->getOpacity() != kPresent || !contains(hair->getName(), "brow")) continue;
            if (!GameOther::getIsClickRectNode(hair, point, 30, false)) continue;
            // Marked right away so that the next move does not pluck it again while it fades.
            hair->setOpacity(kLeaving);
            hair->runAction(Sequence::create({FadeOut::create(1.0f), Hide::create()}));
            if (Node* face = group->getParent()) {
                RefPtr<ParticleSystem> burst = ParticleSystem::create(GameOther::getPlatformPlist("eyebrow"));
                burst->setAutoRemoveOnFinish(true);
                burst->setPosition(hair->getPosition());
                face->addChild(burst);
            }
            sound()->playEffect("jianzi.mp3");
            if (Sprite* icon = getDropIcon()) {
                // The tweezers snap shut and open again.
                icon->runAction(Sequence::create(
                    {CallFunc::create([icon] { icon->setTexture("browclipper_3_mask.png"); }),
                     DelayTime::create(0.2f),
                     CallFunc::create([icon] { icon->setTexture("browclipper3_mask.png"); })}));
            }
            // One hair for each move, so a single touch over a cluster takes them one after
            // another.
            return;
        }
    }
}

void MaskMediator::toolsFuncAcne(Touch* touch, bool isNeedle) {
    Node* spots = faceNode("ance");
    if (!spots) return;
    const Vec2 tip = MaskToolTip::diagonal(touch->getLocation(), getDropIcon());
    // The window scale sets the hit margins below, cut to whole points: at a scale of 0.8 the
    // needle gets 0 and the swab 8. The needle has to be exact, the swab is generous.
    const float small = GameOther::getWindowSmallScale();
    for (int i = 1; i <= kAcneSpots; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ance%d", i);
        Node* spot = GameReaderManager::getNodeFromParent(spots, name);
        Node* pimple = spot ? GameReaderManager::getNodeFromParent(spot, "acne_mask") : nullptr;
        if (!pimple) continue;
        if (isNeedle) {
            if (!GameOther::getIsClickRectNode(pimple, tip, static_cast<int>(small), false) ||
                pimple->getOpacity() != kPresent)
                continue;
            if (Sprite* icon = getDropIcon()) {
                // Three jabs of 0.21 seconds each; every step out is matched by one back, so the
                // copy ends where it started.
                icon->runAction(
                    Repeat::create(Sequence::create({MoveBy::create(0.1f, {10, 10}), DelayTime::create(0.01f),
                                                     MoveBy::create(0.1f, {-10, -10})}),
                                   3));
            }
            fadeAway(pimple, 1.0f);
        } else {
            // The swab skips a spot until the needle has been there. A pimple at 254 already
            // counts as popped, so the mark can be wiped while the pimple is still fading.
            if (pimple->getOpacity() == kPresent) continue;
            Node* mark = GameReaderManager::getNodeFromParent(spot, "_acne_mask");
            if (!GameOther::getIsClickRectNode(mark, tip, static_cast<int>(small * 10), false) ||
                mark->getOpacity() != kPresent)
                continue;
            fadeAway(mark, 1.0f);
        }
    }
}

void MaskMediator::toolsFuncQuebanFenpu(Touch* touch) {
    // Freckles react to the finger itself, while the particles follow the copy's position.
    decodeQueBan(touch->getLocation());
    Sprite* icon = getDropIcon();
    if (icon && icon->getParent())
        GameEffectLayer::getInstance()->moveParticleEffect(
            icon, icon->getParent()->convertToWorldSpace(icon->getPosition()));
}

void MaskMediator::decodeQueBan(const Vec2& point) {
    // The freckles are one node and go all together: a single touch starts a two-second fade, and
    // once it has lowered the opacity further strokes do nothing.
    Node* freckles = faceNode("freckles_mask");
    if (!freckles || freckles->getOpacity() != kPresent || !GameOther::getIsClickNode(freckles, point))
        return;
    freckles->runAction(FadeTo::create(2.0f, 0));
}

void MaskMediator::toolsFuncFendi(Touch* touch) {
    // The puff moves its powder and changes nothing on the face.
    GameEffectLayer::getInstance()->moveParticleEffect(
        getDropIcon(), MaskToolTip::puff(touch->getLocation(), getDropIcon()));
}
