/*
 * Supplies the table for StagedLevel: extra parts under their picture's number, and five groups of
 * names in stage order.
 */
#include "game/map/level_floating_market.h"

namespace game {

// Parts are placed one by one, not with their element. For picture 9, el_9_2 and el_9_3 are in the
// second stage, "9" itself in the third and el_9_4 in the fourth.
const LevelDesign LevelFloatingMarket::DESIGN = {
    .parts =
        {
            {2, {"el_2_2"}},
            {9, {"el_9_2", "el_9_3", "el_9_4"}},
            {10, {"el_10_2"}},
            {12, {"el_12_2", "el_12_3"}},
            {21, {"el_21_2", "el_21_3"}},
            {23, {"el_23_2"}},
            {24, {"el_24_2"}},
            {29, {"el_29_2"}},
            {35, {"el_35_2"}},
        },
    .stages =
        {
            {"17", "22", "34", "36", "38", "37", "4", "27"},
            {"3", "el_9_2", "el_9_3", "6", "1", "28", "el_21_3", "12", "7", "14", "15", "24", "el_24_2", "5"},
            {"9", "20", "26", "el_12_2", "el_12_3", "el_21_2", "21", "13", "31", "32"},
            {"2", "el_2_2", "19", "el_9_4", "30", "18", "11", "10", "el_10_2", "8", "16"},
            {"25", "35", "el_35_2", "23", "el_29_2", "29", "33", "37", "39", "el_23_2"},
        },
    .refreshAfterLastStage = true,
    .elementsByPosition = false,
    .partsFollowReveal = true,
};

}  // namespace game
