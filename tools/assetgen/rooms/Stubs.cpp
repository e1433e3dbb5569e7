#include "tools/assetgen/rooms/Rooms.h"
namespace assetgen {
void addStartScene(AssetPack&) {}
void addStreet(AssetPack&) {}
void addPhotos(AssetPack&) {}
void addMakeUp(AssetPack&) {}
void addSpa(AssetPack&) {}
void addDressUp(AssetPack&) {}
void addNail(AssetPack&) {}
void addCard(AssetPack&) {}
void addEgg(AssetPack&) {}
}  // namespace assetgen
