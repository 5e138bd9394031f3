/*
 * Fills the home screen's create grid with its two kinds of cell. One function builds the fixed
 * "+" card and returns its button, leaving the caller to attach what a press does. The other turns
 * a finished creation into a library thumbnail: it loads both of the picture's images first and
 * asks the controller's template for a cell only when both are there, so a failed load leaves no
 * empty cell behind.
 */
#include "app/scene/create_tab_builder.h"

#include <algorithm>

#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/create/creation_store.h"
#include "game/library/create_button_size.h"
#include "game/library/game_controller.h"
#include "game/library/library_item.h"
#include "game/shell/local_picture.h"

namespace app {
namespace {

constexpr engine::Color PLUS_CARD = engine::Color::FromBytes(190, 164, 230);
constexpr float BORDER = game::CreateButtonSize::BORDER;

}  // namespace

engine::Button& BuildCreateButton(engine::Scene& scene, const UiAssets& assets, engine::GameObject& grid) {
  using namespace window_parts;
  engine::GameObject& cell = scene.CreateObject("CreateButton", &grid);
  engine::RectTransform::Of(cell);
  // The card is larger than its 300-unit face by BORDER on each side. Hung from its top edge and
  // raised by BORDER, it lets its border stick out over the cell, so the face itself starts at the
  // cell's top.
  engine::GameObject& card = Place(scene, "Card", cell, {0.5f, 1}, {300 + 2 * BORDER, 300 + 2 * BORDER});
  auto& cardRect = engine::RectTransform::Of(card);
  cardRect.SetPivot({0.5f, 1});
  cardRect.SetAnchoredPosition({0, BORDER});
  AddCard(card, assets, PLUS_CARD);
  engine::GameObject& plus = Place(scene, "Label", card, {0.5f, 0.56f}, {240, 200});
  // Neither label is a raycast target, so a tap on the text still reaches the card's button.
  AddLabel(plus, assets, engine::Message::Verbatim("+"), 200, engine::Color::White()).raycastTarget = false;
  engine::GameObject& caption = Place(scene, "Caption", card, {0.5f, 0.16f}, {280, 60});
  AddLabel(caption, assets, engine::Msg("New picture"), 38, engine::Color::White()).raycastTarget = false;
  // The card takes the tap, as a thumbnail's picture does.
  auto& button = card.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  cell.AddComponent<game::CreateButtonSize>().card = engine::Ref<engine::RectTransform>(cardRect);
  return button;
}

void AddCreationItem(game::GameController& controller, engine::GameObject& grid,
                     const std::string& pictureName) {
  // Without a template no cell can be made, so the files are not even read.
  if (!controller.libraryItemTemplate) return;
  std::string reason;
  engine::Sprite color = game::LocalPicture::Load(controller.dataFolder,
                                                  game::CreationStore::ColorFileName(pictureName), &reason);
  // The gray image is tried only after the colour one has loaded; otherwise its outcome could
  // overwrite the reason the colour image failed.
  engine::Sprite gray =
      color ? game::LocalPicture::Load(controller.dataFolder, game::CreationStore::GrayFileName(pictureName),
                                       &reason)
            : engine::Sprite{};
  if (!color || !gray) {
    engine::Log::Warning("create tab: \"" + pictureName + "\" left out (" + reason + ")");
    return;
  }
  game::LibraryItem& item = controller.libraryItemTemplate(grid, pictureName);
  item.itemName = pictureName;
  item.pictureName = pictureName;
  item.colorImage = std::move(color);
  item.grayImage = std::move(gray);
  item.dataFolder = controller.dataFolder;
}

}  // namespace app
