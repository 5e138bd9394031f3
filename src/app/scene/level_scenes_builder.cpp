/*
 * Creates one hidden object per level key and fills it from that level's JSON description with a
 * backdrop, elements and named parts. BuildLevelScenes makes and hides the root, AddLevel attaches
 * the level component, and BuildLevel reads the description and records what it places in that
 * component. Positions and drawing orders are set at once, while picture files are only queued in
 * the root's LazyArt. A missing description or a failed JSON lookup is logged and leaves that
 * level empty or partly filled.
 */
#include "app/scene/level_scenes_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/scene/scene_shapes.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"
#include "engine/files/json_reader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/vector_shapes.h"
#include "engine/ui/lazy_art.h"
#include "game/map/flying_ship.h"
#include "game/map/level_beach_club.h"
#include "game/map/level_floating_market.h"
#include "game/map/level_japan_house.h"
#include "game/map/sea_town_level.h"
#include "game/map/tree_farm.h"
#include "game/map/zoom.h"

namespace app {
namespace {

// The map's closest zoom (the first run's, to a size of 1) on a 1920-pixel-high screen: the
// backdrop's round edges are cut finely enough for it.
constexpr float CLOSEST_PIXELS_PER_UNIT = 1920.0f / 2;

// Gives the object the component for its key and returns it as the shared StagedLevel base, which
// is all BuildLevel needs. TreeFarm breaks out of the switch and is added after it, so every path
// returns a level and a value outside the listed cases also becomes a TreeFarm.
game::StagedLevel& AddLevel(engine::GameObject& object, game::LevelKey key) {
  switch (key) {
    case game::LevelKey::JapanHome:
      return object.AddComponent<game::LevelJapanHouse>();
    case game::LevelKey::BeachClub:
      return object.AddComponent<game::LevelBeachClub>();
    case game::LevelKey::FloatingMarket:
      return object.AddComponent<game::LevelFloatingMarket>();
    case game::LevelKey::SeaTower:
      return object.AddComponent<game::SeaTownLevel>();
    case game::LevelKey::FlyingShip:
      return object.AddComponent<game::FlyingShip>();
    case game::LevelKey::TreeFarm:
      break;
  }
  return object.AddComponent<game::TreeFarm>();
}

// Each failure comes back as a JSON null, which BuildLevel tests for; a success is an object, so
// the two cannot be confused.
nlohmann::json ReadDescription(const std::string& assetDir, const std::string& file) {
  auto bytes = engine::ReadAsset(assetDir, file);
  if (!bytes) {
    engine::Log::Error("level scene " + file + " missing: " + bytes.error());
    return nullptr;
  }
  // The view borrows the bytes, which live until the function returns, so no copy into a string is
  // needed.
  auto scene =
      engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Valid JSON of another kind, such as an array, is refused too, because fields are looked up by
  // name later.
  if (!scene || !scene->is_object()) {
    engine::Log::Error("level scene " + file + " is not a JSON object" +
                       (scene.error().empty() ? "" : ": " + scene.error()));
    return nullptr;
  }
  return *scene;
}

// One sprite of the scene: its object at (x, y), its drawing order and mirroring; the art later.
engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, engine::LazyArt& art,
                           const std::string& name, const nlohmann::json& place, const std::string& file,
                           bool linear) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  // Absent fields take the defaults given here, but a field of the wrong type makes value() throw,
  // which ends up in BuildLevel's catch.
  object.transform().SetLocalPosition({place.value("x", 0.0f), place.value("y", 0.0f), 0});
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = place.value("order", 0);
  renderer.flipX = place.value("mirror", false);
  // Queues the file with its scale instead of loading it. `linear` is true for a backdrop picture
  // and false for elements and parts.
  art.pieces.push_back({engine::Ref<engine::SpriteRenderer>(renderer), nullptr, file,
                        place.value("pixelsPerUnit", 100.0f), linear});
  return object;
}

// "#rrggbb".
engine::Color ParseColor(const std::string& hex) {
  // A string of another length, or without the leading #, gives white instead of an error.
  if (hex.size() != 7 || hex[0] != '#') return engine::Color::White();
  const auto byte = [&](std::size_t at) {
    // Reads two hex digits: "#8854d0" gives 136 at 1, 84 at 3 and 208 at 5.
    return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
  };
  return engine::Color::FromBytes(byte(1), byte(3), byte(5));
}

