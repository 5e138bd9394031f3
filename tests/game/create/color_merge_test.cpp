// The merge of similar colours: the neighbour rule at its limit, the backward search, the pixels
// it leaves alone, and the indexed search against the plain walk on many grids.

#include "game/create/color_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/image/image_codec.h"
#include "engine/image/texture_resize.h"
#include "game/create/photo_fit.h"

namespace {

using Px = std::array<std::uint8_t, 4>;

// Flattens the pixels into four bytes each, row after row, the layout the merge functions rewrite
// in place.
std::vector<std::uint8_t> Grid(const std::vector<Px>& pixels) {
  std::vector<std::uint8_t> out;
  for (const Px& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One grid before and after merging. A width larger than the pixel count leaves a single row, so
// no pixel has one below it and only the previous pixel and the search can match.
struct MergeCase {
  const char* what;
  int width;
  std::vector<Px> in;
  std::vector<Px> out;
};

// The distance is the sum of the red, green and blue differences: 100,100,100 to 120,120,120 is 60
// and merges, one more does not. Pixels are handled in order and later ones see the rewritten
// values. In the nearest-match case pixel 1 turns from 61 with alpha 2 into 60 with alpha 1, so
// the last pixel, exactly 60 away, ends with alpha 1.
TEST(ColorMerge, NeighbourRuleAndBackwardSearch) {
  const Px A{100, 100, 100, 255};
  const Px B{200, 30, 30, 255};
  const Px C{30, 30, 200, 200};
  const Px CLEAR{0, 0, 0, 0};
  const Px WHITE{255, 255, 255, 255};
  const MergeCase cases[] = {
      {"a neighbour 60 away gives its colour", 4, {A, {120, 120, 120, 255}}, {A, A}},
      {"61 away it does not, and nothing earlier is similar",
       4,
       {A, {120, 120, 121, 255}},
       {A, {120, 120, 121, 255}}},
      {"61 away: the search from two back finds a similar pixel, same limit",
       4,
       {{121, 120, 120, 9}, A, {120, 120, 121, 255}},
       {{121, 120, 120, 9}, A, {121, 120, 120, 9}}},
      {"the search takes the nearest earlier match",
       8,
       {{60, 60, 60, 1}, {61, 61, 61, 2}, B, C, {80, 80, 80, 255}},
       {{60, 60, 60, 1}, {60, 60, 60, 1}, B, C, {60, 60, 60, 1}}},
      {"the search's limit is 60 too",
       8,
       {{30, 30, 30, 255}, B, {50, 50, 51, 255}},
       {{30, 30, 30, 255}, B, {50, 50, 51, 255}}},
      {"the pixel below wins when strictly nearer",
       2,
       {A, B, {105, 105, 105, 255}, {190, 30, 30, 255}},
       {A, B, A, B}},
      {"a tie goes to the previous pixel",
       2,
       {{110, 100, 100, 255}, B, {120, 100, 100, 255}, {100, 100, 100, 255}},
       {{110, 100, 100, 255}, B, {110, 100, 100, 255}, {110, 100, 100, 255}}},
      {"a row's first pixel compares with the last of the row below",
       2,
       {B, A, {100, 110, 100, 255}, B},
       {B, A, A, B}},
      {"transparent black and white are left alone, but searched",
       8,
       {{10, 10, 10, 255}, CLEAR, WHITE, {20, 20, 20, 77}, {250, 250, 250, 255}},
       {{10, 10, 10, 255}, CLEAR, WHITE, CLEAR, WHITE}},
      {"alpha takes no part in the likeness, but is copied",
       4,
       {{100, 100, 100, 3}, {100, 100, 100, 255}},
       {{100, 100, 100, 3}, {100, 100, 100, 3}}},
  };
  // Both implementations must give the same expected grid. Each gets a newly built one, because
  // merging overwrites its input.
  for (const MergeCase& c : cases) {
    for (auto merge : {game::MergeSimilarColors, game::MergeSimilarColorsStepByStep}) {
      std::vector<std::uint8_t> g = Grid(c.in);
      merge(g, c.width);
      EXPECT_EQ(g, Grid(c.out)) << c.what;
    }
  }
}

// The similar pair has alphas 255 apart and the dissimilar pair has equal ones, so alpha cannot be
// deciding either result.
TEST(ColorMerge, IsColorSimilarBelow61IgnoringAlpha) {
  const std::uint8_t a[4] = {10, 20, 30, 0};
  const std::uint8_t near[4] = {30, 40, 50, 255};  // 60
  const std::uint8_t far[4] = {31, 40, 50, 0};     // 61
  EXPECT_TRUE(game::IsColorSimilar(a, near));
  EXPECT_FALSE(game::IsColorSimilar(a, far));
}

// Runs both implementations on the same input and reports only the first differing pixel, since a
// wrong pixel can spread into later ones. Taking the grid by value gives each run its own copy. A
// failure returns from this helper only, so the caller's loop goes on to its next grid.
void ExpectSameAsPlain(std::vector<std::uint8_t> pixels, int width, const std::string& what) {
  std::vector<std::uint8_t> plain = pixels;
  game::MergeSimilarColorsStepByStep(plain, width);
  game::MergeSimilarColors(pixels, width);
  ASSERT_EQ(pixels.size(), plain.size());
  for (std::size_t i = 0; i < pixels.size() / 4; ++i) {
    if (std::equal(&pixels[i * 4], &pixels[i * 4] + 4, &plain[i * 4])) continue;
    FAIL() << what << ": first difference at pixel " << i;
  }
}

TEST(ColorMerge, IndexedSearchGivesThePlainWalksPixelsOnRandomGrids) {
  // The fixed seed makes a failing round repeatable with the same standard library; the
  // distributions may give other values with another one.
  std::mt19937 random(1234);
  for (int round = 0; round < 60; ++round) {
    const int width = 1 + static_cast<int>(random() % 120);
    const int height = 1 + static_cast<int>(random() % 120);
    // Mixes: any colour, few colours, near colours, with white and transparent black sprinkled in.
    const int kind = round % 4;
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width * height * 4));
    std::uniform_int_distribution<int> any(0, 255), few(0, 5), small(0, 40);
    const int base = any(random);
    for (std::size_t i = 0; i < p.size(); i += 4) {
      for (int c = 0; c < 3; ++c) {
        // Kind 1 uses levels 51 apart, so one step in one channel is still similar and two are
        // not. Kind 2 keeps channels within 40 of each other, for distances from 0 to 120 around
        // the limit. Kind 3 uses levels 64 apart, so two such colours are similar only when equal,
        // and its random alpha shows which pixel was copied.
        int v = kind == 0   ? any(random)
                : kind == 1 ? few(random) * 51
                : kind == 2 ? base / 2 + small(random)
                            : any(random) / 64 * 64;
        p[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v);
      }
      p[i + 3] = static_cast<std::uint8_t>(kind == 3 ? any(random) : 255);
      // Drawn once per pixel and applied last, so it replaces colour and alpha together: 8 values
      // in 256 give transparent black and 7 give opaque white, the two colours the merge leaves
      // alone.
      const int special = any(random);
      if (special < 8) std::fill_n(&p[i], 4, std::uint8_t{0});
      if (special > 248) std::fill_n(&p[i], 4, std::uint8_t{255});
    }
    ExpectSameAsPlain(p, width, "round " + std::to_string(round));
  }
}

TEST(ColorMerge, IndexedSearchGivesThePlainWalksPixelsOnFullSizeNoise) {
  // 200 x 200 of uniformly random colours: the searches walk far, some give up on the walk and
  // ask the index, and the walk's four-pixel steps meet the grid's start at every offset.
  std::mt19937 random(99);
  // Width 199 makes both the row length and the pixel count, 39601, odd.
  for (int width : {200, 199}) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width * width * 4));
    for (std::size_t i = 0; i < p.size(); ++i)
      p[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : random() & 255);
    ExpectSameAsPlain(p, width, "noise, width " + std::to_string(width));
  }
}

