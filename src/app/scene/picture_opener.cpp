/*
 * Opens a picture by handing it to a library item and calling that item's OpenUnlocked. The
 * picture must load and the board screen must be free before any item is touched. When the asked
 * level is the current one, the matching item in the controller's list is used. Otherwise a new
 * item is filled by hand under an inactive holder.
 */
#include "app/scene/picture_opener.h"

#include "app/scene/board_screen_builder.h"
#include "app/scene/built_in_picture.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/game_state.h"
#include "game/core/picture_name.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"

namespace app {

bool OpenBuiltInPicture(engine::Scene& scene, const std::string& assetDir, std::string_view level, int number,
                        std::string& error) {
  // Loading comes first, so a missing picture is reported before the state of the board. The
  // loaded pair is used only by an item made below.
  auto picture = LoadBuiltInPicture(assetDir, level, number, error);
  if (!picture) return false;
  BoardScreen* screen = BoardScreen::Find(scene);
  game::GameController* controller = game::GameController::TryInstance();
  if (!screen || !controller) {
    error = "there is no board screen";
    return false;
  }
  if (screen->IsOpen()) {
    error = "\"" + game::GameState::libraryItemName + "\" is open; leave it first (key back)";
    return false;
  }
  const std::string itemName = std::to_string(number);
  if (level == game::map_link::CurrentLevelName()) {
    for (auto& ref : controller->allItems) {
      if (game::LibraryItem* item = ref.get(); item && item->itemName == itemName) {
        item->OpenUnlocked();
        return true;
      }
    }
  }
  // A thumbnail of its own, out of sight: the picture may belong to another level, or the
  // library may not be built yet.
  engine::GameObject* holder = scene.FindByPath("/OpenedPictures");
  if (!holder) {
    holder = &scene.CreateObject("OpenedPictures");
    holder->SetActive(false);
  }
  for (const auto& old : holder->children()) scene.Destroy(*old);
  engine::GameObject& object = scene.CreateObject("LibraryItem_" + itemName, holder);
  auto& item = object.AddComponent<game::LibraryItem>();
  item.itemName = itemName;
  item.pictureName = game::PictureName::Library(level, itemName);
  item.colorImage = picture->color;
  item.grayImage = picture->gray;
  // The two names can differ: pictureName keeps the asked level, while mapName takes the level
  // that is current now.
  item.mapName = game::map_link::CurrentLevelName();
  item.OpenUnlocked();
  return true;
}

}  // namespace app
