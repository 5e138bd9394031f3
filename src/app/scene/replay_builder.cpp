/*
 * Adds the replay to a board screen that is already built and wires it to the buttons of the
 * finished-picture window. It creates a hidden sprite object in the board's world, a hidden
 * full-canvas button for skipping, and the controller that gets both. Clicks and the game
 * controller's export hook all go through one reference to that controller.
 */
#include "app/scene/replay_builder.h"

#include "app/scene/board_screen_builder.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/board/board.h"
#include "game/library/game_controller.h"
#include "game/library/replay/replay_controller.h"
#include "services/gallery/picture_folders.h"

namespace app {

void BuildReplay(engine::Scene& scene, engine::GameObject& canvasRoot, game::GameController& controller,
                 engine::Button& watch, engine::Button& exportButton, const std::string& dataDir) {
  BoardScreen* screen = BoardScreen::Find(scene);
  engine::GameObject* controllers = scene.FindByPath("/BoardControllers");
  engine::GameObject* world = scene.FindByPath("/BoardScreen/BoardWorld");
  // Everything needed is checked before anything is created, so a failure leaves no half-built
  // replay; the buttons just get no listeners here.
  if (!screen || !screen->board || !controllers || !world) {
    engine::Log::Error("replay: the board screen is not built");
    return;
  }
  engine::GameObject& art = scene.CreateObject("ReplayArt", world);
  // Sharing the board's layer lets whatever draws the board draw this sprite too.
  art.SetLayer(screen->board->gameObject().layer());
  art.AddComponent<engine::SpriteRenderer>().sortingOrder = 10;
  art.SetActive(false);

  engine::GameObject& skip = window_parts::Stretch(scene, "ReplaySkip", canvasRoot);
  // The image is invisible but gives the button a surface to hit over the whole canvas.
  skip.AddComponent<engine::Image>().color = engine::Color::Clear();
  auto& skipButton = skip.AddComponent<engine::Button>();
  skip.SetActive(false);

  auto& replay = scene.CreateObject("Replay", controllers).AddComponent<game::ReplayController>();
  replay.board = screen->board;
  replay.replayArt = engine::Ref<engine::GameObject>(art);
  replay.skipCatcher = engine::Ref<engine::GameObject>(skip);
  replay.dataFolder = dataDir;
  // The folder is asked for when the function is called, not while building.
  replay.exportFolder = [] { return services::UserPicturesFolder(); };

  // The callbacks keep this reference and test it on each call, so a click after the controller is
  // gone does not touch a dead object.
  engine::Ref<game::ReplayController> ref(replay);
  skipButton.onClick.AddListener(skipButton, [ref] {
    if (game::ReplayController* r = ref.get()) r->Skip();
  });
  watch.onClick.AddListener(watch, [ref] {
    if (game::ReplayController* r = ref.get()) r->Watch();
  });
  exportButton.onClick.AddListener(exportButton, [ref] {
    game::ReplayController* r = ref.get();
    // Where nothing can be exported, the window's sharing notice says so.
    if (!r || !r->Export())
      if (game::GameController* c = game::GameController::TryInstance()) c->ShareCompleteGame();
  });
  // Unlike the button, this hook passes true to Export and returns the outcome to its caller
  // instead of showing the sharing notice. It also returns false when the replay controller is
  // gone.
  controller.exportTimeLapse = [ref] {
    game::ReplayController* r = ref.get();
    return r && r->Export(true);
  };
}

}  // namespace app
