/*
 * Resolves script paths to scene objects or to named elements inside them, and works out where
 * they appear on screen and whether a press there would reach them. FindAll gathers matches of
 * both kinds, FindActive narrows them to a single active one, and TapPoint turns that into a
 * pixel. Objects on a canvas are measured by their RectTransform; others are projected through the
 * camera that shows their layer. Failed lookups and taps give nullopt and explain themselves in
 * error, while ScreenRect gives nullopt without a reason.
 */
#include "app/script/object_lookup.h"

#include <algorithm>
#include <deque>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/named_elements.h"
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

// True when one is the other or its ancestor. Both loops start at the object itself, so equal
// objects count as related; siblings do not.
bool IsRelated(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::GameObject* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const engine::GameObject* o = &b; o; o = o->parent())
    if (o == &a) return true;
  return false;
}

// Zero width or height counts as empty, so rectangles that merely touch at an edge leave nothing
// to tap.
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
  // A layer outside the table has no camera; the test also guards the index at the end.
  if (layer < 0 || layer >= LAYERS) return nullptr;
  // Filled on the first call and reused by later ones, so a camera enabled in between is not
  // picked up by this lookup.
  if (!layerCameras_) {
    std::vector<engine::Camera*> cameras;
    for (auto& root : scene_.roots()) root->GetComponentsInChildren<engine::Camera>(cameras);
    auto& best = layerCameras_.emplace();
    best.fill(nullptr);
    // The strict comparison of depths keeps the first camera found on a tie: depths 0, 5, 5 select
    // the second one. A layer that no enabled camera shows stays null.
    for (engine::Camera* c : cameras) {
      if (!c->isActiveAndEnabled()) continue;
      for (int l = 0; l < LAYERS; ++l)
        if ((c->cullingMask & (1u << l)) && (!best[l] || c->depth > best[l]->depth)) best[l] = c;
    }
  }
  return (*layerCameras_)[static_cast<std::size_t>(layer)];
}

namespace {

// Projects all four corners and takes their bounds, since a rotated box needs more than two
// corners. A unit square turned by 45 degrees becomes about 1.41 wide and high, so the result can
// be larger than the shape itself.
engine::Rect ProjectWorldRect(const engine::Camera& camera, const engine::Affine& world,
                              const engine::Rect& local) {
  const engine::Vec2 corners[] = {
      {local.x, local.y}, {local.xMax(), local.y}, {local.x, local.yMax()}, {local.xMax(), local.yMax()}};
  engine::Vec2 onScreen[4];
  for (int i = 0; i < 4; ++i) onScreen[i] = camera.WorldToScreen(engine::Vec3(world.Apply(corners[i]), 0));
  return engine::BoundsOfPoints(std::span<const engine::Vec2>(onScreen));
}

// An element's own space: its owner's, moved to where the element stands.
engine::Affine ElementWorld(const engine::GameObject& owner, const engine::NamedElements::Element& e) {
  // The offset is applied inside the owner's space, so the owner's scale and rotation act on it:
  // under an owner scaled by 2, an element at (3, 0) stands 6 units away. The element adds no
  // rotation or scale of its own.
  return owner.transform().WorldMatrix() * engine::Affine::FromTRS(e.localPosition, 0, {1, 1, 1});
}

engine::Affine WorldOf(const Target& target) {
  if (!target.isElement()) return target.object->transform().WorldMatrix();
  return ElementWorld(*target.object, target.elements->ElementAt(target.element));
}

// These bounds are already in world space, so the identity transform is passed; the owner's matrix
// would move them twice.
engine::Rect WorldBoundsOnScreen(const engine::Camera& camera, const engine::Rect& bounds) {
  return ProjectWorldRect(camera, engine::Affine{}, bounds);
}

}  // namespace

// An element's path is its owner's path plus its name, the same form FindElements takes apart.
std::string Target::Path() const {
  if (!object) return {};
  if (!elements) return object->Path();
  return object->Path() + "/" + elements->ElementAt(element).name;
}

bool Target::activeSelf() const {
  if (!object) return false;
  return elements ? elements->ElementAt(element).activeSelf : object->activeSelf();
}

