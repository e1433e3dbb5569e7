#pragma once
#include <functional>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}
class ButtonMediator;

// What the room host needs to open one room: the only place that knows every room class.
struct RoomEntry {
    const char* music;
    int pageMaxNum;
    // The main layout goes to the room as its player node (else as its layout root).
    bool mainIsPlayerNode;
    // Banner and interstitial 1 s after the room opens / the banner at once.
    bool adsAfterOneSecond;
    bool bannerAtOnce;
    // The two flags handed to the menu.
    bool menuFlag;
    bool menuHasBack;
    // Makes the room's mediator; rooms that take the host's refresh flag copy `isrefresh`.
    std::function<engine::RefPtr<ButtonMediator>(bool isrefresh)> create;
};

class RoomFactory {
public:
    // The entry of a houseType, or null for a number that names no room.
    static const RoomEntry* find(int house);
    // The photo album shown when a finished room is left; isNewPicture is set before it enters.
    static engine::RefPtr<engine::Node> createPrintScreenAlbum(bool isNewPicture);
    // The screenshot overlay of the menu's photo button.
    static engine::RefPtr<engine::Node> createPrintScreen();
};
