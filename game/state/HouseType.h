#pragma once

// Room identifiers; GameScene::_houseIndex holds the current one (0 before the first room host).
enum houseType : int {
    HOUSE_CARD = 1,
    HOUSE_MAKEUP = 2,
    HOUSE_MASK = 3,
    HOUSE_DRESSUP = 4,
    HOUSE_SHOW = 5,
    HOUSE_SELECT = 6,
    HOUSE_EGG = 7,
    HOUSE_NAIL = 8,
};
