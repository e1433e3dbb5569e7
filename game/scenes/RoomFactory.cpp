/*
 * Maps a house number to a constant entry that holds a room's music, page count, host flags and
 * the function that makes its mediator. find() only picks the entry; a room comes into being when
 * the caller runs the entry's create. Two further functions build the photo album and the
 * screenshot overlay, which stand outside the table.
 */
#include "game/scenes/RoomFactory.h"

#include "game/framework/ButtonMediator.h"
#include "game/rooms/beauty/DressUpMediator.h"
#include "game/rooms/beauty/MakeUpMediator.h"
#include "game/rooms/beauty/MaskMediator.h"
#include "game/rooms/craft/MakeCard.h"
#include "game/rooms/craft/MakeEgg.h"
#include "game/rooms/craft/MakeZhijia.h"
#include "game/scenes/SelectScene.h"
#include "game/show/PrintScreen.h"
#include "game/show/PrintScreenAlbum.h"
#include "game/show/ShowMediator.h"
#include "game/state/HouseType.h"

namespace {
// The flag is set on the concrete type, before the pointer is converted to ButtonMediator. A
// failed create skips the flag and comes back as null.
engine::RefPtr<ButtonMediator> makeupRoom(bool isrefresh) {
    engine::RefPtr<MakeUpMediator> room = MakeUpMediator::create();
    if (room) room->setIsRefresh(isrefresh);
    return room;
}
engine::RefPtr<ButtonMediator> selectRoom(bool) { return SelectScene::create(); }

// The values follow the field order of RoomEntry, and the five neighbouring bools would swap
// without a compile error. Here they read: layout root, ads after one second, no banner at once,
// menuFlag set, menu with back.
const RoomEntry kCard{"card.mp3", 1, false, true, false, true, true,
                      [](bool) -> engine::RefPtr<ButtonMediator> { return MakeCard::create(); }};
const RoomEntry kMakeup{"makeup.mp3", 9, true, true, false, true, true, makeupRoom};
const RoomEntry kMask{"makeup.mp3", 5, true, true, false, false, true,
                      [](bool isrefresh) -> engine::RefPtr<ButtonMediator> {
                          engine::RefPtr<MaskMediator> room = MaskMediator::create();
                          if (room) room->setIsRefresh(isrefresh);
                          return room;
                      }};
const RoomEntry kDressup{"dressup.mp3", 1, true, false, false, true, true,
                         [](bool) -> engine::RefPtr<ButtonMediator> { return DressUpMediator::create(); }};
const RoomEntry kShow{"show.mp3", 1, true, true, false, true, true,
                      [](bool) -> engine::RefPtr<ButtonMediator> { return ShowMediator::create(); }};
// The only entry with the banner at once, and the only one whose menu gets no back.
const RoomEntry kSelect{"select.mp3", 1, false, false, true, false, false, selectRoom};
const RoomEntry kEgg{"egg.mp3", 1, false, true, false, true, true, MakeEgg::createRoom};
const RoomEntry kNail{"meijia.mp3", 1, false, false, false, true, true,
                      [](bool) -> engine::RefPtr<ButtonMediator> { return MakeZhijia::create(); }};
}  // namespace

// The entries live as long as the program, so callers neither own nor free them.
const RoomEntry* RoomFactory::find(int house) {
    switch (house) {
        case HOUSE_CARD: return &kCard;
        case HOUSE_MAKEUP: return &kMakeup;
        case HOUSE_MASK: return &kMask;
        case HOUSE_DRESSUP: return &kDressup;
        case HOUSE_SHOW: return &kShow;
        case HOUSE_SELECT: return &kSelect;
        case HOUSE_EGG: return &kEgg;
        case HOUSE_NAIL: return &kNail;
        default: return nullptr;
    }
}

engine::RefPtr<engine::Node> RoomFactory::createPrintScreenAlbum(bool isNewPicture) {
    engine::RefPtr<PrintScreenAlbum> album = PrintScreenAlbum::create();
    if (album) album->isNewPicture = isNewPicture;
    return album;
}

engine::RefPtr<engine::Node> RoomFactory::createPrintScreen() { return PrintScreen::create(); }
