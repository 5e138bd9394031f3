#pragma once

#include "app/scene/scene_context.h"

namespace game {
class GameController;
}

namespace app {

// The windows of a finished picture and a finished level, on their own canvases over the board
// and the home screen.
//
// "CompleteDialog": slides up over the board when a picture is finished ("WinLevelButton" +10
// gold, "WinRewardLevelButton" +20 after a video, "CloseButton", "ReplayButton", "ShareButton",
// "WatchButton" (the time-lapse over the board), "ExportButton" (the time-lapse as a GIF) or
// when a finished picture is opened again ("RestartLevelButton", "BackFromCompleteButton").
// "CompleteLevelWindow": the level is finished; "NextLevelButton" goes on.
void BuildCompleteWindows(const SceneContext& context, game::GameController& controller);

}  // namespace app
