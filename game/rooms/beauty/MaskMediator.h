#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "game/framework/ButtonMediator.h"
#include "game/painting/DRAWTYPE.h"

// The spa room: a face treated with tools dragged out of a five-page tray. Three mask brushes
// paint a mask onto the face's mask layer (the gem mask steams off again when it is let go), the
// shower washes it off and takes lemon slices off the eyes, lemon slices and eye pads are laid on
// the eyes, tweezers pluck stray brow hairs, a needle and a swab see to pimples, a brush fades the
// freckles and a powder puff dusts. Nothing is kept when the room is left.
class MaskMediator : public ButtonMediator {
public:
    // The tray container ("page" of the bottom panel): five pages, "page2" with the lemon slices,
    // "page4" with the eye pads.
    static engine::Node* _node;
    // The live spa room (null when none is on stage).
    static MaskMediator* makeupMediatorInstance;

    static engine::RefPtr<MaskMediator> create();
    ~MaskMediator() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onVirtualDropBegin(engine::Touch* touch) override;
    void onVirtualDropMove(engine::Touch* touch) override;
    void onVirtualDropEnd(engine::Touch* touch) override;
    void onVirtualEnd(engine::Touch* touch, const std::string& name) override;
    void onVirtualPage() override;

    // The room host's refresh flag, copied in at set-up: wipe the mask when the room opens.
    void setIsRefresh(bool value) { isRefresh = value; }
    bool getIsRefresh() const { return isRefresh; }

    // --- set-up and the mask layer ---
    void onRun();
    void initParticleEffect();
    // Registers the face's sprite `spriteName` with the painting engine, starts a stroke at the
    // touch and the loop sound (none when empty).
    void initMianmo(const std::string& spriteName, const std::string& initImage, const std::string& drawImage,
                    DRAWTYPE type, int radius, bool isAuto, const std::string& loopSound,
                    engine::Touch* touch);
    // The mask layer back to its blank picture; the steam stops.
    void clearMianMo();
    void refresh();
    // A tap on a tool that did not become a drag (index -1).
    void touchEndFunc(engine::Touch* touch, const std::string& name, int index);

    // --- the tools, on every move of a drag ---
    void decodeGameEffect(engine::Touch* touch);
    void toolsFuncMianmo(engine::Touch* touch);
    void toolsFuncMianmo1(engine::Touch* touch);
    void toolsFuncMianmopentou(engine::Touch* touch);
    // Lemon slices off the face, back into the tray (each shower drag).
    void checkLemonVisible();
    // Lays the dragged lemon slice (isPad false) or eye pad (isPad true) on an eye it touches.
    void toolsFuncYanmo(engine::Touch* touch, bool isPad);
    // Plucks the first stray brow hair at the point; the tool is not used.
    void decodeZaMei(const engine::Vec2& point, engine::Node* tool);
    // Needle (isNeedle) pops pimples, swab wipes the marks of popped ones.
    void toolsFuncAcne(engine::Touch* touch, bool isNeedle);
    void toolsFuncQuebanFenpu(engine::Touch* touch);
    void decodeQueBan(const engine::Vec2& point);
    void toolsFuncFendi(engine::Touch* touch);

    // --- for a look from outside ---
    engine::Node* getBottomPanel() const { return bottomPanel; }
    engine::ParticleSystem* getSteamEmitter() const { return steamEmitter; }

protected:
    engine::ParticleSystem* steamEmitter = nullptr;
    engine::Node* bottomPanel = nullptr;
    bool isRefresh = false;

private:
    engine::Sprite* maskLayer() const;
    engine::Node* faceNode(const std::string& name) const;
    engine::Node* trayTool(const char* page, const std::string& name) const;
    // A mask still fading after the gem jar was let go is gone at once, before a new stroke.
    void finishSteamingOff();
    // Paints the current stroke at a window point.
    void paintAt(const engine::Vec2& point);
    // A tray tool that was used up grows back into its place.
    void regrowTrayTool(engine::Node* tool);
    // Both pads on: they and the eye bags fade after a while, the pads return to the tray.
    void runEyePadSequence();
    // The gem jar's lid: to the side and up, then to `rest` and level.
    void swingLid(engine::Node* lid, float delay, const engine::Vec2& rest);
    // The particle layer's emitter of the dragged copy, parented to the room.
    void addCopyEffect(const char* name, const engine::Vec2& position);
};
