/*
 * Small helpers for putting together overlay screens: a canvas with its sorting order, a backdrop,
 * two kinds of button and a panel picture. Each one adds its objects or components to the scene
 * and returns a reference for the caller to adjust. They keep no state, and connecting the click
 * handlers is left to the caller.
 */
#include "app/scene/overlay_parts.h"

#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app::overlay {

engine::GameObject& Canvas(engine::Scene& scene, const char* name, int sortingOrder) {
  engine::GameObject& root = scene.CreateObject(name);
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return root;
}

engine::GameObject& Backdrop(engine::Scene& scene, const char* name, engine::GameObject& parent,
                             engine::Color color) {
  engine::GameObject& o = Stretch(scene, name, parent);
  // The backdrop takes pointer hits across its whole area, so taps beside the overlay's controls
  // do not reach what lies beneath.
  AddImage(o, {}, color).raycastTarget = true;
  return o;
}

engine::Button& LabelButton(engine::Scene& scene, const UiAssets& assets, const char* name,
                            engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 size,
                            const char* sprite, const engine::Message& label) {
  engine::GameObject& o = Place(scene, name, parent, anchor, size);
  window_parts::AddSprite(o, assets, sprite);
  auto& button = o.AddComponent<engine::Button>();
  // The label is a child stretched over the button, so it follows the button's size; its font size
  // stays at 56, so long labels need a wider button.
  engine::GameObject& text = Stretch(scene, "Label", o);
  AddLabel(text, assets, label, 56, window_parts::BUTTON_INK);
  return button;
}

engine::Button& IconButton(engine::Scene& scene, const UiAssets& assets, const char* name,
                           engine::GameObject& parent, engine::Vec2 anchor, float size, const char* sprite) {
  engine::GameObject& o = Place(scene, name, parent, anchor, {size, size});
  window_parts::AddSprite(o, assets, sprite);
  auto& button = o.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  return button;
}

// Creates no object of its own: the caller places and sizes the one it passes in.
engine::Image& Panel(engine::GameObject& object, const UiAssets& assets) {
  return window_parts::AddSprite(object, assets, "panel_window.png");
}

}  // namespace app::overlay
