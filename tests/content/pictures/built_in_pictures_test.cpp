// Checks the baked built-in pictures in assets/pictures/ against what the board and the library
// rely on: one pair of images per scene element, square, gray twins, enough tiles and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/palette_contrast.h"
#include "engine/image/image_codec.h"

namespace {

struct LevelCount {
  const char* name;
  int pictures;
};

constexpr LevelCount LEVELS[] = {{"JapanHome", 53}, {"BeachClub", 52},  {"FloatingMarket", 39},
                                 {"SeaTower", 37},  {"FlyingShip", 30}, {"TreeFarm", 27}};

std::string PicturePath(const std::string& level, int n, const char* suffix) {
  return std::string(HUEVILLE_SOURCE_DIR) + "/assets/pictures/" + level + "/" + std::to_string(n) + suffix +
         ".png";
}

const std::uint8_t* Pixel(const engine::Texture& t, int x, int y) {
  return t.data() +
         (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)) *
             4;
}

// The board's tile test: not fully transparent and not opaque white.
bool IsTile(const std::uint8_t* p) {
  return p[3] != 0 && !(p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255);
}

// The closest two palette colours of a picture may come, in CIEDE2000 (a just-noticeable
// difference is about 1 to 2): at 5 two numbers' colours are told apart at a glance on a phone,
// side by side as on the palette bar and on the board. The baker merges colours closer than 5.2.
constexpr double MIN_PALETTE_DISTANCE = 5.0;

struct Stats {
  int grid = 0;
  int tiles = 0;
  int colours = 0;
};

bool NearWhite(const std::uint8_t* p) {
  return p[0] >= 235 && p[1] >= 235 && p[2] >= 235;
}

// Near-white tiles on the edge of the subject that touch no other near-white tile: the thin rim a
// badly cut-out background leaves around a subject. White parts of a subject (a dove, a cloud, a
// sparkle) are areas and do not count.
int NearWhiteRim(const engine::Texture& t) {
  auto tileAt = [&](int x, int y) -> const std::uint8_t* {
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return nullptr;
    const std::uint8_t* p = Pixel(t, x, y);
    return IsTile(p) ? p : nullptr;
  };
  const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
  int rim = 0;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      const std::uint8_t* p = tileAt(x, y);
      if (!p || !NearWhite(p)) continue;
      bool onEdge = false, whiteNeighbour = false;
      for (int k = 0; k < 4; ++k) {
        const std::uint8_t* q = tileAt(x + dx[k], y + dy[k]);
        if (!q)
          onEdge = true;
        else if (NearWhite(q))
          whiteNeighbour = true;
      }
      if (onEdge && !whiteNeighbour) ++rim;
    }
  }
  return rim;
}

