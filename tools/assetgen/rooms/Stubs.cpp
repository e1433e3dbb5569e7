/*
 * Defines three room builders with empty bodies: calling them adds nothing.
 */
#include "tools/assetgen/rooms/Rooms.h"
namespace assetgen {
void addSpa(AssetPack&) {}
void addCard(AssetPack&) {}
void addEgg(AssetPack&) {}
}  // namespace assetgen
