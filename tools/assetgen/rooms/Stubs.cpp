#include "tools/assetgen/rooms/Rooms.h"
namespace assetgen {
void addSpa(AssetPack&) {}
void addNail(AssetPack&) {}
void addCard(AssetPack&) {}
void addEgg(AssetPack&) {}
}  // namespace assetgen
