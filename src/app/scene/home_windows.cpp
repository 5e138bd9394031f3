#include "app/scene/home_windows.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/dialogs/window_stack.h"

namespace app {
namespace {

// Above the screens and the economy's windows (100); the gold display (110) still shows over the
// dimming, so a daily claim is seen landing. Dialogs (150) and toasts (200) lie above.
constexpr int HOME_WINDOWS_SORTING_ORDER = 105;

}  // namespace

engine::GameObject& HomeWindowsCanvas(engine::Scene& scene) {
  if (engine::GameObject* root = scene.FindByPath("/HomeWindows")) return *root;
  // The back key's stack takes its place among the frame's steps with the scene, not at the first
  // window opened.
  game::WindowStack::Of(scene);
  engine::GameObject& root = scene.CreateObject("HomeWindows");
  root.AddComponent<engine::Canvas>().sortingOrder = HOME_WINDOWS_SORTING_ORDER;
  return root;
}

}  // namespace app