// Checks one pair of images and returns its tile and colour counts.
Stats CheckPicture(const std::string& level, int n) {
  std::string where = level + " " + std::to_string(n);
  auto colourFile = engine::LoadImageFile(PicturePath(level, n, ""));
  auto grayFile = engine::LoadImageFile(PicturePath(level, n, "_gray"));
  if (!colourFile || !grayFile) {
    ADD_FAILURE() << where << ": " << (grayFile ? colourFile.error() : grayFile.error());
    return {};
  }
  std::shared_ptr<engine::Texture> colour = *colourFile, gray = *grayFile;
  EXPECT_EQ(colour->width(), colour->height()) << where << " is not square";
  EXPECT_EQ(gray->width(), colour->width()) << where;
  EXPECT_EQ(gray->height(), colour->height()) << where;
  if (gray->width() != colour->width() || gray->height() != colour->height()) return {};

  Stats stats;
  stats.grid = colour->width();
  std::set<std::uint32_t> colours;
  int badAlpha = 0, badGray = 0;
  for (int y = 0; y < colour->height(); ++y) {
    for (int x = 0; x < colour->width(); ++x) {
      const std::uint8_t* c = Pixel(*colour, x, y);
      const std::uint8_t* g = Pixel(*gray, x, y);
      if (c[3] != 0 && c[3] != 255) ++badAlpha;
      if (IsTile(c)) {
        ++stats.tiles;
        colours.insert((std::uint32_t{c[0]} << 24) | (std::uint32_t{c[1]} << 16) |
                       (std::uint32_t{c[2]} << 8) | c[3]);
      }
      // Gray: the luma of the colour as an opaque gray, transparent where the colour is.
      double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
      bool grayOk = c[3] == 0 ? g[3] == 0
                              : (g[3] == 255 && g[0] == g[1] && g[1] == g[2] && std::abs(g[0] - luma) <= 1.0);
      if (!grayOk) ++badGray;
    }
  }
  stats.colours = static_cast<int>(colours.size());
  const double closest = content_check::ClosestPair(colours);
  EXPECT_GE(closest, MIN_PALETTE_DISTANCE) << where << ": two colours look alike";
  if (std::getenv("HUEVILLE_PRINT_CONTRAST")) std::printf("contrast %s %.2f\n", where.c_str(), closest);
  EXPECT_EQ(badAlpha, 0) << where << ": pixels that are neither transparent nor opaque";
  EXPECT_EQ(badGray, 0) << where << ": gray pixels that do not match the colour image";
  // A halo would show as a ring of such pixels; a lone one or two are a subject's own highlights.
  EXPECT_LE(NearWhiteRim(*colour), 2) << where << ": near-white pixels around the subject";
  EXPECT_GE(stats.tiles, 60) << where;
  EXPECT_GE(stats.colours, 4) << where;
  EXPECT_LE(stats.colours, 24) << where;
  return stats;
}

TEST(BuiltInPicturesTest, EveryLevelHasItsPicturesWithTilesColoursAndGrayTwins) {
  for (const LevelCount& level : LEVELS) {
    int fewest = 1 << 30, most = 0;
    for (int n = 1; n <= level.pictures; ++n) {
      Stats s = CheckPicture(level.name, n);
      fewest = std::min(fewest, s.tiles);
      most = std::max(most, s.tiles);
    }
    // A level mixes quick pictures with long ones.
    EXPECT_GE(most, 10 * fewest) << level.name;
    // Numbers past the set would be listed by the library as extra pictures.
    EXPECT_FALSE(engine::LoadImageFile(PicturePath(level.name, level.pictures + 1, ""))) << level.name;
  }
}

TEST(BuiltInPicturesTest, EveryLevelRunsFromQuickSubjectsToBigComposedScenes) {
  for (const LevelCount& level : LEVELS) {
    std::vector<Stats> pictures;
    for (int n = 1; n <= level.pictures; ++n) pictures.push_back(CheckPicture(level.name, n));
    int composed = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const Stats& s = pictures[i];
      std::string where = std::string(level.name) + " " + std::to_string(i + 1);
      // Single subjects sit on 16 to 64 tiles a side, composed scenes on 96 to 128.
      EXPECT_TRUE((s.grid >= 16 && s.grid <= 64) || (s.grid >= 96 && s.grid <= 128))
          << where << ": " << s.grid;
      if (s.grid >= 96 && s.tiles >= 3000) ++composed;
    }
    EXPECT_GE(composed, 6) << level.name << ": composed pictures with thousands of tiles";

    // The first pictures a player meets are among the quickest of the level.
    std::vector<int> tiles;
    for (const Stats& s : pictures) tiles.push_back(s.tiles);
    std::sort(tiles.begin(), tiles.end());
    int quarter = tiles[tiles.size() / 4];
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_LE(pictures[i].tiles, quarter) << level.name << " " << i + 1 << " is not an easy start";
      EXPECT_LE(pictures[i].colours, 6) << level.name << " " << i + 1 << " is not an easy start";
    }
  }
}

TEST(BuiltInPicturesTest, FirstRunPictureIsASmallOne) {
  // The first-run introduction opens picture 4 of the first level.
  Stats s = CheckPicture("JapanHome", 4);
  EXPECT_LE(s.tiles, 600);
  EXPECT_LE(s.colours, 6);
}

}  // namespace