// The backdrop as the baker describes it, its shapes in order, drawn as a mesh by the map camera:
// none when the scene lists no shapes.
engine::RendererComponent* BuildShapes(engine::Scene& scene, engine::GameObject& root,
                                       const nlohmann::json& backdrop, const nlohmann::json& world) {
  const nlohmann::json shapes = backdrop.value("shapes", nlohmann::json::array());
  // Tested before any object is created, so the picture branch in BuildLevel does not end up with
  // a second "Backdrop".
  if (shapes.empty()) return nullptr;
  engine::GameObject& object = scene.CreateObject("Backdrop", &root);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.sortingOrder = backdrop.value("order", 0);
  // The rims over every fill, under the elements.
  auto& rims = scene.CreateObject("Rims", &object).AddComponent<engine::MeshRenderer>();
  // A backdrop of order -10 puts its rims at -9, so the orders of the elements have to leave room
  // for this extra step.
  rims.sortingOrder = renderer.sortingOrder + 1;
  auto& drawn = object.AddComponent<SceneShapes>();
  drawn.fills = engine::Ref<engine::MeshRenderer>(renderer);
  drawn.rims = engine::Ref<engine::MeshRenderer>(rims);
  // The camera is taken only if a Zoom exists by now, so Zoom has to be set up before the levels
  // for this to have an effect.
  if (game::Zoom* zoom = game::Zoom::TryInstance()) drawn.camera = zoom->camera;
  const float minX = world.at("minX"), maxX = world.at("maxX"), minY = world.at("minY"),
              maxY = world.at("maxY");
  // Limits become a corner and a size: minX -8 and maxX 8 give x -8 and width 16.
  drawn.shapes.SetBounds({minX, minY, maxX - minX, maxY - minY});
  for (const nlohmann::json& shape : shapes) {
    const std::string kind = shape.at("kind");
    const std::vector<float> v = shape.at("values").get<std::vector<float>>();
    const engine::Color color = ParseColor(shape.value("color", "#ffffff"));
    if ((kind == "rect" || kind == "vgrad") && v.size() == 4) {
      // The values are two opposite corners in either order: 4, 3, 1, 5 gives x 1, y 3, width 3
      // and height 2.
      const engine::Rect r{std::min(v[0], v[2]), std::min(v[1], v[3]), std::abs(v[2] - v[0]),
                           std::abs(v[3] - v[1])};
      // A plain rect passes its colour twice, so both ends of the gradient are equal.
      drawn.shapes.AddRect(r, color, kind == "vgrad" ? ParseColor(shape.value("color2", "#ffffff")) : color);
    } else if (kind == "ellipse" && v.size() == 4) {
      // The values are the centre and two radii. The larger one sets the number of segments, so
      // the longer side stays smooth as well; a radius of 2 is 1920 pixels at the closest zoom.
      const float radius = std::max(v[2], v[3]);
      drawn.shapes.AddEllipse({v[0], v[1]}, {v[2], v[3]}, color,
                              engine::VectorShapes::SegmentsFor(radius, CLOSEST_PIXELS_PER_UNIT));
    } else if (kind == "poly" && v.size() >= 6 && v.size() % 2 == 0) {
      std::vector<engine::Vec2> points;
      // The values are x, y pairs, so 0, 0, 4, 0, 4, 3 makes a triangle.
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) points.push_back({v[i], v[i + 1]});
      drawn.shapes.AddPolygon(points, color);
    } else {
      // A known kind with the wrong number of values lands here too; the remaining shapes are
      // still added.
      engine::Log::Warning("level scene: a backdrop shape of kind \"" + kind + "\" is left out");
    }
  }
  return &renderer;
}

// Needs a level that already knows its key, since the folder names come from it. All placing
// happens in one try block: what was placed before an exception stays, and the rest is skipped.
void BuildLevel(const SceneContext& context, engine::GameObject& root, game::StagedLevel& level) {
  engine::Scene& scene = context.scene;
  const std::string name(game::LevelKeyName(level.levelKey));
  auto& art = root.AddComponent<engine::LazyArt>();
  art.assetDir = context.assetDir;
  const nlohmann::json description = ReadDescription(context.assetDir, "levels/" + name + "/scene.json");
  if (description.is_null()) return;
  try {
    const nlohmann::json& backdrop = description.at("backdrop");
    // Shapes take precedence; the backdrop's picture is used only when there are none.
    if (engine::RendererComponent* shapes = BuildShapes(scene, root, backdrop, description.at("world"))) {
      level.mapRender = engine::Ref<engine::RendererComponent>(*shapes);
    } else {
      // A scene described by its picture only.
      nlohmann::json place = {{"x", backdrop.at("center").at(0)},
                              {"y", backdrop.at("center").at(1)},
                              {"order", backdrop.value("order", 0)},
                              {"pixelsPerUnit", backdrop.value("pixelsPerUnit", 100)}};
      engine::GameObject& back =
          Placed(scene, root, art, "Backdrop", place,
                 "levels/" + name + "/" + backdrop.value("image", "backdrop.png"), true);
      level.mapRender =
          engine::Ref<engine::RendererComponent>(back.GetRequiredComponent<engine::SpriteRenderer>());
    }
    const std::string pictures = "pictures/" + name + "/";
    for (const nlohmann::json& element : description.at("elements")) {
      const std::string file = pictures + std::to_string(element.at("picture").get<int>()) + ".png";
      // The index in level.elements follows the description's list, not the drawing order.
      level.elements.emplace_back(&Placed(scene, root, art, element.at("name"), element, file, false));
    }
    // Parts may be absent, whereas a missing "elements" list throws.
    for (const nlohmann::json& part : description.value("parts", nlohmann::json::array())) {
      const std::string file = pictures + std::to_string(part.at("picture").get<int>()) + ".png";
      const std::string partName = part.at("name");
      // If a name occurs twice, both sprites exist but the map keeps the later one.
      level.parts[partName] =
          engine::Ref<engine::GameObject>(&Placed(scene, root, art, partName, part, file, false));
    }
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("level scene " + name + " is damaged: " + e.what());
  }
  // Runs after the catch, so parts lost to a damaged description are reported as well.
  for (std::string_view part : level.PartNames())
    if (!level.parts.count(part))
      engine::Log::Warning("level scene " + name + " has no part " + std::string(part));
}

}  // namespace

std::vector<engine::Ref<game::Level>> BuildLevelScenes(const SceneContext& context,
                                                       engine::GameObject& parent) {
  std::vector<engine::Ref<game::Level>> levels;
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
    // The cast relies on the keys running from 0 to LEVEL_COUNT - 1; the level of key k is then at
    // index k of the result.
    const auto key = static_cast<game::LevelKey>(k);
    engine::GameObject& root =
        context.scene.CreateObject("Level_" + std::string(game::LevelKeyName(key)), &parent);
    // Hidden before anything is added: nothing awakes (no art is read) until the level is shown.
    root.SetActive(false);
    root.SetLayer(MAP_LAYER);
    game::StagedLevel& level = AddLevel(root, key);
    BuildLevel(context, root, level);
    levels.emplace_back(&level);
  }
  return levels;
}

}  // namespace app
