#include "app/script/scene_dump.h"

#include <algorithm>

#include "app/app.h"
#include "app/script/object_lookup.h"
#include "engine/core/game_object.h"
#include "engine/core/named_elements.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board.h"
#include "game/board/board_labels.h"
#include "game/board/board_tile_names.h"
#include "game/board/keyboard_cursor.h"
#include "game/board/tile.h"
#include "game/core/game_state.h"
#include "game/library/library_item.h"

namespace app {
namespace {

nlohmann::ordered_json RectJson(const engine::Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

nlohmann::ordered_json SpriteJson(const engine::Sprite& sprite) {
  if (!sprite) return nullptr;
  return {{"name", sprite.texture->name()},
          {"width", sprite.texture->width()},
          {"height", sprite.texture->height()}};
}

// A component's named parts, as children listed before the object's own: a tile tells whether it
// carries the wrong-number mark.
void DumpElements(const ObjectLookup& lookup, const engine::GameObject& owner,
                  const engine::NamedElements& elements, nlohmann::ordered_json& out) {
  const auto* names = dynamic_cast<const game::BoardTileNames*>(&elements);
  const game::Board* board = names ? names->board.get() : nullptr;
  const std::string prefix = owner.Path() + "/";
  const engine::Affine& world = owner.transform().WorldMatrix();
  const float alpha = board && board->layers().labels() ? board->layers().labels()->alpha() : 1.0f;
  for (int i = 0, n = elements.ElementCount(); i < n; ++i) {
    const engine::NamedElements::Element e = elements.ElementAt(i);
    nlohmann::ordered_json entry = {{"path", prefix + e.name},
                                    {"active", owner.activeInHierarchy() && e.activeSelf},
                                    {"activeSelf", e.activeSelf}};
    if (auto rect = lookup.ElementScreenRect(owner, elements, i)) entry["rect"] = RectJson(*rect);
    if (e.text) entry["text"] = *e.text;
    const engine::Vec3 p = world.Apply(e.localPosition);
    entry["position"] = {p.x, p.y, p.z};
    entry["scale"] = {1.0f, 1.0f, 1.0f};
    entry["alpha"] = alpha;
    entry["errorMark"] = board && board->tiles().all()[static_cast<std::size_t>(i)]->isErrored;
    out.push_back(std::move(entry));
  }
}

void DumpObject(const ObjectLookup& lookup, const engine::GameObject& o, nlohmann::ordered_json& out) {
  nlohmann::ordered_json entry = {
      {"path", o.Path()}, {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}};
  if (auto rect = lookup.ScreenRect(o)) entry["rect"] = RectJson(*rect);
  if (auto* rt = o.GetComponent<engine::RectTransform>(); rt && rt->canvas())
    entry["visibleRect"] = RectJson(rt->VisibleScreenRect());
  if (auto text = OwnText(o)) entry["text"] = *text;
  // World objects: where they are and how they look, for checks of moves, zooms and fades.
  if (!o.GetComponent<engine::RectTransform>()) {
    const engine::Vec3 p = o.transform().position(), s = o.transform().localScale();
    entry["position"] = {p.x, p.y, p.z};
    entry["scale"] = {s.x, s.y, s.z};
    if (auto* renderer = o.GetComponent<engine::RendererComponent>()) entry["alpha"] = renderer->alpha();
    if (auto* camera = o.GetComponent<engine::Camera>()) entry["orthographicSize"] = camera->orthographicSize;
  }
  // A thumbnail tells which of its pictures it shows: "gray", "progress" or "color".
  if (auto* item = o.GetComponent<game::LibraryItem>()) entry["shownImage"] = std::string(item->shownImage());
  // The keyboard's cursor: its tile (picture pixel), or null until a key shows it.
  if (auto* cursor = o.GetComponent<game::KeyboardCursor>())
    entry["tile"] = cursor->shown() ? nlohmann::json::array({cursor->x(), cursor->y()}) : nlohmann::json();
  out.push_back(std::move(entry));
  for (auto& c : o.components())
    if (auto* elements = dynamic_cast<const engine::NamedElements*>(c.get()))
      DumpElements(lookup, o, *elements, out);
  for (auto& child : o.children())
    if (!child->IsDestroyed()) DumpObject(lookup, *child, out);
}

nlohmann::ordered_json GameStateJson() {
  using game::GameState;
  const engine::Color& c = GameState::selectedColor;
  return {{"continuousPaint", GameState::continuousPaint}, {"selectedNumber", GameState::selectedNumber},
          {"selectedColor", {c.r, c.g, c.b, c.a}},         {"colorImage", SpriteJson(GameState::colorImage)},
          {"grayImage", SpriteJson(GameState::grayImage)}, {"libraryItemName", GameState::libraryItemName}};
}

}  // namespace

nlohmann::ordered_json DumpBoard() {
  const game::Board* board = game::Board::TryInstance();
  if (!board || !board->loaded() || !board->gameObject().activeInHierarchy()) return nullptr;
  const int tiles = board->tiles().count();
  const int painted = static_cast<int>(board->tiles().painted().size());
  return {{"tiles", tiles}, {"painted", painted}, {"unpainted", tiles - painted}};
}

nlohmann::ordered_json DumpScene(App& app) {
  engine::Scene& scene = app.scene();
  ObjectLookup lookup(scene);
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (auto& root : scene.roots())
    if (!root->IsDestroyed()) DumpObject(lookup, *root, objects);
  return {{"screen", {{"width", app.screen().width}, {"height", app.screen().height}}},
          {"frame", scene.time().frameCount()},
          {"time", scene.time().time()},
          {"objects", std::move(objects)},
          {"gameState", GameStateJson()},
          {"board", DumpBoard()},
          {"settings", nlohmann::ordered_json::parse(app.config().settings.Redacted().dump())}};
}

nlohmann::ordered_json DumpPrefs(const engine::Prefs& prefs) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto entries = prefs.Entries();
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  for (const auto& e : entries) {
    nlohmann::ordered_json value;
    if (e.type == "int") {
      value = prefs.GetInt(e.key);
    } else if (e.type == "float") {
      value = prefs.GetFloat(e.key);
    } else {
      value = e.value;
    }
    out[e.key] = {{"type", e.type}, {"value", std::move(value)}};
  }
  return out;
}

}  // namespace app
