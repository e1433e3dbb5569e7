#include "game/rooms/craft/CraftListItem.h"

#include "engine/action/Actions.h"
#include "game/app/GameSoundManager.h"
#include "game/framework/GameOther.h"

using namespace engine;

void CraftListItem::raise(Sprite* icon, Sprite*& focused, Vec2& home, bool withSound) {
    if (!icon) return;
    // Raised again, the same item climbs from where it stands.
    const int d = home.y != 0 ? static_cast<int>(icon->getPositionY() - home.y) : 0;
    // The climb d is measured before this reset, which may move the same icon. An item at y 50
    // rises to 60, then to 70 when raised again, with home still at 50.
    if (focused) {
        focused->setPosition(home);
        focused->setScale(1);
    } else {
        home = icon->getPosition();
    }
    const Vec2 lowered = icon->getPosition();
    focused = icon;
    if (withSound) GameSoundManager::getInstance()->playEffect("liftbutton.mp3");
    icon->setPosition(home.x, home.y + 10 + static_cast<float>(d));
    icon->setScale(1.2f);
    if (d != 0) home = lowered;
}

void CraftListItem::showChosen(Sprite* icon, Sprite*& focused, Vec2& home) {
    // The items raised before went with the old list.
    focused = nullptr;
    // A zero home makes raise take the climb as 0 and record the new item's position.
    home = Vec2();
    raise(icon, focused, home, false);
}

void CraftListItem::flyOnto(Node* room, Sprite* icon, Sprite* target, const std::string& image,
                            bool withSound) {
    if (withSound) GameSoundManager::getInstance()->playEffect("liftbutton.mp3");
    if (!room || !icon || !target || !target->getParent()) return;
    const Vec2 from =
        icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
    const Vec2 to = target->getParent()->convertToWorldSpace(target->getPosition());
    RefPtr<Sprite> flyer = Sprite::create(image);
    flyer->setPosition(room->convertToNodeSpace(from));
    flyer->setScale(0);
    room->addChild(flyer);
    // The target is held for the flight: the room may be torn down under it.
    RefPtr<Sprite> landing(target);
    RefPtr<Action> flight = Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, room->convertToNodeSpace(to)),
                        ScaleTo::create(0.5f, GameOther::getWindowSmallScale())}),
         CallFunc::create([landing, image] { landing->setTexture(image); }), RemoveSelf::create()});
    flight->setTag(kTagFlight);
    flyer->runAction(flight.get());
    GameOther::changeGRAYNodeToWhite(icon);
}

void CraftListItem::landFlights(Node* room) {
    if (!room) return;
    const std::vector<RefPtr<Node>> children = room->getChildren();
    for (const RefPtr<Node>& child : children) {
        // Held through the step: the flight's end removes its flyer, which lets go of the flight.
        RefPtr<Action> flight(child->getActionByTag(kTagFlight));
        if (!flight) continue;
        // The rest of the flight in one step: at its end, its picture on its layer, the flyer gone.
        flight->step(flight->getDuration());
        child->stopAllActions();
    }
}
