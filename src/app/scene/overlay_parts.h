#pragma once

#include <string>

#include "app/scene/window_parts.h"
#include "engine/image/texture.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace app {

class UiAssets;

// Small builders shared by the overlay windows (adverts, break time, tutorial).
namespace overlay {

// Same ink and layout helpers as the pop-up windows, so both keep one look.
using window_parts::AddImage;
using window_parts::AddLabel;
using window_parts::INK;
using window_parts::Place;
using window_parts::SOFT_INK;
using window_parts::Stretch;
inline constexpr engine::Color DIM = engine::Color::FromBytes(36, 24, 48, 150);

// A root canvas drawn above lower sorting orders.
engine::GameObject& Canvas(engine::Scene& scene, const char* name, int sortingOrder);
// A full-screen dimming image that keeps taps from what lies below.
engine::GameObject& Backdrop(engine::Scene& scene, const char* name, engine::GameObject& parent,
                             engine::Color color);
// A sliced button with a centred label object "Label".
engine::Button& LabelButton(engine::Scene& scene, const UiAssets& assets, const char* name,
                            engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 size,
                            const char* sprite, const engine::Message& label);
// A round icon button (the close control).
engine::Button& IconButton(engine::Scene& scene, const UiAssets& assets, const char* name,
                           engine::GameObject& parent, engine::Vec2 anchor, float size, const char* sprite);
// The window backdrop panel, sliced.
engine::Image& Panel(engine::GameObject& object, const UiAssets& assets);

}  // namespace overlay
}  // namespace app
