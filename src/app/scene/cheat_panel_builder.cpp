/*
 * Builds the testers' panel when the settings allow it: a clear button at the top edge, and a
 * backdrop with a column of labelled buttons that starts hidden. The buttons and the backdrop are
 * stored in the cheat component, which also receives one callback for each cheat. The callbacks
 * find the game's controllers when they run, so this code does not depend on those being built
 * first.
 */
#include "app/scene/cheat_panel_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/overlay_parts.h"
#include "app/scene/ui_assets.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/gold_controller.h"
#include "game/map/map_controller.h"
#include "game/shell/cheat.h"

namespace app {
namespace {

// The open strip: narrow enough to leave the board's top bar and the gold display their taps.
constexpr engine::Vec2 OPEN_BUTTON_SIZE{160, 50};
constexpr engine::Vec2 PANEL_SIZE{700, 880};
constexpr engine::Vec2 BUTTON_SIZE{600, 120};

}  // namespace

void BuildCheatPanel(const SceneContext& context) {
  // With the setting off not even the hidden strip is created, so there is nothing to tap.
  if (!context.settings.debugCheats()) return;
  using namespace overlay;
  engine::Scene& scene = context.scene;
  UiAssets assets(context.assetDir, context.scene);
  engine::GameObject& root = overlay::Canvas(scene, "Cheat", canvas_layers::CHEAT_PANEL);
  auto& cheat = root.AddComponent<game::Cheat>();

  engine::GameObject& open = Place(scene, "OpenCheatButton", root, {0.5f, 1}, OPEN_BUTTON_SIZE);
  // The position is that of the strip's centre, so it goes half its height, 25 units, below the
  // top edge; at 0 the upper half would be off the screen.
  open.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -OPEN_BUTTON_SIZE.y / 2});
  // Unseen, yet hit: players never notice it.
  open.AddComponent<engine::Image>().color = engine::Color::Clear();
  auto& openButton = open.AddComponent<engine::Button>();
  // A pressed look or other feedback would give the hidden strip away.
  openButton.feedback = engine::Button::Feedback::None;

  engine::GameObject& backdrop = Backdrop(scene, "CheatPanel", root, DIM);
  engine::GameObject& panel = Place(scene, "Panel", backdrop, {0.5f, 0.5f}, PANEL_SIZE);
  Panel(panel, assets);
  AddLabel(Place(scene, "Title", panel, {0.5f, 0.9f}, {520, 90}), assets, engine::Message::Verbatim("Cheats"),
           56, INK);
  // The member pointer says which field of the cheat component receives the row's button, so one
  // loop both builds and connects them all.
  struct Row {
    const char* name;
    const char* label;
    const char* art;
    engine::Ref<engine::Button> game::Cheat::*field;
  };
  const Row rows[] = {
      {"GetBoostersButton", "Gold and boosters", "button_primary.png", &game::Cheat::getBoostersButton},
      {"BigBucketButton", "Bomb fills all", "button_primary.png", &game::Cheat::bigBacketButton},
      {"PaintedMapButton", "Paint this level", "button_primary.png", &game::Cheat::paintedMapButton},
      {"OpenAllLevelsButton", "Open all levels", "button_primary.png", &game::Cheat::openAllLevelsButton},
      {"CloseCheatPanelButton", "Close", "button_secondary.png", &game::Cheat::closeCheatPanelButton},
  };
  // Centres run 0.76, 0.605, 0.45, 0.295, 0.14 of the panel's height. A step is 0.155 * 880 =
  // 136.4 units, which leaves about 16 between buttons 120 high. A sixth row would fall at -0.015,
  // below the panel, so adding one needs a smaller step or a taller panel.
  float y = 0.76f;
  for (const Row& row : rows) {
    cheat.*row.field = &LabelButton(scene, assets, row.name, panel, {0.5f, y}, BUTTON_SIZE, row.art,
                                    engine::Message::Verbatim(row.label));
    y -= 0.155f;
  }
  backdrop.SetActive(false);

  // Each controller is looked up and checked by itself, so a missing one does not stop the others
  // from paying out.
  cheat.getBoosters = [] {
    if (game::GoldController* gold = game::GoldController::Instance()) gold->AddGold(game::Cheat::CHEAT_GOLD);
    if (game::BombController* bomb = game::BombController::Instance())
      bomb->GetRewardBomb(game::Cheat::CHEAT_BOOSTERS);
    if (game::BucketController* bucket = game::BucketController::Instance())
      bucket->GetRewardBucket(game::Cheat::CHEAT_BOOSTERS);
  };
  // Despite its name this switches on the board's test bomb and touches no bucket.
  cheat.bigBucket = [] {
    if (game::Board* board = game::Board::Instance()) board->EnableTestBomb();
  };
  cheat.paintMap = [] {
    if (game::MapController* map = game::MapController::Instance()) map->TestPaitedCurrentLevel();
  };
  cheat.openAllLevels = [] {
    if (game::MapController* map = game::MapController::Instance()) map->OpenAllLevels();
  };
  cheat.openCheatButton = &openButton;
  cheat.cheatPanel = &backdrop;
}

}  // namespace app
