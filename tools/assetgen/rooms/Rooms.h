#pragma once
#include "tools/assetgen/AssetPack.h"

namespace assetgen {

// Each function registers the files of one room or kind of asset. Together they are the pack.
void addSounds(AssetPack& pack);
void addParticles(AssetPack& pack);
void addFrameArt(AssetPack& pack);       // logo, loading, menu, guides, badges, shared bits
void addStartScene(AssetPack& pack);     // "kaichang"
void addStreet(AssetPack& pack);         // room selection: street, buildings, book
void addPhotos(AssetPack& pack);         // album, screenshot overlay
void addMakeUp(AssetPack& pack);
void addSpa(AssetPack& pack);
void addDressUp(AssetPack& pack);        // dress-up room and show room
void addNail(AssetPack& pack);
void addCard(AssetPack& pack);
void addEgg(AssetPack& pack);

inline void addEverything(AssetPack& pack) {
    addSounds(pack);
    addParticles(pack);
    addFrameArt(pack);
    addStartScene(pack);
    addStreet(pack);
    addPhotos(pack);
    addMakeUp(pack);
    addSpa(pack);
    addDressUp(pack);
    addNail(pack);
    addCard(pack);
    addEgg(pack);
}

}  // namespace assetgen
