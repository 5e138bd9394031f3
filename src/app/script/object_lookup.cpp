#include "app/script/object_lookup.h"

#include <algorithm>
#include <deque>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_world.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/render/text_label.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {
namespace {

bool IsRelated(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::GameObject* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const engine::GameObject* o = &b; o; o = o->parent())
    if (o == &a) return true;
  return false;
}

bool Empty(const engine::Rect& r) {
  return r.width <= 0 || r.height <= 0;
}

std::string PointText(engine::Vec2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

}  // namespace

// The camera that shows an object's layer and draws last (highest depth) wins, as on screen. The
// cameras are gathered once per lookup, so a dump of every object stays linear in the scene.
engine::Camera* ObjectLookup::CameraFor(const engine::GameObject& object) const {
  const int layer = object.layer();
  if (layer < 0 || layer >= LAYERS) return nullptr;
  if (!layerCameras_) {
    std::vector<engine::Camera*> cameras;
    for (auto& root : scene_.roots()) root->GetComponentsInChildren<engine::Camera>(cameras);
    auto& best = layerCameras_.emplace();
    best.fill(nullptr);
    for (engine::Camera* c : cameras) {
      if (!c->isActiveAndEnabled()) continue;
      for (int l = 0; l < LAYERS; ++l)
        if ((c->cullingMask & (1u << l)) && (!best[l] || c->depth > best[l]->depth)) best[l] = c;
    }
  }
  return (*layerCameras_)[static_cast<std::size_t>(layer)];
}

namespace {

engine::Rect ProjectWorldRect(const engine::Camera& camera, const engine::Affine& world,
                              const engine::Rect& local) {
  const engine::Vec2 corners[] = {
      {local.x, local.y}, {local.xMax(), local.y}, {local.x, local.yMax()}, {local.xMax(), local.yMax()}};
  engine::Vec2 onScreen[4];
  for (int i = 0; i < 4; ++i) onScreen[i] = camera.WorldToScreen(engine::Vec3(world.Apply(corners[i]), 0));
  return engine::BoundsOfPoints(std::span<const engine::Vec2>(onScreen));
}

engine::Rect WorldBoundsOnScreen(const engine::Camera& camera, const engine::Rect& bounds) {
  return ProjectWorldRect(camera, engine::Affine{}, bounds);
}

}  // namespace

std::vector<engine::GameObject*> ObjectLookup::FindAll(std::string_view path) const {
  if (path.empty()) return {};
  if (path.front() != '/') return scene_.FindAllByPathSuffix(path, false);
  auto all = scene_.FindAllByPathSuffix(path.substr(1), false);
  std::erase_if(all, [&](engine::GameObject* o) { return o->Path() != path; });
  return all;
}

std::string ObjectLookup::Describe(const std::vector<engine::GameObject*>& objects) {
  std::string text;
  for (std::size_t i = 0; i < objects.size() && i < 5; ++i) text += (i ? ", " : "") + objects[i]->Path();
  if (objects.size() > 5) text += ", ...";
  return text;
}

engine::GameObject* ObjectLookup::FindActive(std::string_view path, std::string& error) const {
  std::string quoted = "\"" + std::string(path) + "\"";
  if (path.empty() || path == "/") {
    error = "an object path must name an object";
    return nullptr;
  }
  auto all = FindAll(path);
  std::vector<engine::GameObject*> active;
  for (auto* o : all)
    if (o->activeInHierarchy()) active.push_back(o);
  if (active.size() == 1) return active.front();
  if (active.size() > 1) {
    error = quoted + " is ambiguous: " + std::to_string(active.size()) + " active objects match (" +
            Describe(active) + ")";
  } else if (!all.empty()) {
    error = "no active object matches " + quoted + " (inactive: " + Describe(all) + ")";
  } else {
    error = "no object matches " + quoted;
  }
  return nullptr;
}

