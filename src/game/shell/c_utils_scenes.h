#pragma once

namespace game::CUtils {

// The CUtils helpers for scene changes (the rest of CUtils is in game/core/c_utils.h). The game
// has one scene, build index 0: loading it again rebuilds it from scratch after the store is
// saved. With the fader the screen is covered first and the new scene uncovers it.
void LoadScene(int sceneIndex, bool useScreenFader);
void ReloadScene(bool useScreenFader);

}  // namespace game::CUtils
