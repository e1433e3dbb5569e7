/*
 * Holds the state the rooms share, in one instance created on first use. The constructor sets
 * defaults and lets the settings file override them; getInstance then puts outfit, makeup and
 * nails to their starting values and locks the reward lists. The init methods can also be called
 * later to reset one area. Ownership differs: album pictures are held by RefPtr, while nail, eye
 * and makeup captures are raw pointers whose stored reference is released here.
 */
#include "game/state/GameData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/FileSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/state/HouseType.h"

GameData* GameData::instance = nullptr;

// The nail lists start with five entries, one per finger, so they can be indexed before anything
// is stored. The settings are read last, since they overwrite the defaults above.
GameData::GameData()
    : leftZhijiaRenderVector(5, nullptr),
      rightZhijiaRenderVector(5, nullptr),
      leftZhijiaDesignVector(5),
      rightZhijiaDesignVector(5),
      // Placeholders of the right forms; a build's real values come from the settings file.
      appname("Vexorine"),
      apppicname("vexorine"),
      appurl("https://play.google.com/store/apps/details?id=com.vexorine.salon"),
      bannerid("ca-app-pub-0000000000000000/0000000001"),
      amobid("ca-app-pub-0000000000000000/0000000002"),
      cbid("000000000000000000000000"),
      cbsig("0000000000000000000000000000000000000000"),
      mobilecoreid("00000000000000000000000000000"),
      UACode("UA-00000000-01") {
    readSettings();
}

void GameData::readSettings() {
    // Silent on purpose: the settings are never logged, and a missing file just keeps the defaults.
    const auto text = engine::FileSystem::readText(kSettingsFile);
    if (text) applySettings(*text);
}

void GameData::applySettings(const std::string& text) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // object and so ends at the next test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return;
    const auto take = [&json](const char* key, std::string& field) {
        const auto it = json.find(key);
        // A key of the wrong type counts as missing: a number under "appname" leaves the name as
        // it was.
        if (it != json.end() && it->is_string()) field = it->get<std::string>();
    };
    take("appname", appname);
    take("apppicname", apppicname);
    take("appurl", appurl);
    take("bannerid", bannerid);
    take("amobid", amobid);
    take("cbid", cbid);
    take("cbsig", cbsig);
    take("mobilecoreid", mobilecoreid);
    take("UACode", UACode);
}

GameData* GameData::getInstance() {
    if (instance) return instance;
    instance = new GameData();
    instance->initDressupData();
    instance->initMakeupData();
    instance->initZhijiaData();
    // Every list starts with 50 locked entries, so item indexes 0 to 49 are valid in each.
    const std::vector<bool> flags(kFlagCount, false);
    instance->sethuazhuangADVector(flags);
    for (auto* v :
         {&instance->cardBiaotiADVector, &instance->cardTuanADVector, &instance->eggTuanADVector,
          &instance->eggZhuangshiADVector, &instance->zhijiaHuawenADVector, &instance->zhijiaShuizuanADVector,
          &instance->hairADVector, &instance->dressADVector, &instance->shoseADVector}) {
        *v = flags;
    }
    return instance;
}

// Pictures, choices and unlocks do not carry over to the next instance. A pointer taken earlier
// still reaches the old one and sees none of the new state, so call getInstance again after this.
void GameData::refreshInstance() {
    // Kept, not freed: something may still point into it.
    static auto* retired = new std::vector<GameData*>();
    if (instance) retired->push_back(instance);
    instance = nullptr;
}

void GameData::initDressupData() {
    hatIndex = 0;
    necklaceIndex = 0;
    waitaoIndex = 0;
    shoseIndex = 0;
    // The dress starts at 5 while the other items start at 0; the member defaults in the header
    // must agree.
    dressIndex = 5;
    caidanIndex = -1;
}

void GameData::initMakeupData() {
    setHairIndex(-1);
    // The makeup room retained both when it stored them; nothing else needs them now.
    if (eyeRender) eyeRender->release();
    if (makeUpRender) makeUpRender->release();
    eyeRender = nullptr;
    makeUpRender = nullptr;
}

// Gives up the reference held for each capture and leaves five null entries, so finger indexes
// stay valid.
void GameData::releaseAll(std::vector<engine::RenderTarget*>& targets) {
    for (auto* t : targets) {
        if (t) t->release();
    }
    targets.assign(5, nullptr);
}

void GameData::initZhijiaData() {
    isLeftRoot = true;
    releaseAll(leftZhijiaRenderVector);
    releaseAll(rightZhijiaRenderVector);
    for (auto* designs : {&leftZhijiaDesignVector, &rightZhijiaDesignVector}) {
        // Cleared before resizing: resizing a list that already has five entries would keep the
        // old designs beside the emptied captures.
        designs->clear();
        designs->resize(5);
    }
}

// The switch lists the rooms that make a picture; a new one needs a case here, or its -1 makes
// addPrintScreen store nothing.
int GameData::getPrintScreenType(int house) {
    switch (house) {
        case HOUSE_CARD: return PIC_CARD;
        case HOUSE_MAKEUP: return PIC_MAKEUP;
        case HOUSE_SHOW: return PIC_SHOW;
        case HOUSE_EGG: return PIC_EGG;
        case HOUSE_NAIL: return PIC_NAIL;
        default: return -1;
    }
}

bool GameData::hasPrintScreen(int kind) const {
    return std::find(printScreenTypeVector.begin(), printScreenTypeVector.end(), kind) !=
           printScreenTypeVector.end();
}

// Both lists change together, so the same index always means the same picture. With kinds show,
// card, egg, a new card is found at 1, taken out of both lists and put first: card, show, egg.
void GameData::addPrintScreen(int house, engine::RenderTarget* picture) {
    const int kind = getPrintScreenType(house);
    if (kind < 0 || !picture) return;
    const auto it = std::find(printScreenTypeVector.begin(), printScreenTypeVector.end(), kind);
    if (it != printScreenTypeVector.end()) {
        // Taken before the erase, which invalidates the iterator, because the picture list needs
        // the same index.
        const auto i = it - printScreenTypeVector.begin();
        printScreenTypeVector.erase(it);
        printScreenVector.erase(printScreenVector.begin() + i);  // releases the older picture
    }
    printScreenTypeVector.insert(printScreenTypeVector.begin(), kind);
    // The RefPtr takes a reference of its own, so the caller need not keep the picture alive.
    printScreenVector.insert(printScreenVector.begin(), engine::RefPtr<engine::RenderTarget>(picture));
}
