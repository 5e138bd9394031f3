#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/i18n/message.h"

namespace engine {
class GameObject;
class RectTransform;
class Texture;
}  // namespace engine

namespace services {
class GalleryPicker;
}

namespace game {

class CreateManager;

// The game controller's side of the create tab: the list of pictures made from photos with its
// fixed first "new picture" cell, the pick from the gallery, and the way into and out of the edit
// view. Kept apart from the GameController, which reaches it through its createFlow: its tab
// switch calls OnCreateTabClick, and its back key asks TakeBackKey before the home screen quits.
class CreateFlow : public engine::Component {
 public:
  static constexpr engine::MessageText PICK_TITLE = engine::Msg("Select a PNG image");
  static constexpr const char* PICK_MIME = "image/png";
  static constexpr engine::MessageText LOAD_FAILED = engine::Msg("Couldn't load texture");
  static constexpr float LOAD_FAILED_SECONDS = 1.5f;

  // Scene data: the tab's list view (the home screen's create tab) and the edit view, the edit
  // view's manager, the grid of made pictures (its first child is the fixed cell that stays), the
  // gallery, and the library item template: it makes the grid entry for a made picture's name.
  engine::Ref<engine::GameObject> createListItems;
  engine::Ref<engine::GameObject> createScreen;
  engine::Ref<CreateManager> createManager;
  engine::Ref<engine::RectTransform> createGridLayout;
  engine::Ref<services::GalleryPicker> gallery;
  std::function<void(engine::GameObject& grid, const std::string& pictureName)> makeItem;

  CreateFlow() { DisableUpdates(); }

  void OnCreateTabClick();
  void OnCreateButtonClick();
  void OnBackFromCreateScreen();
  void PickImage(int maxSize);
  // What the gallery answered: a path, or none when the player cancelled.
  void OnImagePicked(const std::optional<std::string>& path, int maxSize);
  // The picked photo, loaded (or none, with the reason): the edit view, or the refusal's toast.
  void OnImageLoaded(const std::string& path, std::shared_ptr<engine::Texture> texture,
                     const std::string& reason);

  // The back key, for the parts of the tab that stand over the home screen, topmost first: an
  // open gallery (it cancels the pick itself), then the edit view (back to the list). False when
  // neither is up, so the key is the home screen's.
  bool TakeBackKey();
};

}  // namespace game