TEST(ColorMerge, IndexedSearchGivesThePlainWalksPixelsOnFarApartColours) {
  // Every pixel's neighbours are over the limit and its match lies a whole cycle back.
  std::vector<std::array<int, 3>> palette;
  // Nine levels per channel, 31 apart, keeping only the combinations with an even step sum. Two
  // different ones are then at least two steps apart, 62 in all and over the limit of 60, so a
  // pixel matches only its own colour, 365 pixels back.
  for (int r = 0; r < 256; r += 31)
    for (int g = 0; g < 256; g += 31)
      for (int b = 0; b < 256; b += 31)
        if ((r / 31 + g / 31 + b / 31) % 2 == 0) palette.push_back({r, g, b});
  for (int width : {200, 97}) {
    std::vector<std::uint8_t> p;
    for (int i = 0; i < width * width; ++i) {
      const auto& c = palette[static_cast<std::size_t>(i) % palette.size()];
      p.insert(p.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                         static_cast<std::uint8_t>(c[2]), 255});
    }
    ExpectSameAsPlain(p, width, "palette cycle, width " + std::to_string(width));
  }
}

TEST(ColorMerge, IndexedSearchGivesThePlainWalksPixelsOnPictures) {
  namespace fs = std::filesystem;
  int checked = 0;
  const fs::path root = fs::path(HUEVILLE_SOURCE_DIR);
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root / "assets" / "pictures"))
    if (e.path().extension() == ".png" && e.path().string().find("_gray") == std::string::npos)
      files.push_back(e.path());
  for (const auto& e : fs::directory_iterator(root / "assets" / "ui"))
    if (e.path().extension() == ".png") files.push_back(e.path());
  // Directory iteration has no set order, so sorting keeps the order of checks and failures the
  // same between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    auto texture = engine::LoadImageFile(file.string()).value_or(nullptr);
    // Files that do not load are skipped; the count at the end keeps the test from passing with
    // hardly any pictures checked.
    if (!texture) continue;
    // As the edit view would: the shorter side to 200, then a grid of a few sizes.
    const game::PhotoFit fit = game::FitPhoto(texture->width(), texture->height());
    engine::ResizeNearest(*texture, fit.width, fit.height);
    for (int grid : {200, 66, 40}) {
      // Resizing changes the texture in place, so each grid size starts from a copy of the fitted
      // picture and not from the previous, smaller grid.
      engine::Texture cell(*texture);
      engine::ResizeNearest(cell, grid, grid);
      ExpectSameAsPlain(cell.pixels(), grid, file.filename().string() + " at " + std::to_string(grid));
    }
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
