#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/state/NailDesign.h"

namespace engine {
class Node;
class RenderTarget;
class Sprite;
}  // namespace engine

// Kind of a finished picture in the album, one per room that makes one.
enum printScreenType : int {
    PIC_CARD = 0,
    PIC_EGG = 1,
    PIC_NAIL = 2,
    PIC_SHOW = 3,
    PIC_MAKEUP = 4,
};

// Everything that outlives a room: finished pictures, outfit choices, nail captures, reward unlocks
// and the advertising settings. One instance for the life of the process; nothing is saved.
class GameData {
public:
    // Entries in every list flag vector.
    static constexpr int kFlagCount = 50;
    // Asset read once at creation for the advertising settings; missing keys keep their defaults.
    static constexpr const char* kSettingsFile = "game_settings.json";

    static GameData* getInstance();
    // Forgets the instance so the next getInstance builds a fresh one (the old one is kept, never
    // freed, as something may still point into it).
    static void refreshInstance();

    void initDressupData();
    void initMakeupData();
    void initZhijiaData();

    // Picture kind a room produces, or -1 for rooms without one.
    static int getPrintScreenType(int house);
    // Whether the album already holds a picture of that kind.
    bool hasPrintScreen(int kind) const;
    // Store rule: the new picture goes first; an older one of the same kind is released and dropped.
    // The album marks GameScene::isNewPic itself. A house without a picture kind stores nothing.
    void addPrintScreen(int house, engine::RenderTarget* picture);

    virtual bool getIsLeftRoot() { return isLeftRoot; }
    virtual void setIsLeftRoot(bool v) { isLeftRoot = v; }
    virtual int getLeftZhijia() { return leftZhijia; }
    virtual void setLeftZhijia(int v) { leftZhijia = v; }
    virtual int getRightZhijia() { return rightZhijia; }
    virtual void setRightZhijia(int v) { rightZhijia = v; }
    virtual engine::RenderTarget* getEyeRender() { return eyeRender; }
    virtual void setEyeRender(engine::RenderTarget* v) { eyeRender = v; }
    virtual engine::RenderTarget* getMakeUpRender() { return makeUpRender; }
    virtual void setMakeUpRender(engine::RenderTarget* v) { makeUpRender = v; }
    virtual int getHairIndex() { return hairIndex; }
    virtual void setHairIndex(int v) { hairIndex = v; }
    virtual int getHatIndex() { return hatIndex; }
    virtual void setHatIndex(int v) { hatIndex = v; }
    virtual int getNecklaceIndex() { return necklaceIndex; }
    virtual void setNecklaceIndex(int v) { necklaceIndex = v; }
    virtual int getearringIndex() { return earringIndex; }
    virtual void setearringIndex(int v) { earringIndex = v; }
    virtual int getDressIndex() { return dressIndex; }
    virtual void setDressIndex(int v) { dressIndex = v; }
    virtual int getShoseIndex() { return shoseIndex; }
    virtual void setShoseIndex(int v) { shoseIndex = v; }
    virtual int getWaitaoIndex() { return waitaoIndex; }
    virtual void setWaitaoIndex(int v) { waitaoIndex = v; }
    virtual int getCaidanIndex() { return caidanIndex; }
    virtual void setCaidanIndex(int v) { caidanIndex = v; }
    virtual std::string getappname() { return appname; }
    virtual void setappname(std::string v) { appname = std::move(v); }
    virtual std::string getapppicname() { return apppicname; }
    virtual void setapppicname(std::string v) { apppicname = std::move(v); }
    virtual std::string getappurl() { return appurl; }
    virtual void setappurl(std::string v) { appurl = std::move(v); }
    virtual std::string getbannerid() { return bannerid; }
    virtual void setbannerid(std::string v) { bannerid = std::move(v); }
    virtual std::string getamobid() { return amobid; }
    virtual void setamobid(std::string v) { amobid = std::move(v); }
    virtual std::string getcbid() { return cbid; }
    virtual void setcbid(std::string v) { cbid = std::move(v); }
    virtual std::string getcbsig() { return cbsig; }
    virtual void setcbsig(std::string v) { cbsig = std::move(v); }
    virtual std::string getmobilecoreid() { return mobilecoreid; }
    virtual void setmobilecoreid(std::string v) { mobilecoreid = std::move(v); }
    virtual std::string getUACode() { return UACode; }
    virtual void setUACode(std::string v) { UACode = std::move(v); }
    virtual std::vector<bool> gethuazhuangADVector() { return huazhuangADVector; }
    virtual void sethuazhuangADVector(std::vector<bool> v) { huazhuangADVector = std::move(v); }

    // Finished pictures, newest first, one per kind; printScreenTypeVector holds their kinds.
    std::vector<engine::RefPtr<engine::RenderTarget>> printScreenVector;
    std::vector<int> printScreenTypeVector;
    // Nail captures per finger 0..4; each entry null or retained by whoever stored it.
    std::vector<engine::RenderTarget*> leftZhijiaRenderVector;
    std::vector<engine::RenderTarget*> rightZhijiaRenderVector;
    // What each captured nail is made of, so that its close-up opens on it again; null beside an
    // empty capture.
    std::vector<std::unique_ptr<NailDesign>> leftZhijiaDesignVector;
    std::vector<std::unique_ptr<NailDesign>> rightZhijiaDesignVector;

    std::vector<engine::Node*> rewardLockVector;
    std::vector<engine::Node*> huazhuangRewardNodeVector;
    std::vector<engine::RefPtr<engine::Sprite>> rewardIconVector;
    std::vector<engine::Node*> listIconVector;

    // Reward unlock flags per list, by item index; once true they stay true.
    std::vector<bool> cardBiaotiADVector;
    std::vector<bool> cardTuanADVector;
    std::vector<bool> eggTuanADVector;
    std::vector<bool> eggZhuangshiADVector;
    std::vector<bool> zhijiaHuawenADVector;
    std::vector<bool> zhijiaShuizuanADVector;
    std::vector<bool> hairADVector;  // shared by the dress-up and makeup hair lists
    std::vector<bool> dressADVector;
    std::vector<bool> shoseADVector;

    // Takes the advertising settings from settings text (JSON, as the settings file holds them):
    // keys that are missing or not strings keep their values; text that is not an object changes
    // nothing.
    void applySettings(const std::string& text);

private:
    GameData();
    void readSettings();
    static void releaseAll(std::vector<engine::RenderTarget*>& targets);

    bool isLeftRoot = true;
    int leftZhijia = -1;
    int rightZhijia = -1;
    // Retained by the makeup room when stored; initMakeupData lets them go.
    engine::RenderTarget* eyeRender = nullptr;
    engine::RenderTarget* makeUpRender = nullptr;
    int hairIndex = -1;
    int hatIndex = 0;
    int necklaceIndex = 0;
    int earringIndex = 0;
    int dressIndex = 5;
    int shoseIndex = 0;
    int waitaoIndex = 0;
    int caidanIndex = -1;
    std::string appname;
    std::string apppicname;
    std::string appurl;
    std::string bannerid;
    std::string amobid;
    std::string cbid;
    std::string cbsig;
    std::string mobilecoreid;
    std::string UACode;
    std::vector<bool> huazhuangADVector;

    static GameData* instance;
};
