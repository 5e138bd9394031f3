/*
 * Builds the window that offers a locked picture for watching a video, under a root object
 * supplied by the caller. It lays out title, picture card, hint and two buttons on a panel, then
 * gives the window component references to the parts it works with. The window ends up hidden,
 * with its panel parked to the side.
 */
#include "app/scene/economy_windows_builder.h"
#include "app/scene/landscape_fit.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/unlock_gold_leve_window.h"

namespace app {
namespace {

using namespace window_parts;

// The offsets below are worked out for this height. Measured from the panel's middle, the title
// ends at 250, the card runs from 230 to -40, the hint from -60 to -180, and the unlock button
// starts at -225.
constexpr engine::Vec2 PANEL{620, 840};

}  // namespace

void BuildUnlockWindow(engine::Scene& scene, engine::GameObject& root, const UiAssets& assets) {
  // On the root, so the component is not switched off together with the backdrop.
  auto& window = root.AddComponent<game::UnlockGoldLeveWindow>();
  engine::GameObject& backdrop = Backdrop(scene, "UnlockGoldLeveWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "UnlockGoldLeveWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // Uses the window class's own constant, so the builder and the window agree on the resting
  // place.
  panel.GetComponent<engine::RectTransform>()->SetAnchoredPosition({game::UnlockGoldLeveWindow::PARKED_X, 0});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {540, 100});
  title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -120});
  AddLabel(title, assets, engine::Msg("Unlock this picture"), 54, INK);

  // The picture on a soft card, the lock as a badge on its corner.
  engine::GameObject& card = Place(scene, "PictureCard", panel, {0.5f, 0.5f}, {270, 270});
  card.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 95});
  AddCard(card, assets, ROW).raycastTarget = false;
  engine::GameObject& picture = Place(scene, "Picture", card, {0.5f, 0.5f}, {220, 220});
  auto& pictureImage = picture.AddComponent<engine::Image>();
  pictureImage.preserveAspect = true;
  pictureImage.raycastTarget = false;
  // Hidden until there is a picture to put in it; the card and lock show meanwhile.
  picture.SetActive(false);
  // Anchored at the card's lower right corner, then moved 26 units in and 30 up, so it overlaps
  // the edge.
  engine::GameObject& lock = Place(scene, "Lock", card, {1, 0}, {104, 104});
  lock.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-26, 30});
  AddSprite(lock, assets, "icon_lock.png").raycastTarget = false;

  engine::GameObject& hint = Place(scene, "Hint", panel, {0.5f, 0.5f}, {520, 120});
  hint.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -120});
  engine::Text& hintText =
      AddLabel(hint, assets, engine::Msg("Watch a short video and\nit is yours for free"), 40, SOFT_INK);
  hintText.wrap = true;

  engine::Button& unlock = IconButton(scene, "UnlockButton", panel, assets, "button_primary.png",
                                      "icon_video.png", engine::Msg("Unlock"), {0.5f, 0}, {400, 130});
  unlock.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 130});
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  close.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-34, -34});

  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.closeButton = engine::Ref<engine::Button>(close);
  window.unlockButton = engine::Ref<engine::Button>(unlock);
  window.pictureImage = engine::Ref<engine::Image>(pictureImage);
  // Takes the panel, its child, out of sight too; the root's own state is left to the caller.
  backdrop.SetActive(false);
}

}  // namespace app
