// Checks over the baked interface art in assets/ui and its list, ui.json.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path UI_DIR = fs::path(HUEVILLE_SOURCE_DIR) / "assets/ui";

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads a PNG as 32-bit RGBA so pixels can be probed; null when it does not decode.
SurfacePtr LoadRgba(const fs::path& path) {
  // The unconverted surface is freed when this function returns, on either path, since the
  // conversion below makes a new one.
  SurfacePtr raw(IMG_Load(path.string().c_str()), SDL_FreeSurface);
  // A unique_ptr whose deleter is a function pointer has no default constructor, so even the null
  // result must name SDL_FreeSurface.
  if (!raw) return {nullptr, SDL_FreeSurface};
  // RGBA32 puts the bytes in the order R, G, B, A on little- and big-endian machines alike, which
  // Pixel relies on. A failed conversion gives null too, so callers need only one check.
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Expects a surface from LoadRgba and coordinates inside it: nothing is checked here. The pointer
// covers four bytes, with alpha at index 3, and is valid only while the surface lives.
const std::uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
  // The pitch is the row length in bytes and may include padding, so it can't be replaced by width
  // * 4. With a pitch of 512, pixel (2, 1) starts at byte 520.
  return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  // With exceptions turned off, a missing file or malformed text gives a discarded value instead
  // of a throw; SetUp turns that into a readable failure.
  return nlohmann::json::parse(in, nullptr, false);
}

// Parses the list afresh for each test. A fatal failure in SetUp skips the test body, so the tests
// can index "images" without checking for it again.
class UiCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = ReadJson(UI_DIR / "ui.json");
    ASSERT_FALSE(doc_.is_discarded()) << "ui.json does not parse";
    ASSERT_TRUE(doc_.contains("images"));
  }
  // Returns the first entry with this name, or null. The pointer leads into doc_, so it holds only
  // while doc_ is left unchanged.
  const nlohmann::json* Find(const std::string& name) const {
    for (const auto& image : doc_["images"]) {
      if (image.value("name", "") == name) return &image;
    }
    return nullptr;
  }
  nlohmann::json doc_;
};

// The names the scene builder asks for: every icon, card, panel and button of the game.
TEST_F(UiCatalogueTest, EveryNamedImageIsListedAndLoadsAtItsListedSize) {
  const char* required[] = {"icon_bucket",
                            "icon_bucket_selected",
                            "icon_bomb",
                            "icon_bomb_selected",
                            "icon_help",
                            "icon_coin",
                            "icon_coins",
                            "icon_lock",
                            "icon_video",
                            "icon_finished",
                            "icon_back",
                            "icon_settings",
                            "icon_map",
                            "icon_tab_library",
                            "icon_tab_works",
                            "icon_tab_create",
                            "icon_close",
                            "icon_share",
                            "icon_restart",
                            "icon_gift",
                            "daily_day1",
                            "daily_day2",
                            "daily_day3",
                            "daily_day4",
                            "daily_day5",
                            "daily_day6",
                            "daily_day7",
                            "daily_current",
                            "daily_current_big",
                            "panel_window",
                            "button_primary",
                            "button_secondary",
                            "pill",
                            "progress_background",
                            "progress_fill",
                            "palette_cell",
                            "palette_selection",
                            "toast_background",
                            "zoom_hint",
                            "soft_circle",
                            "toggle_on",
                            "toggle_off"};
  for (const char* name : required) {
    SCOPED_TRACE(name);
    const nlohmann::json* entry = Find(name);
    // Fatal because the entry is dereferenced next; the first missing name therefore ends the test
    // and later names go unchecked.
    ASSERT_NE(entry, nullptr) << "missing from ui.json";
    SurfacePtr s = LoadRgba(UI_DIR / entry->at("file").get<std::string>());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, entry->at("width").get<int>());
    EXPECT_EQ(s->h, entry->at("height").get<int>());
    // Finding the prefix at position 0 means "starts with". Only icons have a width range, 128 to
    // 192 inclusive; daily cards, panels and buttons just have to match their listed size.
    if (std::string(name).rfind("icon_", 0) == 0) {
      EXPECT_GE(s->w, 128);
      EXPECT_LE(s->w, 192);
    }
  }
}

