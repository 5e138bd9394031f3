#include "app/script/scene_dump.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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

// Takes the scene's object entries one by one, in tree order.
using ObjectEntries = std::function<void(nlohmann::ordered_json&&)>;

nlohmann::ordered_json RectJson(const engine::Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

nlohmann::ordered_json SpriteJson(const engine::Sprite& sprite) {
  // An empty sprite becomes JSON null, so its key stays in the output and no texture is read.
  if (!sprite) return nullptr;
  return {{"name", sprite.texture->name()},
          {"width", sprite.texture->width()},
          {"height", sprite.texture->height()}};
}

// A component's named parts, as children listed before the object's own: a tile tells whether it
// carries the wrong-number mark.
void DumpElements(const ObjectLookup& lookup, const engine::GameObject& owner,
                  const engine::NamedElements& elements, const ObjectEntries& out) {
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
    out(std::move(entry));
  }
}

void DumpObject(const ObjectLookup& lookup, const engine::GameObject& o, const ObjectEntries& out) {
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
  out(std::move(entry));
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

// The text as nlohmann's dump with an indent of 2 writes it, each entry dumped on its own and
// indented to its depth, so a dump of tens of thousands of tiles never holds the whole document.
bool WriteSceneDump(App& app, const engine::AtomicFileWriter::Sink& sink) {
  bool ok = true;
  auto put = [&](std::string_view text) {
    if (ok) ok = sink(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  // A value nested `depth` levels deep: every line after its first moves right by two per level.
  std::string text;
  auto putValue = [&](const nlohmann::ordered_json& value, int depth) {
    // Replacement characters rather than a failure, should an object name hold broken UTF-8.
    text = value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::string pad = "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
      put(std::string_view(text).substr(from, at - from));
      put(pad);
      from = at + 1;
    }
    put(std::string_view(text).substr(from));
  };
  auto putMember = [&](const char* name, const nlohmann::ordered_json& value, bool last = false) {
    put("  \"");
    put(name);
    put("\": ");
    putValue(value, 1);
    put(last ? "\n" : ",\n");
  };

  engine::Scene& scene = app.scene();
  put("{\n");
  putMember("screen", {{"width", app.screen().width}, {"height", app.screen().height}});
  putMember("frame", scene.time().frameCount());
  putMember("time", scene.time().time());
  put("  \"objects\": [");
  bool first = true;
  ObjectLookup lookup(scene);
  const ObjectEntries entries = [&](nlohmann::ordered_json&& entry) {
    put(first ? "\n    " : ",\n    ");
    first = false;
    putValue(entry, 2);
  };
  for (auto& root : scene.roots())
    if (!root->IsDestroyed()) DumpObject(lookup, *root, entries);
  put(first ? "],\n" : "\n  ],\n");
  putMember("gameState", GameStateJson());
  putMember("board", DumpBoard());
  putMember("settings", nlohmann::ordered_json::parse(app.config().settings.Redacted().dump()), true);
  put("}\n");
  return ok;
}

nlohmann::ordered_json DumpPrefs(const engine::Prefs& prefs) {
  // Starts as an object, so an empty store gives {} and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto entries = prefs.Entries();
  // The output keeps insertion order, so sorting gives the same key order whatever order Entries
  // returns.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  for (const auto& e : entries) {
    nlohmann::ordered_json value;
    // Int and float go through their typed getters to come out as numbers; an entry of another
    // type is written with the value it carries.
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