// An element is active only if its own flag is set and its owner is active along with the owner's
// ancestors.
bool Target::activeInHierarchy() const {
  if (!object || !object->activeInHierarchy()) return false;
  return !elements || elements->ElementAt(element).activeSelf;
}

namespace {

void CollectOwners(engine::GameObject& o,
                   std::vector<std::pair<engine::GameObject*, const engine::NamedElements*>>& out) {
  // A destroyed object is skipped together with everything below it. Inactive ones are still
  // visited, so that a lookup can report an element as inactive instead of unknown.
  if (o.IsDestroyed()) return;
  for (auto& c : o.components())
    if (auto* elements = dynamic_cast<const engine::NamedElements*>(c.get())) out.emplace_back(&o, elements);
  for (auto& child : o.children()) CollectOwners(*child, out);
}

// PATH's segments before its last one name the owner: the owner's path ends with them (or is them,
// for an absolute path).
bool OwnerMatches(const engine::GameObject& owner, std::string_view ownerPath, bool absolute) {
  const std::string full = owner.Path();
  if (absolute) return full == ownerPath;
  if (ownerPath.empty()) return true;
  // Leaves room for the slash tested below and keeps the index from wrapping below zero.
  if (full.size() < ownerPath.size() + 1) return false;
  // The slash makes the match fall on whole names: "Row" fits "/Map/Row", where the character
  // before it is "/", but not "/Map/BigRow", where it is "g".
  return full.ends_with(ownerPath) && full[full.size() - ownerPath.size() - 1] == '/';
}

}  // namespace

// Elements are few owners with many parts: the owners are found by a walk of the scene's objects
// and each asks its own index for the name, so a lookup stays linear in the objects.
void ObjectLookup::FindElements(std::string_view path, std::vector<Target>& out) const {
  // Splits at the last slash: "/Map/Row/Star" gives the name "Star" and the owner "/Map/Row",
  // while "Row/Star" gives the owner "Row", which any path ending in that name satisfies. A lone
  // "Star" leaves the owner empty and matches under every owner.
  const bool absolute = !path.empty() && path.front() == '/';
  std::string_view rest = absolute ? path.substr(1) : path;
  const auto slash = rest.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  std::string ownerPath =
      slash == std::string_view::npos ? std::string() : std::string(rest.substr(0, slash));
  if (absolute) ownerPath = "/" + ownerPath;
  // A path ending in a slash names no element.
  if (name.empty()) return;
  std::vector<std::pair<engine::GameObject*, const engine::NamedElements*>> owners;
  for (auto& root : scene_.roots()) CollectOwners(*root, owners);
  for (auto& [owner, elements] : owners) {
    const int index = elements->FindElement(name);
    if (index >= 0 && OwnerMatches(*owner, ownerPath, absolute)) out.emplace_back(*owner, *elements, index);
  }
}

std::vector<Target> ObjectLookup::FindAll(std::string_view path) const {
  // Must come first, because front() on an empty view is undefined.
  if (path.empty()) return {};
  std::vector<Target> all;
  if (path.front() != '/') {
    for (engine::GameObject* o : scene_.FindAllByPathSuffix(path, false)) all.emplace_back(*o);
  } else {
    // The suffix search also returns deeper objects: for "/A/B" it can find "/X/A/B". Comparing
    // the full path drops those.
    for (engine::GameObject* o : scene_.FindAllByPathSuffix(path.substr(1), false))
      if (o->Path() == path) all.emplace_back(*o);
  }
  // Elements join the same list, so an object and an element with the same path count as two
  // matches.
  FindElements(path, all);
  return all;
}

// Lists at most five paths to keep messages short; seven targets give five paths followed by ",
// ...".
std::string ObjectLookup::Describe(const std::vector<Target>& targets) {
  std::string text;
  for (std::size_t i = 0; i < targets.size() && i < 5; ++i) text += (i ? ", " : "") + targets[i].Path();
  if (targets.size() > 5) text += ", ...";
  return text;
}

