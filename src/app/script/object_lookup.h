#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class Camera;
class GameObject;
class NamedElements;
class Scene;
}  // namespace engine

namespace app {

// What a script path names: an object, or one element a component of an object exposes as its
// child (a board's "Tile_X_Y").
struct Target {
  engine::GameObject* object = nullptr;
  const engine::NamedElements* elements = nullptr;
  int element = -1;

  Target() = default;
  Target(engine::GameObject& o) : object(&o) {}  // NOLINT: an object is a target as it is
  Target(engine::GameObject& owner, const engine::NamedElements& source, int index)
      : object(&owner), elements(&source), element(index) {}

  bool isElement() const { return elements != nullptr; }
  std::string Path() const;
  bool activeSelf() const;
  bool activeInHierarchy() const;
  bool operator==(const Target&) const = default;
};

// Objects as scripts name them. "/A/B" is the path from the root; "B" or "A/B" is the ONE active
// object whose path ends so. None or several is an error that says which, never a guess.
// A lookup serves one script command: it remembers the scene's cameras from its first question.
class ObjectLookup {
 public:
  explicit ObjectLookup(engine::Scene& scene) : scene_(scene) {}

  // The one object or element PATH names (active only for relative paths); nothing with the reason
  // otherwise.
  std::optional<Target> FindActive(std::string_view path, std::string& error) const;
  // Every object or element, active or not, that PATH could name.
  std::vector<Target> FindAll(std::string_view path) const;

  // The centre of what a player would touch to hit the object, in screen pixels: the visible part
  // of an interface rectangle, or a collider's rectangle as its camera shows it. Nothing, with the
  // reason, when the object is masked, off screen or covered by something else there.
  // An element's is the centre of its rectangle, where its owner's collider passes the pointer to it.
  std::optional<engine::Vec2> TapPoint(const Target& target, std::string& error) const;

  // The object's screen rectangle (interface rectangle or projected collider / renderer bounds).
  std::optional<engine::Rect> ScreenRect(const engine::GameObject& object) const;
  std::optional<engine::Rect> ScreenRect(const Target& target) const;
  // An element's: its rectangle as its owner's camera shows it.
  std::optional<engine::Rect> ElementScreenRect(const engine::GameObject& owner,
                                                const engine::NamedElements& elements, int element) const;

  static std::string Describe(const std::vector<Target>& targets);

 private:
  std::optional<engine::Vec2> WorldTapPoint(const Target& target, std::string& error) const;
  void FindElements(std::string_view path, std::vector<Target>& out) const;

  engine::Camera* CameraFor(const engine::GameObject& object) const;

  static constexpr int LAYERS = 32;
  engine::Scene& scene_;
  // Per layer, the active camera that draws it last; gathered on first use.
  mutable std::optional<std::array<engine::Camera*, LAYERS>> layerCameras_;
};

// The text an object shows: its own Text or TextLabel.
std::optional<std::string> OwnText(const engine::GameObject& object);
// Its own text, else that of its first active descendant with one (a button's label).
std::optional<std::string> ShownText(const engine::GameObject& object);

}  // namespace app
