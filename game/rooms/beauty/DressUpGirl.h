#pragma once
#include <string>

#include "engine/action/Animate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTarget;
class Sprite;
}  // namespace engine

// The girl of "dressup.csb" as the dress-up and show rooms lay the game state on her: the
// blink, the made-up face and eyes, the stored outfit and the saved nails.
class DressUpGirl {
public:
    // The girl in the room's player node, and one of her children; null when missing.
    static engine::Node* find(engine::Node* playerNode);
    static engine::Node* part(engine::Node* girl, const std::string& name);

    // Kind 0: the closed eyes for 0.1 s, the picture restored; any other kind a 0.3 s pause.
    static engine::RefPtr<engine::Animate> createAnimation(int kind);
    // The made-up eyes blink when there are some, else the plain ones (the holder is hidden).
    static void startBlink(engine::Node* girl);
    // The captured face into its holder and the captured eyes over the plain ones.
    static void addFace(engine::Node* girl);
    // Empties the holder and lays the capture in it, centred and stretched to the holder's size.
    static void layPicture(engine::Node* holder, engine::RenderTarget* picture);
    // Moves a capture that outlives rooms from wherever it hung into `holder`.
    static void moveInto(engine::Node* holder, engine::Node* node);
    // Her child `name` shows the picture `format` filled with `number`, untinted; returns it.
    static engine::Sprite* wear(engine::Node* girl, const std::string& name, const std::string& format, int number);
    // The stored hair, dress, shoes and hat (indexes that mean "none" are skipped); with `tint`
    // each part worn greys and tints back to white, as a part chosen in the dress-up room does.
    static void addJewel(engine::Node* girl, bool tint);
    // The saved nails in place of her bare ones (the left hand's fifth is not shown on her).
    static void addNails(engine::Node* girl);
    // The egg of the game state's caidanIndex in her hand ("caidanweizhi"), moved from wherever it
    // hung; the egg, or null (and the hand untouched) when the egg list has no such egg.
    static engine::RenderTarget* holdEgg(engine::Node* girl);
    // Where a window-sized nail capture goes in a nail slot of this size.
    static engine::Vec2 nailSlotPosition(const engine::Size& slot);

    static constexpr int kLeftFingersOnGirl = 4;
    static constexpr int kFingers = 5;
};
