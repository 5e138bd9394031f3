/*
 * The TreeFarm design table: four hide stages that together name elements 1 to 27 once each, with
 * el_16_2 leaving in the same stage as element 16.
 */
#include "game/map/tree_farm.h"

namespace game {

const LevelDesign TreeFarm::DESIGN = {
    .parts =
        {
            {16, {"el_16_2"}},
        },
    .stages =
        {
            {"15", "21", "23"},
            {"1", "7", "11", "12", "13", "14", "18", "19", "20"},
            {"3", "4", "5", "6", "10", "16", "el_16_2", "17", "24", "26", "27"},
            {"2", "8", "9", "22", "25"},
        },
    .refreshAfterLastStage = false,
    .elementsByPosition = false,
    .partsFollowReveal = false,
};

}  // namespace game
