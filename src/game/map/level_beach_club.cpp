/*
 * Supplies the stage table for StagedLevel and adds a log line to the reveal of picture 18. Parts
 * may go in a later stage than their element: "6" is in the second stage but el_6_2 in the last,
 * and el_18_3 goes with "18" while el_18_2 waits for the last.
 */
#include "game/map/level_beach_club.h"

#include "engine/core/log.h"
namespace game {

const LevelDesign LevelBeachClub::DESIGN = {
    .parts =
        {
            {4, {"el_4_2"}},
            {6, {"el_6_2"}},
            {18, {"el_18_2", "el_18_3"}},
            {20, {"el_20_2", "el_20_3"}},
            {33, {"el_33_2"}},
            {34, {"el_34_2"}},
            {45, {"el_45_2"}},
        },
    .stages =
        {
            {"5", "7", "14", "17", "24", "27", "31", "32", "40", "41", "52"},
            {"1",  "2",       "6",       "7",  "8",  "10", "13", "15", "18", "el_18_3",
             "20", "el_20_3", "el_20_2", "21", "23", "25", "26", "29", "33", "el_33_2",
             "34", "el_34_2", "35",      "37", "38", "43", "44", "51"},
            {"3", "11", "19", "22", "28", "36", "42"},
            {"30", "46"},
            {"4", "el_4_2", "12", "39", "45", "el_45_2", "47", "48", "49", "50"},
            {"el_6_2", "9", "16", "el_18_2"},
        },
    .refreshAfterLastStage = true,
    .elementsByPosition = false,
    .partsFollowReveal = true,
};

// The base class gets the number first; without that call its handling of the parts would be lost
// for this level.
void LevelBeachClub::AfterShowAnimElement(int numberPicture) {
  StagedLevel::AfterShowAnimElement(numberPicture);
  if (numberPicture == 18) engine::Log::Info("nameElement  ==     18");
}

}  // namespace game
