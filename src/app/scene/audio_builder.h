#pragma once

#include <string>

#include "app/scene/scene_context.h"

namespace game {
class Music;
}  // namespace game

namespace app {

// "Audio": the game's music and sound effects with their clips from assets/music and
// assets/sounds. Built before the screens, whose buttons play through it.
void BuildAudio(const SceneContext& context);
// The music's tracks from ASSETS/music (the browser's page fetches them after the first screen and
// loads them again then).
void LoadMusicClips(game::Music& music, const std::string& assetDir);
// The tracks of Music::Type MainMusic1 .. MainMusic3, under the assets.
inline constexpr const char* MUSIC_FILES[] = {"music/MainMusic1.wav", "music/MainMusic2.wav",
                                              "music/MainMusic3.wav"};

}  // namespace app
