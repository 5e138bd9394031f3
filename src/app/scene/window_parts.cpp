/*
 * Makes the objects and components that the pop-up windows are put together from. Place and
 * Stretch create a child object with its rectangle, and the Add functions put a text or image on
 * an object that exists already. Panels and buttons combine the two and return a reference, so
 * that the caller can shift or adjust the result. Sprites and the font come from UiAssets, which
 * shares them across the scene.
 */
#include "app/scene/window_parts.h"

#include "app/scene/ui_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app::window_parts {
namespace {

// Canvas units at each end of the button art that its rounded cap takes: no label goes there.
constexpr float END_CAP = 30;
// The smallest label size, 24, over the normal 48. The divisor must match the font size that
// IconButton passes to AddLabel.
constexpr float ICON_LABEL_FLOOR = 24.0f / 48;

}  // namespace

// Both anchors are the same point, so the size delta is the object's full size and does not follow
// the parent's.
engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          engine::Vec2 anchor, engine::Vec2 size) {
  engine::GameObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  return o;
}

engine::GameObject& Stretch(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
  engine::GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<engine::RectTransform>().SetStretch();
  return o;
}

// Zero size delta and zero offset clear whatever the rectangle held before; a leftover value would
// push its edges off the anchors.
engine::RectTransform& StretchBetween(engine::GameObject& object, engine::Vec2 min, engine::Vec2 max) {
  auto& rect = engine::RectTransform::Of(object);
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// Verbatim text, such as a number, is stored as plain text, while any other goes in as a message.
// Taps are turned off so that a label does not take them from the button it lies on.
engine::Text& AddText(engine::GameObject& object, std::shared_ptr<engine::Font> font,
                      const engine::Message& text, float size, engine::Color color,
                      engine::TextAnchor alignment, bool wrap) {
  auto& label = object.AddComponent<engine::Text>();
  label.font = std::move(font);
  if (text.verbatim())
    label.text = text.id();
  else
    label.message = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = alignment;
  label.wrap = wrap;
  label.raycastTarget = false;
  return label;
}

engine::Text& AddLabel(engine::GameObject& object, const UiAssets& assets, const engine::Message& text,
                       float size, engine::Color color, bool wrap) {
  return AddText(object, assets.BoldFont(), text, size, color, engine::TextAnchor::MiddleCenter, wrap);
}

// Slicing is the caller's choice here, whatever borders the sprite has; AddSprite decides by the
// borders instead.
engine::Image& AddImage(engine::GameObject& object, engine::Sprite sprite, engine::Color color, bool sliced) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  if (sliced) image.type = engine::Image::Type::Sliced;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Leaves raycastTarget as the component sets it, so a caller adding mere decoration has to clear
// it, as IconButton does for its icon.
engine::Image& AddSprite(engine::GameObject& object, const UiAssets& assets, const std::string& file) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = assets.Sprite(file);
  const engine::Sprite& s = image.sprite;
  // One border above zero is enough. Sliced art then fills the whole rectangle, while art without
  // borders keeps its proportions inside it.
  bool sliced = s.borderLeft > 0 || s.borderBottom > 0 || s.borderRight > 0 || s.borderTop > 0;
  image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
  image.preserveAspect = !sliced;
  return image;
}

// Does not clear raycastTarget, unlike AddImage: the image has to take the taps that the windows
// below should not get.
engine::GameObject& Backdrop(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
  engine::GameObject& o = Stretch(scene, name, parent);
  o.AddComponent<engine::Image>().color = DIM;
  return o;
}

engine::GameObject& Panel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          const UiAssets& assets, engine::Vec2 anchor, engine::Vec2 size) {
  engine::GameObject& o = Place(scene, name, parent, anchor, size);
  AddSprite(o, assets, "panel_window.png");
  return o;
}

engine::Button& TextButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                           const UiAssets& assets, const std::string& art, const engine::Message& text,
                           engine::Vec2 anchor, engine::Vec2 size) {
  engine::GameObject& o = Place(scene, name, parent, anchor, size);
  AddSprite(o, assets, art);
  auto& button = o.AddComponent<engine::Button>();
  engine::GameObject& label = Stretch(scene, "Label", o);
  // Lifts the label 4 units above the middle of the button; IconButton uses the same lift for its
  // icon and label.
  label.GetRequiredComponent<engine::RectTransform>().SetAnchoredPosition({0, 4});
  AddLabel(label, assets, text, 50, BUTTON_INK);
  return button;
}

engine::Button& IconButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                           const UiAssets& assets, const std::string& art, const std::string& icon,
                           const engine::Message& text, engine::Vec2 anchor, engine::Vec2 size) {
  engine::GameObject& o = Place(scene, name, parent, anchor, size);
  AddSprite(o, assets, art);
  auto& button = o.AddComponent<engine::Button>();
  // The icon scales with the button's height: a button 130 high gets an icon of 101.4.
  float iconSize = size.y * 0.78f;
  engine::GameObject& iconObject = Place(scene, "Icon", o, {0, 0.5f}, {iconSize, iconSize});
  // The anchor is the middle of the left edge, so half the icon's size plus 18 leaves a margin of
  // 18 units. For an icon of 101.4 the centre lies at 68.7.
  iconObject.GetRequiredComponent<engine::RectTransform>().SetAnchoredPosition({iconSize * 0.5f + 18, 4});
  AddSprite(iconObject, assets, icon).raycastTarget = false;
  engine::GameObject& label = Stretch(scene, "Label", o);
  auto& rect = label.GetRequiredComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  // Between the icon and the art's rounded right end.
  const float left = iconSize + 18, right = END_CAP;
  // The label spans the button, so a negative delta narrows it and the offset moves it toward the
  // roomier side. For a button of 400 by 130, left is 119.4 and right 30: the width becomes 250.6
  // and the shift 44.7, which puts the label between 119.4 and 370.
  rect.SetSizeDelta({-(left + right), 0});
  rect.SetAnchoredPosition({(left - right) * 0.5f, 4});
  // The icon leaves a short label room: a longer word shrinks (then wraps) to fit beside it, down
  // to half its size, since one long word ("Exportieren") has nowhere to wrap.
  AddLabel(label, assets, text, 48, BUTTON_INK).minFontScale = ICON_LABEL_FLOOR;
  return button;
}

engine::Image& AddCard(engine::GameObject& object, const UiAssets& assets, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  // Passes its own borders of 48, so the card is sliced the same way whatever the art list says
  // about this file.
  image.sprite = assets.Sprite("palette_cell.png", 48, 48, 48, 48);
  image.type = engine::Image::Type::Sliced;
  image.color = color;
  return image;
}

engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& parent, const UiAssets& assets,
                            engine::Vec2 anchor) {
  // Centred on the anchor, so with a corner anchor it hangs over the edge until the caller moves
  // it inward.
  engine::GameObject& o = Place(scene, "CloseButton", parent, anchor, {110, 110});
  AddSprite(o, assets, "icon_close.png");
  auto& button = o.AddComponent<engine::Button>();
  button.feedback = engine::Button::Feedback::Scale;
  return button;
}

}  // namespace app::window_parts
