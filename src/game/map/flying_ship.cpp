/*
 * Supplies the table handed to StagedLevel: extra parts under their picture's number, then three
 * groups of names in stage order. In this level a part shares the stage of its picture's element.
 */
#include "game/map/flying_ship.h"

namespace game {

const LevelDesign FlyingShip::DESIGN = {
    .parts =
        {
            {4, {"el_4_2"}},
            {7, {"el_7_2"}},
            {13, {"el_13_2"}},
            {22, {"el_22_2", "el_22_3"}},
        },
    .stages =
        {
            {"4", "el_4_2", "7", "el_7_2", "6", "16", "28"},
            {"2", "5", "10", "14", "19", "20", "21", "22", "el_22_2", "el_22_3", "25", "26", "27", "29"},
            {"1", "3", "8", "9", "11", "12", "13", "el_13_2", "15", "17", "18", "23", "24", "30"},
        },
    .refreshAfterLastStage = false,
    .elementsByPosition = false,
    .partsFollowReveal = true,
};

}  // namespace game
