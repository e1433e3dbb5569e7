/*
 * Turns the game's shared state into JSON for the dump. state() reads the GameData singleton and
 * static members of several game classes, and house() reads one more static. Both only read, and
 * neither looks for a running scene. Pointers are reduced to counts or true/false, because
 * addresses would differ between runs and make dumps impossible to compare.
 */
#include "hosts/headless/GameStateDump.h"

#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/app/ADManager.h"
#include "game/framework/DropMediator.h"
#include "game/framework/GameOther.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/state/GameData.h"

using nlohmann::json;

namespace {

// The advertising settings are configuration, some of it secret: the dump names them but never
// shows their values.
const char* const kSetting = "(setting)";


// A flag vector reads as the indexes that are true.
json trueIndexes(const std::vector<bool>& flags) {
    // Starting from array() makes an empty or all-false vector read as [], where a default json
    // would read as null. {false, true, true} gives [1, 2].
    json out = json::array();
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) out.push_back(i);
    return out;
}

// Works for any pointer type that compares with nullptr. The result keeps one entry per slot, so
// positions still match the vector: a filled slot followed by an empty one gives [true, false].
template <class Ptr>
json present(const std::vector<Ptr>& targets) {
    json out = json::array();
    for (const auto& t : targets) out.push_back(t != nullptr);
    return out;
}

}  // namespace

json GameStateDump::state() {
    // The singleton is shared with the game, so the values are those of the moment of the call; a
    // later change needs a new dump.
    GameData* d = GameData::getInstance();
    // The library builds an object from this list only because each entry is a pair that starts
    // with a string. One entry of another shape would turn the whole result into an array. Keys
    // are stored sorted, so the order here doesn't affect the dump. They are plain strings, so
    // renaming a member leaves its key as it was, and changing a key changes the dump's format.
    return {
        {"printScreenVector", d->printScreenVector.size()},
        {"printScreenTypeVector", d->printScreenTypeVector},
        {"leftZhijiaRenderVector", present(d->leftZhijiaRenderVector)},
        {"rightZhijiaRenderVector", present(d->rightZhijiaRenderVector)},
        {"leftZhijiaDesignVector", present(d->leftZhijiaDesignVector)},
        {"rightZhijiaDesignVector", present(d->rightZhijiaDesignVector)},
        {"isLeftRoot", d->getIsLeftRoot()},
        {"leftZhijia", d->getLeftZhijia()},
        {"rightZhijia", d->getRightZhijia()},
        {"eyeRender", d->getEyeRender() != nullptr},
        {"makeUpRender", d->getMakeUpRender() != nullptr},
        {"hairIndex", d->getHairIndex()},
        {"hatIndex", d->getHatIndex()},
        {"necklaceIndex", d->getNecklaceIndex()},
        {"earringIndex", d->getearringIndex()},
        {"dressIndex", d->getDressIndex()},
        {"shoseIndex", d->getShoseIndex()},
        {"waitaoIndex", d->getWaitaoIndex()},
        {"caidanIndex", d->getCaidanIndex()},
        {"appname", kSetting},
        {"apppicname", kSetting},
        {"appurl", kSetting},
        {"bannerid", kSetting},
        {"amobid", kSetting},
        {"cbid", kSetting},
        {"cbsig", kSetting},
        {"mobilecoreid", kSetting},
        {"UACode", kSetting},
        // Node lists read as their lengths: what they point at is in the scene tree.
        {"rewardLockVector", d->rewardLockVector.size()},
        {"huazhuangRewardNodeVector", d->huazhuangRewardNodeVector.size()},
        {"rewardIconVector", d->rewardIconVector.size()},
        {"listIconVector", d->listIconVector.size()},
        {"huazhuangADVector", trueIndexes(d->gethuazhuangADVector())},
        {"cardBiaotiADVector", trueIndexes(d->cardBiaotiADVector)},
        {"cardTuanADVector", trueIndexes(d->cardTuanADVector)},
        {"eggTuanADVector", trueIndexes(d->eggTuanADVector)},
        {"eggZhuangshiADVector", trueIndexes(d->eggZhuangshiADVector)},
        {"zhijiaHuawenADVector", trueIndexes(d->zhijiaHuawenADVector)},
        {"zhijiaShuizuanADVector", trueIndexes(d->zhijiaShuizuanADVector)},
        {"hairADVector", trueIndexes(d->hairADVector)},
        {"dressADVector", trueIndexes(d->dressADVector)},
        {"shoseADVector", trueIndexes(d->shoseADVector)},
        {"GameScene::isNewPic", GameScene::isNewPic},
        {"GameScene::isrefresh", GameScene::isrefresh},
        {"GameScene::menuOffY", GameScene::menuOffY},
        {"GameScene::eggVector", GameScene::eggVector.size()},
        {"StartScene::isSound", StartScene::isSound},
        {"GameOther::isMenuTouch", GameOther::isMenuTouch},
        {"DropMediator::_curListType", DropMediator::_curListType},
        {"ADManager::rewardCount", ADManager::rewardCount},
        {"ADManager::_isRewardCacheDone", ADManager::_isRewardCacheDone},
    };
}

// A static member, so it can be read even when no GameScene exists; the value becomes json on
// return.
json GameStateDump::house() { return GameScene::_houseIndex; }