std::optional<engine::Vec2> ObjectLookup::TapPoint(engine::GameObject& object, std::string& error) const {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect || !rect->canvas()) return WorldTapPoint(object, error);
  engine::Rect visible = rect->VisibleScreenRect();
  if (Empty(visible)) {
    error = object.Path() + " is not visible (masked, off screen or under an inactive canvas)";
    return std::nullopt;
  }
  engine::Vec2 point = visible.center();
  if (auto* events = scene_.GetService<engine::EventSystem>()) {
    engine::Graphic* hit = events->Raycast(point);
    if (hit && !IsRelated(hit->gameObject(), object)) {
      error = object.Path() + " is covered at " + PointText(point) + " by " + hit->gameObject().Path();
      return std::nullopt;
    }
  }
  return point;
}

std::optional<engine::Vec2> ObjectLookup::WorldTapPoint(engine::GameObject& object,
                                                        std::string& error) const {
  auto* collider = object.GetComponent<engine::BoxCollider2D>();
  if (!collider || !collider->isActiveAndEnabled()) {
    error = object.Path() + " cannot be tapped: it is neither an interface object nor an enabled collider";
    return std::nullopt;
  }
  engine::Camera* camera = CameraFor(object);
  if (!camera) {
    error = object.Path() + " is not seen by any active camera";
    return std::nullopt;
  }
  engine::Rect onScreen = ProjectWorldRect(*camera, object.transform().WorldMatrix(), collider->LocalRect());
  engine::Rect visible = engine::Intersection(onScreen, camera->ScreenPixelRect());
  if (const auto* screen = scene_.GetService<engine::Screen>())
    visible = engine::Intersection(
        visible, {0, 0, static_cast<float>(screen->width), static_cast<float>(screen->height)});
  if (Empty(visible)) {
    error = object.Path() + " is off screen";
    return std::nullopt;
  }
  engine::Vec2 point = visible.center();
  if (auto* events = scene_.GetService<engine::EventSystem>()) {
    engine::Graphic* hit = events->Raycast(point);
    if (hit && !hit->passesPressToWorld) {
      error = object.Path() + " is covered at " + PointText(point) + " by " + hit->gameObject().Path();
      return std::nullopt;
    }
  }
  engine::BoxCollider2D* top = engine::ColliderWorld::Of(scene_).Raycast(point);
  if (top != collider) {
    error = object.Path() + " is covered at " + PointText(point) + " by " +
            (top ? top->gameObject().Path() : std::string("nothing it can hear"));
    return std::nullopt;
  }
  return point;
}

std::optional<engine::Rect> ObjectLookup::ScreenRect(const engine::GameObject& object) const {
  if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && rect->canvas())
    return rect->ScreenRect();
  auto* collider = object.GetComponent<engine::BoxCollider2D>();
  auto* renderer = object.GetComponent<engine::RendererComponent>();
  if (!collider && !renderer) return std::nullopt;
  engine::Camera* camera = CameraFor(object);
  if (!camera) return std::nullopt;
  if (collider) return ProjectWorldRect(*camera, object.transform().WorldMatrix(), collider->LocalRect());
  engine::Rect bounds;
  if (!renderer->WorldBounds(bounds)) return std::nullopt;
  return WorldBoundsOnScreen(*camera, bounds);
}

std::optional<std::string> OwnText(const engine::GameObject& object) {
  if (auto* text = object.GetComponent<engine::Text>()) return text->text;
  if (auto* label = object.GetComponent<engine::TextLabel>()) return label->text();
  return std::nullopt;
}

std::optional<std::string> ShownText(const engine::GameObject& object) {
  if (auto own = OwnText(object)) return own;
  std::deque<const engine::GameObject*> queue{&object};
  while (!queue.empty()) {
    const engine::GameObject* o = queue.front();
    queue.pop_front();
    if (o != &object && o->activeInHierarchy())
      if (auto text = OwnText(*o)) return text;
    for (auto& child : o->children()) queue.push_back(child.get());
  }
  return std::nullopt;
}

}  // namespace app
