/*
 * Builds the closed notice that tells the player a level is locked. The window component goes on
 * the given root, while everything visible hangs under a backdrop: the panel, with its title, lock
 * picture, description and two buttons. The component gets its references after all parts exist,
 * and then the backdrop alone is switched off, so the component's own object is left as it was.
 */
#include "app/scene/landscape_fit.h"
#include "app/scene/map_window_builder.h"
#include "app/scene/ui_assets.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/map/locked_level_window.h"

namespace app {
namespace {

using namespace window_parts;

constexpr engine::Vec2 PANEL{620, 600};

}  // namespace

game::LockedLevelWindow& BuildLockedLevelWindow(engine::Scene& scene, engine::GameObject& root,
                                                const UiAssets& assets) {
  auto& window = root.AddComponent<game::LockedLevelWindow>();
  engine::GameObject& backdrop = Backdrop(scene, "LockedLevelWindowBackground", root);
  engine::GameObject& panel = Panel(scene, "LockedLevelWindow", backdrop, assets, {0.5f, 0.5f}, PANEL);
  panel.AddComponent<LandscapeFit>();
  // The panel starts at the window's own PARKED_X, so the builder and the window share one value
  // for the parked place.
  engine::RectTransform::Of(panel).SetAnchoredPosition({game::LockedLevelWindow::PARKED_X, 0});

  engine::GameObject& title = Place(scene, "Title", panel, {0.5f, 1}, {520, 90});
  // Offsets count from the anchor with y upward, so under a top anchor -110 moves the title down
  // into the panel.
  engine::RectTransform::Of(title).SetAnchoredPosition({0, -110});
  AddLabel(title, assets, engine::Msg("Level locked"), 54, INK);

  engine::GameObject& lock = Place(scene, "Lock", panel, {0.5f, 1}, {110, 110});
  engine::RectTransform::Of(lock).SetAnchoredPosition({0, -215});
  AddSprite(lock, assets, "icon_lock.png").raycastTarget = false;

  engine::GameObject& description = Place(scene, "DescriptionText", panel, {0.5f, 0.5f}, {520, 170});
  engine::RectTransform::Of(description).SetAnchoredPosition({0, -40});
  // Left blank here; the window reaches this text through descriptionText.
  engine::Text& text = AddLabel(description, assets, {}, 36, SOFT_INK);
  text.wrap = true;

  engine::Button& finish = TextButton(scene, "FinishPictureButton", panel, assets, "button_primary.png",
                                      engine::Msg("Finish a picture"), {0.5f, 0}, {420, 120});
  engine::RectTransform::Of(finish.gameObject()).SetAnchoredPosition({0, 120});
  engine::Button& close = CloseButton(scene, panel, assets, {1, 1});
  engine::RectTransform::Of(close.gameObject()).SetAnchoredPosition({-34, -34});

  window.background = engine::Ref<engine::GameObject>(backdrop);
  window.substrate = engine::Ref<engine::GameObject>(panel);
  window.descriptionText = engine::Ref<engine::Text>(text);
  window.finishPictureButton = engine::Ref<engine::Button>(finish);
  window.closeButton = engine::Ref<engine::Button>(close);
  // Switching off the backdrop hides the panel too, as its child.
  backdrop.SetActive(false);
  return window;
}

}  // namespace app
