#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// What the craft rooms' item lists do alike: a chosen pen or colour is raised above its row and a
// chosen picture flies onto its layer. (Reward badges are GameListIconMediator's, for every room.)
class CraftListItem {
public:
    // Raises `icon` 10 points above the raised one's home and lowers the one raised before.
    static void raise(engine::Sprite* icon, engine::Sprite*& focused, engine::Vec2& home, bool withSound = true);
    // A list just built shows the item still chosen raised, as the tap that chose it left it.
    static void showChosen(engine::Sprite* icon, engine::Sprite*& focused, engine::Vec2& home);
    // A copy of `image` flies from the icon onto `target` in 0.5 s, which then shows the image.
    static void flyOnto(engine::Node* room, engine::Sprite* icon, engine::Sprite* target,
                        const std::string& image, bool withSound);
    // Every flight still on its way in `room` lands now, as it would at its end: the room's
    // picture is taken next.
    static void landFlights(engine::Node* room);

    // The tag of a flight's action.
    static constexpr int kTagFlight = 0x0f17;
};
