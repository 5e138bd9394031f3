/*
 * Builds the ring that marks the focused control and the navigator that owns it, on a canvas of
 * their own. The ring is an empty rectangle whose bars are anchored to its edges, so changing that
 * one rectangle reshapes the whole frame.
 */
#include "app/scene/focus_layer_builder.h"

#include "app/scene/canvas_layers.h"
#include "app/scene/window_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

constexpr float RING_WIDTH = 6;
constexpr engine::Color RING = engine::Color::FromBytes(255, 196, 40);
constexpr engine::Color RING_EDGE = engine::Color::FromBytes(40, 28, 56);

// One side of the ring: a bar along an edge of the ring's rectangle.
void Side(engine::Scene& scene, engine::GameObject& ring, const char* name, engine::Vec2 min,
          engine::Vec2 max, engine::Vec2 size, engine::Color color) {
  // The anchors stretch the bar along one edge, so its size along that edge is 0 extra and only
  // the thickness is given.
  engine::GameObject& o = scene.CreateObject(name, &ring);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetAnchors(min, max);
  rect.SetSizeDelta(size);
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  // The ring lies above other canvases, so it must let taps through to the control beneath.
  image.raycastTarget = false;
}

}  // namespace

void BuildFocusLayer(const SceneContext& context) {
  engine::Scene& scene = context.scene;
  engine::GameObject& root = scene.CreateObject("Focus");
  root.AddComponent<engine::Canvas>().sortingOrder = canvas_layers::FOCUS;
  engine::GameObject& ring = scene.CreateObject("FocusRing", &root);
  ring.AddComponent<engine::RectTransform>();
  // A dark edge inside a bright ring: it reads on light and dark art alike.
  for (auto [width, color, prefix] :
       {std::tuple{RING_WIDTH * 2, RING_EDGE, "Edge"}, std::tuple{RING_WIDTH, RING, "Ring"}}) {
    // The dark bars are made first and are 12 units thick; the 6-unit bright ones then draw over
    // them and leave dark showing.
    const std::string p = prefix;
    Side(scene, ring, (p + "Top").c_str(), {0, 1}, {1, 1}, {0, width}, color);
    Side(scene, ring, (p + "Bottom").c_str(), {0, 0}, {1, 0}, {0, width}, color);
    Side(scene, ring, (p + "Left").c_str(), {0, 0}, {0, 1}, {width, 0}, color);
    Side(scene, ring, (p + "Right").c_str(), {1, 0}, {1, 1}, {width, 0}, color);
  }
  // Only the ring is hidden. The navigator sits on the root, so it stays active meanwhile.
  ring.SetActive(false);
  auto& navigator = root.AddComponent<engine::FocusNavigator>();
  navigator.ring = engine::RectTransform::Of(ring);
}

}  // namespace app
