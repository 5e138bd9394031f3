// Checks the level scene descriptions in assets/levels/: every element and every extra part the
// level scenes show and hide has a place, an image and a sensible size in the map's world.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/image/image_codec.h"

namespace {

struct LevelScene {
  const char* name;
  int elements;
  std::vector<std::string> parts;
};

std::vector<std::string> Range(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> lists) {
  std::vector<std::string> out;
  for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
  return out;
}

// The extra parts, by element, that the level scenes fade with their elements.
const std::vector<LevelScene>& Scenes() {
  static const std::vector<LevelScene> scenes = {
      {"JapanHome", 53, {"el43_02", "el43_03", "el46_02"}},
      {"BeachClub",
       52,
       {"el_4_2", "el_6_2", "el_18_2", "el_18_3", "el_20_2", "el_20_3", "el_33_2", "el_34_2", "el_45_2"}},
      {"FloatingMarket",
       39,
       {"el_2_2", "el_9_2", "el_9_3", "el_9_4", "el_10_2", "el_12_2", "el_12_3", "el_21_2", "el_21_3",
        "el_23_2", "el_24_2", "el_29_2", "el_35_2"}},
      {"SeaTower", 37,
       Join({{"el_1_2", "el_4_2"},
             Range("el_7_", 2, 7),
             {"el_11_2", "el_12_2", "el_14_2", "el_15_2"},
             Range("el_20_", 2, 6),
             Range("el_24_", 2, 4),
             {"el_26_2"},
             Range("el_28_", 2, 5),
             {"el_30_2", "el_30_3", "el_31_2"}})},
      {"FlyingShip", 30, {"el_4_2", "el_7_2", "el_13_2", "el_22_2", "el_22_3"}},
      {"TreeFarm", 27, {"el_16_2"}},
  };
  return scenes;
}

// The element a part belongs to: the number after "el" (and an optional '_').
int ElementOf(const std::string& part) {
  std::size_t i = 2;
  if (part[i] == '_') ++i;
  return std::stoi(part.substr(i));
}

nlohmann::json LoadScene(const std::string& level) {
  std::ifstream in(std::string(HUEVILLE_SOURCE_DIR) + "/assets/levels/" + level + "/scene.json");
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

// A placed object stands in the world, is drawn at a size one can see and names a real picture.
void CheckPlaced(const nlohmann::json& o, const nlohmann::json& world, int elements,
                 const std::string& where) {
  ASSERT_TRUE(o.contains("x") && o.contains("y") && o.contains("size") && o.contains("order") &&
              o.contains("picture"))
      << where;
  double x = o["x"], y = o["y"], size = o["size"];
  EXPECT_GE(x, world["minX"].get<double>()) << where;
  EXPECT_LE(x, world["maxX"].get<double>()) << where;
  EXPECT_GE(y, world["minY"].get<double>()) << where;
  EXPECT_LE(y, world["maxY"].get<double>()) << where;
  // Big enough to tap and see in the full view, and no wider than that view on a portrait screen.
  EXPECT_GE(size, 0.3) << where;
  EXPECT_LE(size, 9.0) << where;
  int picture = o["picture"];
  EXPECT_GE(picture, 1) << where;
  EXPECT_LE(picture, elements) << where;
}

TEST(LevelSceneTest, EveryElementAndPartHasAPlace) {
  for (const LevelScene& level : Scenes()) {
    nlohmann::json scene = LoadScene(level.name);
    ASSERT_TRUE(scene.is_object()) << level.name << ": no readable scene.json";
    EXPECT_EQ(scene["level"], level.name);
    const nlohmann::json& world = scene["world"];

    const nlohmann::json& elements = scene["elements"];
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(level.elements)) << level.name;
    for (int n = 1; n <= level.elements; ++n) {
      const nlohmann::json& e = elements[static_cast<std::size_t>(n - 1)];
      std::string where = std::string(level.name) + " element " + std::to_string(n);
      // The scene finds elements by these names, and element n shows picture n.
      EXPECT_EQ(e["name"], std::to_string(n)) << where;
      EXPECT_EQ(e["picture"], n) << where;
      CheckPlaced(e, world, level.elements, where);
    }

    std::map<std::string, nlohmann::json> parts;
    for (const nlohmann::json& p : scene["parts"]) {
      EXPECT_TRUE(parts.emplace(p["name"].get<std::string>(), p).second)
          << level.name << " repeats " << p["name"];
    }
    EXPECT_EQ(parts.size(), level.parts.size()) << level.name << " has parts nothing fades";
    for (const std::string& name : level.parts) {
      auto it = parts.find(name);
      if (it == parts.end()) {
        ADD_FAILURE() << level.name << " has no place for " << name;
        continue;
      }
      std::string where = std::string(level.name) + " " + name;
      EXPECT_EQ(it->second["element"], ElementOf(name)) << where;
      EXPECT_EQ(it->second["picture"], ElementOf(name)) << where << " should show its element's picture";
      CheckPlaced(it->second, world, level.elements, where);
    }
  }
}

TEST(LevelSceneTest, BackdropCoversTheFullMapView) {
  for (const LevelScene& level : Scenes()) {
    nlohmann::json scene = LoadScene(level.name);
    ASSERT_TRUE(scene.is_object()) << level.name;
    const nlohmann::json& world = scene["world"];
    double minX = world["minX"], maxX = world["maxX"], minY = world["minY"], maxY = world["maxY"];
    // The full view is centred at (4, 8), 16 units high; on a 9:16 portrait screen it is 9 wide.
    EXPECT_EQ(scene["fullView"]["orthographicSize"], 8.0);
    EXPECT_LE(minY, 0.0);
    EXPECT_GE(maxY, 16.0);
    EXPECT_LE(minX, -0.5);
    EXPECT_GE(maxX, 8.5);

    const nlohmann::json& backdrop = scene["backdrop"];
    std::string path = std::string(HUEVILLE_SOURCE_DIR) + "/assets/levels/" + level.name + "/" +
                       backdrop["image"].get<std::string>();
    std::shared_ptr<engine::Texture> image = engine::LoadImageFile(path).value_or(nullptr);
    ASSERT_TRUE(image) << path;
    double ppu = backdrop["pixelsPerUnit"];
    EXPECT_NEAR(image->width() / ppu, maxX - minX, 1e-6) << level.name;
    EXPECT_NEAR(image->height() / ppu, maxY - minY, 1e-6) << level.name;
  }
}

}  // namespace
