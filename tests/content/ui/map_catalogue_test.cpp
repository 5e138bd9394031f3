// Checks over the map picture, its level markers and map.json.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path MAP_DIR = fs::path(HUEVILLE_SOURCE_DIR) / "assets/map";

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A failed load gives an empty pointer, which callers must test before reading the size; otherwise
// the surface is freed with its owner.
SurfacePtr Load(const fs::path& path) {
  return SurfacePtr(IMG_Load(path.string().c_str()), SDL_FreeSurface);
}

class MapCatalogueTest : public ::testing::Test {
 protected:
  // With exceptions off, a missing or malformed file yields a discarded value. The fatal assertion
  // then keeps the test body from running on it.
  void SetUp() override {
    std::ifstream in(MAP_DIR / "map.json");
    doc_ = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc_.is_discarded()) << "map.json does not parse";
  }
  nlohmann::json doc_;
};

// The six levels in their fixed order, each on the picture, with its marker and a name, and far
// enough apart that their markers and plates never overlap.
TEST_F(MapCatalogueTest, SixLevelsInOrderWithMarkersInsideThePicture) {
  SurfacePtr map = Load(MAP_DIR / doc_.at("image").get<std::string>());
  ASSERT_TRUE(map) << IMG_GetError();
  EXPECT_EQ(map->w, doc_.at("width").get<int>());
  EXPECT_EQ(map->h, doc_.at("height").get<int>());
  EXPECT_GT(map->h, map->w) << "the map is portrait";

  const char* order[] = {"JapanHome", "BeachClub", "FloatingMarket", "SeaTower", "FlyingShip", "TreeFarm"};
  const auto& levels = doc_.at("levels");
  // Fatal, because the loop indexes the six names of order by position.
  ASSERT_EQ(levels.size(), 6u);
  int markerSize = doc_.at("markerSize");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& level = levels[i];
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(level.at("level").get<std::string>(), order[i]);
    EXPECT_FALSE(level.at("name").get<std::string>().empty());
    int x = level.at("x"), y = level.at("y");
    // x and y are the marker's centre, in pixels of the map picture. The lower edge needs 100
    // pixels more than the others: a marker of 200 at y 300 requires a height of at least 500.
    EXPECT_GE(x - markerSize / 2, 0);
    EXPECT_LE(x + markerSize / 2, map->w);
    EXPECT_GE(y - markerSize / 2, 0);
    EXPECT_LE(y + markerSize / 2 + 100, map->h);
    SurfacePtr marker = Load(MAP_DIR / level.at("marker").get<std::string>());
    ASSERT_TRUE(marker) << IMG_GetError();
    EXPECT_EQ(marker->w, markerSize);
    // Comparing only with earlier levels covers each pair once. For square markers of 200 the
    // centres must be over 300 apart, more than their diagonal of about 283, so they cannot
    // overlap in any direction.
    for (std::size_t j = 0; j < i; ++j) {
      double d = std::hypot(x - levels[j].at("x").get<int>(), y - levels[j].at("y").get<int>());
      EXPECT_GT(d, markerSize * 1.5) << "too close to " << levels[j].at("level");
    }
  }
}

TEST_F(MapCatalogueTest, EveryListedImageExists) {
  // These two entries need only load; the listed images below must also match their recorded
  // sizes, so a picture resized without updating map.json fails.
  for (const char* key : {"labelPlate", "lockedShade"}) {
    EXPECT_TRUE(Load(MAP_DIR / doc_.at(key).get<std::string>())) << key;
  }
  for (const auto& image : doc_.at("images")) {
    SurfacePtr s = Load(MAP_DIR / image.at("file").get<std::string>());
    ASSERT_TRUE(s) << image.at("file");
    EXPECT_EQ(s->w, image.at("width").get<int>());
    EXPECT_EQ(s->h, image.at("height").get<int>());
  }
}

}  // namespace
