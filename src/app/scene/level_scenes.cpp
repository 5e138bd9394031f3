/*
 * Creates one hidden object per level and fills it from that level's JSON description. Each
 * sprite's object is placed at once, while its picture is only noted in the level's LazyArt. A
 * description that can't be read or is damaged is logged and leaves its level empty or partly
 * built, and the other levels are still built.
 */
#include "app/scene/level_scenes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/scene/lazy_art.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/files/asset_reader.h"
#include "engine/files/json_reader.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/flying_ship.h"
#include "game/map/level_beach_club.h"
#include "game/map/level_floating_market.h"
#include "game/map/level_japan_house.h"
#include "game/map/sea_town_level.h"
#include "game/map/tree_farm.h"

namespace app {
namespace {

// TreeFarm leaves the switch on purpose: the last return serves it and also gives a result for a
// value outside the listed keys.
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

// Returns a JSON null after logging, both when the file can't be read and when it doesn't hold an
// object. Callers must test for null before looking up fields.
nlohmann::json ReadDescription(const std::string& assetDir, const std::string& file) {
  auto bytes = engine::ReadAsset(assetDir, file);
  if (!bytes) {
    engine::Log::Error("level scene " + file + " missing: " + bytes.error());
    return nullptr;
  }
  auto scene =
      engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!scene || !scene->is_object()) {
    engine::Log::Error("level scene " + file + " is not a JSON object" +
                       (scene.error().empty() ? "" : ": " + scene.error()));
    return nullptr;
  }
  return *scene;
}

// One sprite of the scene: its object at (x, y), its drawing order and mirroring; the art later.
engine::GameObject& Placed(engine::Scene& scene, engine::GameObject& parent, LazyArt& art,
                           const std::string& name, const nlohmann::json& place, const std::string& file,
                           bool linear) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  object.transform().SetLocalPosition({place.value("x", 0.0f), place.value("y", 0.0f), 0});
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = place.value("order", 0);
  renderer.flipX = place.value("mirror", false);
  // The renderer has no sprite yet; the piece records which file to use, at what scale and with
  // what filtering. A missing pixelsPerUnit counts as 100, just as a missing position counts as 0.
  art.pieces.push_back({engine::Ref<engine::SpriteRenderer>(renderer), nullptr, file,
                        place.value("pixelsPerUnit", 100.0f), linear});
  return object;
}

// Expects the level component to be on the root already, since its levelKey gives the folder
// names. Fields read with at() are required and throw when absent; those read with value() fall
// back to a default.
void BuildLevel(const SceneContext& context, engine::GameObject& root, game::StagedLevel& level) {
  engine::Scene& scene = context.scene;
  const std::string name(game::LevelKeyName(level.levelKey));
  auto& art = root.AddComponent<LazyArt>();
  art.assetDir = context.assetDir;
  const nlohmann::json description = ReadDescription(context.assetDir, "levels/" + name + "/scene.json");
  // The level stays without backdrop, elements and parts, and the check for missing parts at the
  // end is skipped, as the failure is already logged.
  if (description.is_null()) return;
  try {
    const nlohmann::json& backdrop = description.at("backdrop");
    // The backdrop gives its position as a "center" pair, so it is recast into the x and y fields
    // that Placed reads: [3, -2] becomes x 3, y -2.
    nlohmann::json place = {{"x", backdrop.at("center").at(0)},
                            {"y", backdrop.at("center").at(1)},
                            {"order", backdrop.value("order", 0)},
                            {"pixelsPerUnit", backdrop.value("pixelsPerUnit", 100)}};
    engine::GameObject& back = Placed(scene, root, art, "Backdrop", place,
                                      "levels/" + name + "/" + backdrop.value("image", "backdrop.png"), true);
    level.mapRender = engine::Ref<engine::SpriteRenderer>(back.GetComponent<engine::SpriteRenderer>());
    const std::string pictures = "pictures/" + name + "/";
    for (const nlohmann::json& element : description.at("elements")) {
      // Elements and parts take their art from the same folder by number: picture 7 is "7.png"
      // there. Elements are stored in the order of the description.
      const std::string file = pictures + std::to_string(element.at("picture").get<int>()) + ".png";
      level.elements.emplace_back(&Placed(scene, root, art, element.at("name"), element, file, false));
    }
    for (const nlohmann::json& part : description.value("parts", nlohmann::json::array())) {
      const std::string file = pictures + std::to_string(part.at("picture").get<int>()) + ".png";
      const std::string partName = part.at("name");
      // Parts are looked up by name, so if a name occurs twice the later object takes the entry,
      // though both objects stay in the scene.
      level.parts[partName] =
          engine::Ref<engine::GameObject>(&Placed(scene, root, art, partName, part, file, false));
    }
  } catch (const nlohmann::json::exception& e) {
    // What was built before the fault remains. If the third element has no picture number, the
    // first two stay in the level, and no parts are read.
    engine::Log::Error("level scene " + name + " is damaged: " + e.what());
  }
  // Runs after a damaged description too, so the log then names each expected part that is absent.
  for (std::string_view part : level.PartNames())
    if (!level.parts.count(part))
      engine::Log::Warning("level scene " + name + " has no part " + std::string(part));
}

}  // namespace

// The list is in key order with one entry per key, even for a level whose description failed, so a
// level's index equals its key's numeric value.
std::vector<engine::Ref<game::Level>> BuildLevelScenes(const SceneContext& context,
                                                       engine::GameObject& parent) {
  std::vector<engine::Ref<game::Level>> levels;
  for (int k = 0; k < game::LEVEL_COUNT; ++k) {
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