// Every listed image exists; its nine-slice borders leave a centre to stretch and its
// content areas lie inside it; and no art is cut off at the image's edge.
TEST_F(UiCatalogueTest, ListedImagesHaveSoundBordersAndUnclippedArt) {
  for (const auto& entry : doc_["images"]) {
    std::string name = entry.at("name");
    SCOPED_TRACE(name);
    SurfacePtr s = LoadRgba(UI_DIR / entry.at("file").get<std::string>());
    ASSERT_TRUE(s) << IMG_GetError();
    if (entry.contains("slice")) {
      const auto& b = entry["slice"];
      // Strictly less, so at least one column remains between the borders: left 40 and right 40
      // need a width of 81 or more. The next check does the same for rows.
      EXPECT_LT(b.at("left").get<int>() + b.at("right").get<int>(), s->w);
      EXPECT_LT(b.at("top").get<int>() + b.at("bottom").get<int>(), s->h);
    }
    if (entry.contains("areas")) {
      // Each area is an array of x, y, width and height. Touching the far edge is allowed: in an
      // image 100 wide, x 10 with width 90 passes and width 91 fails.
      for (const auto& [area, r] : entry["areas"].items()) {
        EXPECT_GE(r[0].get<int>(), 0) << area;
        EXPECT_GE(r[1].get<int>(), 0) << area;
        EXPECT_LE(r[0].get<int>() + r[2].get<int>(), s->w) << area;
        EXPECT_LE(r[1].get<int>() + r[3].get<int>(), s->h) << area;
      }
    }
    // Only faint shadow may reach the outermost pixels; solid art there has been clipped.
    int worst = 0;
    // Keeps the highest alpha found along the top and bottom rows, then along the left and right
    // columns. The braces widen each byte to int because std::max over a list needs a single type.
    for (int x = 0; x < s->w; ++x)
      worst = std::max({worst, int{Pixel(s.get(), x, 0)[3]}, int{Pixel(s.get(), x, s->h - 1)[3]}});
    for (int y = 0; y < s->h; ++y)
      worst = std::max({worst, int{Pixel(s.get(), 0, y)[3]}, int{Pixel(s.get(), s->w - 1, y)[3]}});
    // Images in the "effect" group may run to the edge. For the rest, an edge alpha of 95 passes
    // and 96 fails.
    if (entry.value("group", "") != "effect") {
      EXPECT_LT(worst, 96) << "art touches the edge";
    }
  }
}

// Tinted art must be white where it is visible, or the tint would come out muddy.
TEST_F(UiCatalogueTest, TintableImagesAreWhite) {
  // Counts the images really examined, so that the test can't pass merely because no entry is
  // marked tintable.
  int checked = 0;
  for (const auto& entry : doc_["images"]) {
    if (!entry.value("tintable", false)) continue;
    SCOPED_TRACE(entry.at("name").get<std::string>());
    SurfacePtr s = LoadRgba(UI_DIR / entry.at("file").get<std::string>());
    ASSERT_TRUE(s);
    int brightest = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const std::uint8_t* p = Pixel(s.get(), x, y);
        // The smallest channel tells how close a pixel is to white: (255, 40, 40) scores 40, while
        // (252, 250, 255) scores 250. Pixels at half alpha or below are ignored.
        if (p[3] > 128) brightest = std::max(brightest, std::min({int{p[0]}, int{p[1]}, int{p[2]}}));
      }
    }
    // An image with no pixel above half alpha leaves this at 0 and fails as well.
    EXPECT_GE(brightest, 250);
    ++checked;
  }
  EXPECT_GE(checked, 3);  // palette cell, selection frame, soft circle
}

// Works from the folder to the list, where the tests above go from the list to the folder, so it
// catches art that was added without an entry.
TEST_F(UiCatalogueTest, EveryImageInTheFolderIsListed) {
  std::set<std::string> listed;
  for (const auto& entry : doc_["images"]) listed.insert(entry.at("file").get<std::string>());
  for (const auto& file : fs::directory_iterator(UI_DIR)) {
    // Only this folder is searched, not its subfolders. The bare file name is looked up, so an
    // entry's "file" has to be written without a directory to match.
    if (file.path().extension() == ".png") {
      EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path();
    }
  }
}

}  // namespace