std::optional<Target> ObjectLookup::FindActive(std::string_view path, std::string& error) const {
  std::string quoted = "\"" + std::string(path) + "\"";
  if (path.empty() || path == "/") {
    error = "an object path must name an object";
    return std::nullopt;
  }
  auto all = FindAll(path);
  std::vector<Target> active;
  for (const Target& t : all)
    if (t.activeInHierarchy()) active.push_back(t);
  // Inactive matches do not make a path ambiguous: one active and three inactive objects still
  // give the active one.
  if (active.size() == 1) return active.front();
  if (active.size() > 1) {
    error = quoted + " is ambiguous: " + std::to_string(active.size()) + " active objects match (" +
            Describe(active) + ")";
  } else if (!all.empty()) {
    error = "no active object matches " + quoted + " (inactive: " + Describe(all) + ")";
  } else {
    error = "no object matches " + quoted;
  }
  return std::nullopt;
}

std::optional<engine::Vec2> ObjectLookup::TapPoint(const Target& target, std::string& error) const {
  // The target must hold an object, as those from FindActive do; a default Target would be
  // dereferenced as null here.
  engine::GameObject& object = *target.object;
  auto* rect = object.GetComponent<engine::RectTransform>();
  // Elements and objects without a canvas are reached through colliders, so they need the world
  // checks instead.
  if (target.isElement() || !rect || !rect->canvas()) return WorldTapPoint(target, error);
  engine::Rect visible = rect->VisibleScreenRect();
  if (Empty(visible)) {
    error = object.Path() + " is not visible (masked, off screen or under an inactive canvas)";
    return std::nullopt;
  }
  // The centre of the visible part, not of the whole: a button from x -100 to 100 is tapped at 50
  // when the screen edge cuts it at 0.
  engine::Vec2 point = visible.center();
  if (auto* events = scene_.GetService<engine::EventSystem>()) {
    engine::Graphic* hit = events->Raycast(point);
    // A hit on a parent or child is accepted, because a button's label or background may be the
    // topmost graphic. No hit at all is accepted too.
    if (hit && !IsRelated(hit->gameObject(), object)) {
      error = object.Path() + " is covered at " + PointText(point) + " by " + hit->gameObject().Path();
      return std::nullopt;
    }
  }
  return point;
}

std::optional<engine::Vec2> ObjectLookup::WorldTapPoint(const Target& target, std::string& error) const {
  engine::GameObject& object = *target.object;
  const std::string path = target.Path();
  auto* collider = object.GetComponent<engine::BoxCollider2D>();
  std::optional<engine::Rect> local;
  if (collider) local = collider->LocalRect();
  // Replaces the collider's rectangle with the element's own, but the owner's collider is still
  // required: the press arrives through it.
  if (target.isElement()) local = target.elements->ElementAt(target.element).localRect;
  if (!collider || !collider->isActiveAndEnabled() || !local || !target.activeInHierarchy()) {
    error = path + " cannot be tapped: it is neither an interface object nor an enabled collider";
    return std::nullopt;
  }
  engine::Camera* camera = CameraFor(object);
  if (!camera) {
    error = path + " is not seen by any active camera";
    return std::nullopt;
  }
  engine::Rect onScreen = ProjectWorldRect(*camera, WorldOf(target), *local);
  // Clips to the camera's area and then, if there is a Screen service, to the screen, so the
  // centre chosen below lies in what remains visible.
  engine::Rect visible = engine::Intersection(onScreen, camera->ScreenPixelRect());
  if (const auto* screen = scene_.GetService<engine::Screen>())
    visible = engine::Intersection(
        visible, {0, 0, static_cast<float>(screen->width), static_cast<float>(screen->height)});
  if (Empty(visible)) {
    error = path + " is off screen";
    return std::nullopt;
  }
  engine::Vec2 point = visible.center();
  if (auto* events = scene_.GetService<engine::EventSystem>()) {
    engine::Graphic* hit = events->Raycast(point);
    // Interface graphics lie over the world, so one at this point blocks the tap unless it lets
    // presses through. Being related to the target does not help here, unlike in TapPoint.
    if (hit && !hit->passesPressToWorld) {
      error = path + " is covered at " + PointText(point) + " by " + hit->gameObject().Path();
      return std::nullopt;
    }
  }
  auto& world = engine::ColliderWorld::Of(scene_);
  engine::BoxCollider2D* top = world.Raycast(point);
  // Demands this very collider: one on a child or parent in front also counts as covering it.
  if (top != collider) {
    error = path + " is covered at " + PointText(point) + " by " +
            (top ? top->gameObject().Path() : std::string("nothing it can hear"));
    return std::nullopt;
  }
  if (target.isElement()) {
    // Uses the hit point left by the Raycast just above, so no other raycast on this world may
    // come between. The inverse matrix brings it into the owner's space, where ElementUnder works.
    const engine::Vec2 at = object.transform().WorldMatrix().Inverse().Apply(world.lastHitPoint());
    // Hitting the owner's collider is not enough, as elements may overlap: the element found under
    // the point must be the target. A negative index means there is none.
    if (const int under = target.elements->ElementUnder(at); under != target.element) {
      error = path + " is covered at " + PointText(point) + " by " +
              (under >= 0 ? object.Path() + "/" + target.elements->ElementAt(under).name
                          : std::string("nothing it can hear"));
      return std::nullopt;
    }
  }
  return point;
}

