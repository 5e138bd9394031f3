#pragma once

#include <memory>
#include <string>

#include "engine/image/texture.h"
#include "engine/math/vec.h"
#include "engine/render/vertex.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Font;
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace engine

namespace app {

class UiAssets;

// Building blocks shared by the pop-up windows: one look for panels, buttons and labels.
namespace window_parts {

inline constexpr engine::Color INK = engine::Color::FromBytes(74, 52, 96);
inline constexpr engine::Color SOFT_INK = engine::Color::FromBytes(128, 106, 146);
inline constexpr engine::Color DIM = engine::Color::FromBytes(40, 28, 56, 150);
inline constexpr engine::Color ROW = engine::Color::FromBytes(246, 238, 250);
inline constexpr engine::Color ROW_MARKED = engine::Color::FromBytes(214, 244, 222);
inline constexpr engine::Color SHORT_INK = engine::Color::FromBytes(214, 84, 84);
// Labels on the button art, coral or light blue: dark enough to read at 4.5:1 on either.
inline constexpr engine::Color BUTTON_INK = engine::Color::FromBytes(52, 36, 70);

// An interface object anchored at a point of its parent (fractions), `size` canvas units around it.
engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          engine::Vec2 anchor, engine::Vec2 size);
// An object filling its parent.
engine::GameObject& Stretch(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
// The object's rectangle stretched between two anchors of its parent (fractions), flush with them.
engine::RectTransform& StretchBetween(engine::GameObject& object, engine::Vec2 min = {0, 0},
                                      engine::Vec2 max = {1, 1});
// A text that is no tap target.
engine::Text& AddText(engine::GameObject& object, std::shared_ptr<engine::Font> font,
                      const engine::Message& text, float size, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool wrap = false);
// A centred text in the bold interface font.
engine::Text& AddLabel(engine::GameObject& object, const UiAssets& assets, const engine::Message& text,
                       float size, engine::Color color, bool wrap = false);
// An image that is no tap target, in `color`; sliced by the sprite's borders when asked.
engine::Image& AddImage(engine::GameObject& object, engine::Sprite sprite, engine::Color color = {1, 1, 1, 1},
                        bool sliced = false);
// A sprite of assets/ui/ on the object; sliced when the sprite has borders.
engine::Image& AddSprite(engine::GameObject& object, const UiAssets& assets, const std::string& file);
// A full-screen dimming backdrop that keeps taps from reaching what lies below.
engine::GameObject& Backdrop(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
// The white window panel.
engine::GameObject& Panel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                          const UiAssets& assets, engine::Vec2 anchor, engine::Vec2 size);
// A nine-slice button ("button_primary.png" or "button_secondary.png") with a "Label" child.
engine::Button& TextButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                           const UiAssets& assets, const std::string& art, const engine::Message& text,
                           engine::Vec2 anchor, engine::Vec2 size);
// A nine-slice button with an icon at its left and a "Label" child beside it.
engine::Button& IconButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                           const UiAssets& assets, const std::string& art, const std::string& icon,
                           const engine::Message& text, engine::Vec2 anchor, engine::Vec2 size);
// A white rounded card (the tintable palette cell art) in `color`.
engine::Image& AddCard(engine::GameObject& object, const UiAssets& assets, engine::Color color);
// The round close button of windows.
engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& parent, const UiAssets& assets,
                            engine::Vec2 anchor);

}  // namespace window_parts
}  // namespace app
