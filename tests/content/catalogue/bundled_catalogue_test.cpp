// Checks the bundled catalogue (assets/catalogue) against what the library relies on and what a
// player should find there: enough pictures in enough categories, sound pictures with gray twins,
// colours told apart, and no picture that copies a built-in one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "content/palette_contrast.h"
#include "engine/image/image_codec.h"
#include "game/library/catalogue.h"
#include "game/library/picture_categories.h"

namespace {

const std::string ROOT = std::string(HUEVILLE_SOURCE_DIR) + "/assets/catalogue/";

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The emoji of each picture line of a manifest (code points in upper-case hex).
std::vector<std::vector<std::string>> EmojiLines(const std::string& path, const std::string& lineStart) {
  std::vector<std::vector<std::string>> pictures;
  std::istringstream lines(ReadText(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#' || line.rfind(lineStart, 0) != 0) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string emoji = line.substr(colon + 1, line.find("//") - colon - 1);
    std::vector<std::string> points;
    std::istringstream words(emoji);
    // HEX[!][@x,y,size]: the code point is the word's leading hex digits.
    for (std::string word; words >> word;) {
      const auto end = word.find_first_not_of("0123456789ABCDEF");
      if (end != 0) points.push_back(word.substr(0, end));
    }
    pictures.push_back(points);
  }
  return pictures;
}

TEST(BundledCatalogueTest, HasSixHundredNewPicturesInTwelveKnownCategories) {
  auto items = game::Catalogue::Parse(ReadText(ROOT + "catalogue.json"), "http://127.0.0.1/catalogue.json");
  ASSERT_TRUE(items);
  EXPECT_GE(items->items.size(), 614u);
  std::map<std::string, int> perCategory;
  std::set<std::string> names;
  for (const game::LItem& item : items->items) {
    EXPECT_TRUE(names.insert(item.itemName).second) << item.itemName << " twice";
    EXPECT_FALSE(item.displayName.empty()) << item.itemName;
    // Every category is one the game names; nothing falls into "other" by a typing slip.
    EXPECT_EQ(game::PictureCategories::Of(item.category).key, item.category) << item.itemName;
    ++perCategory[item.category];
  }
  EXPECT_GE(perCategory.size(), 12u);
  for (const auto& [category, count] : perCategory) {
    EXPECT_GE(count, 20) << category;
  }
}

TEST(BundledCatalogueTest, PicturesAreSoundWithGrayTwinsAndDistinctColours) {
  auto items = game::Catalogue::Parse(ReadText(ROOT + "catalogue.json"), "");
  ASSERT_TRUE(items);
  std::map<int, int> bySize;
  for (const game::LItem& item : items->items) {
    const std::string& name = item.itemName;
    auto color = engine::LoadImageFile(ROOT + "images/" + name + ".png").value_or(nullptr);
    auto gray = engine::LoadImageFile(ROOT + "images/" + name + "_gray.png").value_or(nullptr);
    ASSERT_TRUE(color && gray) << name;
    ASSERT_TRUE(game::Catalogue::IsSoundPair(*color, *gray)) << name;
    EXPECT_GE(color->width(), 16) << name;
    EXPECT_LE(color->width(), 64) << name;
    ++bySize[color->width() / 16];
    std::set<std::uint32_t> colours;
    int tiles = 0, badAlpha = 0;
    const std::uint8_t* c = color->data();
    const std::size_t count =
        static_cast<std::size_t>(color->width()) * static_cast<std::size_t>(color->height());
    for (std::size_t i = 0; i < count * 4; i += 4) {
      if (c[i + 3] != 0 && c[i + 3] != 255) ++badAlpha;
      if (c[i + 3] == 0 || (c[i] == 255 && c[i + 1] == 255 && c[i + 2] == 255)) continue;
      ++tiles;
      colours.insert((std::uint32_t{c[i]} << 24) | (std::uint32_t{c[i + 1]} << 16) |
                     (std::uint32_t{c[i + 2]} << 8) | 255u);
    }
    EXPECT_EQ(badAlpha, 0) << name;
    EXPECT_GE(tiles, 100) << name;
    EXPECT_GE(colours.size(), 4u) << name;
    EXPECT_LE(colours.size(), 24u) << name;
    EXPECT_GE(content_check::ClosestPair(colours), 5.0) << name << ": two colours look alike";
  }
  // A spread of difficulty: small, middling and large grids all have their share.
  for (int band : {1, 2, 3}) {
    EXPECT_GE(bySize[band], 60) << "grids of " << band * 16 << " to " << band * 16 + 15;
  }
}

TEST(BundledCatalogueTest, NoPictureCopiesABuiltInOne) {
  const std::string tools = std::string(HUEVILLE_SOURCE_DIR) + "/tools/";
  std::set<std::string> builtInEmoji;
  std::set<std::vector<std::string>> builtInSets;
  for (auto& points : EmojiLines(tools + "bake-pictures/manifest.txt", "pic ")) {
    builtInEmoji.insert(points.begin(), points.end());
    std::sort(points.begin(), points.end());
    builtInSets.insert(points);
  }
  for (auto points : EmojiLines(tools + "catalogue/pictures.txt", "")) {
    ASSERT_FALSE(points.empty());
    // One emoji alone is the picture's whole subject: no level may have drawn it.
    if (points.size() == 1) {
      EXPECT_FALSE(builtInEmoji.contains(points[0])) << points[0];
    }
    std::sort(points.begin(), points.end());
    EXPECT_FALSE(builtInSets.contains(points)) << points[0] << " and others, as a built-in picture";
  }
}

}  // namespace