std::optional<engine::Rect> ObjectLookup::ScreenRect(const Target& target) const {
  if (!target.object) return std::nullopt;
  if (target.isElement()) return ElementScreenRect(*target.object, *target.elements, target.element);
  return ScreenRect(*target.object);
}

std::optional<engine::Rect> ObjectLookup::ElementScreenRect(const engine::GameObject& owner,
                                                            const engine::NamedElements& elements,
                                                            int element) const {
  // Without a rectangle of its own an element has no place to report, even if its owner has one.
  const engine::NamedElements::Element e = elements.ElementAt(element);
  if (!e.localRect) return std::nullopt;
  engine::Camera* camera = CameraFor(owner);
  if (!camera) return std::nullopt;
  return ProjectWorldRect(*camera, ElementWorld(owner, e), *e.localRect);
}

// Gives the whole rectangle, without the clipping and cover checks of TapPoint, so it may lie
// partly or wholly off screen.
std::optional<engine::Rect> ObjectLookup::ScreenRect(const engine::GameObject& object) const {
  if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && rect->canvas())
    return rect->ScreenRect();
  auto* collider = object.GetComponent<engine::BoxCollider2D>();
  auto* renderer = object.GetComponent<engine::RendererComponent>();
  if (!collider && !renderer) return std::nullopt;
  engine::Camera* camera = CameraFor(object);
  if (!camera) return std::nullopt;
  // A collider takes precedence over a renderer. Its rectangle is local and needs the object's
  // matrix, whereas renderer bounds are already in world space.
  if (collider) return ProjectWorldRect(*camera, object.transform().WorldMatrix(), collider->LocalRect());
  engine::Rect bounds;
  if (!renderer->WorldBounds(bounds)) return std::nullopt;
  return WorldBoundsOnScreen(*camera, bounds);
}

std::optional<std::string> OwnText(const engine::GameObject& object) {
  // Text wins over TextLabel when an object has both. A component with an empty string still
  // returns a value.
  if (auto* text = object.GetComponent<engine::Text>()) return text->text;
  if (auto* label = object.GetComponent<engine::TextLabel>()) return label->text();
  return std::nullopt;
}

std::optional<std::string> ShownText(const engine::GameObject& object) {
  if (auto own = OwnText(object)) return own;
  // Searches breadth-first, so the nearest level with text wins and, within a level, the earlier
  // object in child order.
  std::deque<const engine::GameObject*> queue{&object};
  while (!queue.empty()) {
    const engine::GameObject* o = queue.front();
    queue.pop_front();
    // Descendants must be active to count, whereas the object's own text was taken above whatever
    // its state.
    if (o != &object && o->activeInHierarchy())
      if (auto text = OwnText(*o)) return text;
    for (auto& child : o->children()) queue.push_back(child.get());
  }
  return std::nullopt;
}

}  // namespace app
