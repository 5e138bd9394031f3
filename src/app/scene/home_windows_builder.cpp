#include "app/scene/home_windows_builder.h"

#include "app/scene/canvas_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/dialogs/window_stack.h"

namespace app {

engine::GameObject& HomeWindowsCanvas(engine::Scene& scene) {
  if (engine::GameObject* root = scene.FindByPath("/HomeWindows")) return *root;
  // The back key's stack takes its place among the frame's steps with the scene, not at the first
  // window opened.
  game::WindowStack::Of(scene);
  engine::GameObject& root = scene.CreateObject("HomeWindows");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::HOME_WINDOWS;
  return root;
}

}  // namespace app
