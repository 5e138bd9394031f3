#include "game/shell/c_utils_scenes.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_requests.h"
#include "game/core/platform.h"
#include "game/shell/screen_fader.h"

namespace game {
namespace {

// The only scene of the game.
constexpr int SCENE_COUNT = 1;

}  // namespace

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
  if (sceneIndex < 0 || sceneIndex >= SCENE_COUNT) {
    engine::Log::Error("CUtils: there is no scene with build index " + std::to_string(sceneIndex));
    return;
  }
  ScreenFader* fader = ScreenFader::TryInstance();
  if (useScreenFader && fader) {
    fader->GotoScene(sceneIndex);
    return;
  }
  engine::Scene* scene = Platform::scene();
  auto* requests = scene ? scene->GetService<engine::SceneRequests>() : nullptr;
  if (!requests) {
    engine::Log::Error("CUtils: this program cannot load scenes");
    return;
  }
  // Coming from the fader, the new scene starts covered and uncovers itself once loaded.
  const bool covered = fader && fader->currentStateName() == ScreenFader::STATE_OUT;
  requests->RequestLoad({.buildIndex = sceneIndex, .covered = covered});
}

void CUtils::ReloadScene(bool useScreenFader) {
  LoadScene(0, useScreenFader);
}

}  // namespace game
