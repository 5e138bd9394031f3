/*
 * Supplies the table for StagedLevel, with five stages and extra parts for two pictures, 43 and
 * 46.
 */
#include "game/map/level_japan_house.h"

namespace game {

// Part names here have no underscore after "el" (el43_02, where FlyingShip has el_4_2), and
// elementsByPosition is on, unlike in that level.
const LevelDesign LevelJapanHouse::DESIGN = {
    .parts =
        {
            {43, {"el43_02", "el43_03"}},
            {46, {"el46_02"}},
        },
    .stages =
        {
            {"49", "47", "27", "8", "19", "7", "3", "25"},
            {"48", "26", "23"},
            {"45", "38", "39", "40", "30", "17", "14", "28", "2"},
            {"44", "35", "31", "42", "10", "24", "29", "41", "9", "34", "43", "46", "12", "el43_02",
             "el43_03", "el46_02"},
            {"11", "50", "52", "51", "33", "15", "18", "53", "32", "37", "36", "5", "20", "1", "6", "13",
             "16", "22"},
        },
    .refreshAfterLastStage = false,
    .elementsByPosition = true,
    .partsFollowReveal = true,
};

}  // namespace game
