// The screens laid out for the screen's shape, through the real scene: on a wide screen the windows,
// the edit view and the map take a good part of it instead of standing as small islands; the
// gallery's thumbnails fill its width in at least three columns; and a fitted picture keeps clear of
// the screen's sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "app/script/object_lookup.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

struct Screen {
  int width, height;
};

struct LayoutApp {
  explicit LayoutApp(Screen screen, bool tutorialDone = true) : size(screen) {
    app::testing::ReturningPlayer(dir / "data");
    auto prefs = engine::Prefs::Open(dir / "data/prefs.db");
    if (!tutorialDone) prefs->DeleteKey("TutorialEnd");
    prefs->SetString("game_progress_JapanHome_2", std::string(65536, '1'));
    prefs->SetString("item_status_JapanHome_2", "painting");
    prefs->Save();
    prefs.reset();
    std::filesystem::create_directories(dir / "photos");
    engine::Texture photo(300, 200);
    photo.Fill(engine::Color::FromBytes(90, 160, 220));
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(engine::SavePngFile(dir / ("photos/photo" + std::to_string(i) + ".png"), photo));
    setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    std::string error;
    auto settings = app::Settings::Parse(R"({"gallery": {"folder": ")" + (dir / "photos") + R"("}})", error);
    EXPECT_TRUE(settings) << error;
    headless = std::make_unique<HeadlessApp>(dir / "data", settings ? *settings : app::Settings{},
                                             screen.width, screen.height);
    EXPECT_TRUE(headless->started()) << headless->startError();
  }
  ~LayoutApp() { unsetenv("XDG_PICTURES_DIR"); }
  void Run(const std::string& script) {
    ASSERT_EQ(headless->Run(script, dir.path()), 0) << headless->lastError();
  }
  engine::Rect Rect(const std::string& path) {
    app::ObjectLookup lookup(headless->app().scene());
    std::string error;
    auto target = lookup.FindActive(path, error);
    EXPECT_TRUE(target) << error;
    auto rect = target ? lookup.ScreenRect(*target) : std::nullopt;
    return rect ? *rect : engine::Rect{};
  }

  TempDir dir;
  Screen size;
  std::unique_ptr<HeadlessApp> headless;
};

constexpr Screen WIDE{1440, 1080};
// A phone narrower than 9:16 (the shape of 1170 x 2532, at fewer pixels).
constexpr Screen TALL{390, 844};
constexpr Screen SIZES[] = {{1080, 1920}, WIDE, {360, 640}, TALL};

// On a wide screen every window's panel is at least 60 % of the screen's height, the map's window and
// the gallery at least 60 % of its width, and the edit view's frame at least 60 % of its height.
TEST(ScreenLayoutTest, OnAWideScreenTheWindowsTakeMostOfIt) {
  LayoutApp app(WIDE, false);
  const float tall = 0.6f * static_cast<float>(WIDE.height);
  app.Run("ads nofill\nmap open\nwait 0.5\n");
  EXPECT_GE(app.Rect("MapWindow/Viewport").width, 0.6f * static_cast<float>(WIDE.width));
  app.Run("tap LevelMapButton_SeaTower/LockButton\nwait 0.5\n");
  EXPECT_GE(app.Rect("LockedLevelWindow").height, tall);
  app.Run("tap LockedLevelWindow/CloseButton\nwait 0.5\ntap MapWindow/Viewport/CloseButton\nwait 0.5\n");
  struct Window {
    const char* open;
    const char* panel;
  };
  for (Window w : {Window{"rate", "GameRateWindow"},
                   {"daily", "DailyWindow"},
                   {"present", "RandomPresentWindow"},
                   {"reward bucket", "RewardWindow"},
                   {"unlock JapanHome 14", "UnlockGoldLeveWindow"}}) {
    SCOPED_TRACE(w.panel);
    app.Run(std::string("open-window ") + w.open + "\nwait 0.5\n");
    EXPECT_GE(app.Rect(w.panel).height, tall);
    app.Run(std::string("tap ") + w.panel + "/CloseButton\nwait 0.5\n");
  }
  app.Run("tap SettingsButton\nwait 0.5\n");
  EXPECT_GE(app.Rect("SettingsPanel").height, tall);
  app.Run("tap SettingsPanel/CloseButton\nwait 0.5\n");
  app.Run("tap FooterButton_2\nwait 0.2\ntap CreateButton\nwait 0.3\nwait-thumbnails\n");
  EXPECT_GE(app.Rect("/GalleryWindow/GalleryWindowBackground/Panel").width,
            0.6f * static_cast<float>(WIDE.width));
  app.Run("pick-image photos/photo0.png\nwait 0.3\n");
  EXPECT_GE(app.Rect("CreateScreen/Column/FrameEdge/Frame").height, tall);
  app.Run("key back\nwait 0.3\nopen-picture JapanHome 4\nwait 1.5\n");
  EXPECT_GE(app.Rect("TutorialWindow").height, tall);
  app.Run(
      "tap TutorialWindow/CloseButton\nwait 0.5\nkey back\nwait 0.3\nopen-picture JapanHome 2\nwait 1.5\n");
  EXPECT_GE(app.Rect("CompleteDialog").height, tall);
}

// On a phone narrower than 9:16 the library's two columns, its search field and the windows' ways out
// lie inside the screen instead of running off its sides.
TEST(ScreenLayoutTest, OnATallPhoneNothingRunsOffTheSides) {
  LayoutApp app(TALL);
  const engine::Rect screen{0, 0, static_cast<float>(TALL.width), static_cast<float>(TALL.height)};
  auto expectOnScreen = [&](const std::string& path) {
    SCOPED_TRACE(path);
    const engine::Rect r = app.Rect(path);
    EXPECT_GT(r.width, 0);
    EXPECT_GE(r.x, screen.x - 0.5f);
    EXPECT_LE(r.xMax(), screen.xMax() + 0.5f);
    EXPECT_GE(r.y, screen.y - 0.5f);
    EXPECT_LE(r.yMax(), screen.yMax() + 0.5f);
  };
  app.Run("ads nofill\ntap FooterButton_0\nwait 0.5\n");
  expectOnScreen("LibrarySearch");
  expectOnScreen("LibraryGrid/LibraryItem_1");
  expectOnScreen("LibraryGrid/LibraryItem_2");
  EXPECT_GT(app.Rect("LibraryGrid/LibraryItem_2").x, app.Rect("LibraryGrid/LibraryItem_1").xMax())
      << "two columns side by side";
  app.Run("tap SettingsButton\nwait 0.5\n");
  expectOnScreen("SettingsPanel/CloseButton");
  app.Run("tap SettingsPanel/CloseButton\nwait 0.5\nmap open\nwait 0.5\n");
  expectOnScreen("MapWindow/Viewport/CloseButton");
  app.Run(
      "tap MapWindow/Viewport/CloseButton\nwait 0.5\ntap FooterButton_2\nwait 0.2\ntap CreateButton\n"
      "wait 0.3\npick-image photos/photo0.png\nwait 0.3\n");
  expectOnScreen("CreateScreen/Column/BackButton");
  expectOnScreen("CreateScreen/Column/ApplyButton");
}

// On a phone narrower than 9:16 every window lies inside the screen, its close button included.
TEST(ScreenLayoutTest, OnATallPhoneEveryWindowLiesInsideTheScreen) {
  LayoutApp app(TALL, false);
  auto expectOnScreen = [&](const std::string& path) {
    SCOPED_TRACE(path);
    const engine::Rect r = app.Rect(path);
    EXPECT_GT(r.width, 0);
    EXPECT_GE(r.x, -0.5f);
    EXPECT_LE(r.xMax(), static_cast<float>(TALL.width) + 0.5f);
    EXPECT_GE(r.y, -0.5f);
    EXPECT_LE(r.yMax(), static_cast<float>(TALL.height) + 0.5f);
  };
  app.Run("ads nofill\nmap open\nwait 0.5\ntap LevelMapButton_SeaTower/LockButton\nwait 0.5\n");
  expectOnScreen("LockedLevelWindow");
  expectOnScreen("LockedLevelWindow/CloseButton");
  app.Run("tap LockedLevelWindow/CloseButton\nwait 0.5\ntap MapWindow/Viewport/CloseButton\nwait 0.5\n");
  struct Window {
    const char* open;
    const char* panel;
  };
  for (Window w : {Window{"rate", "GameRateWindow"},
                   {"daily", "DailyWindow"},
                   {"present", "RandomPresentWindow"},
                   {"reward bucket", "RewardWindow"},
                   {"unlock JapanHome 14", "UnlockGoldLeveWindow"}}) {
    app.Run(std::string("open-window ") + w.open + "\nwait 0.5\n");
    expectOnScreen(w.panel);
    expectOnScreen(std::string(w.panel) + "/CloseButton");
    app.Run(std::string("tap ") + w.panel + "/CloseButton\nwait 0.5\n");
  }
  app.Run("open-picture JapanHome 4\nwait 1.5\n");
  expectOnScreen("TutorialWindow");
  expectOnScreen("TutorialWindow/NextButton");
  app.Run(
      "tap TutorialWindow/CloseButton\nwait 0.5\nkey back\nwait 0.3\nopen-picture JapanHome 2\nwait 1.5\n");
  expectOnScreen("CompleteDialog");
}

// The gallery's thumbnails fill its width, edge to edge of its view, in at least three columns.
TEST(ScreenLayoutTest, TheGallerysThumbnailsFillItsWidth) {
  for (Screen size : SIZES) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LayoutApp app(size);
    app.Run(
        "ads nofill\ntap FooterButton_2\nwait 0.2\ntap CreateButton\nwait 0.3\nwait-thumbnails\nwait 0.2\n");
    const engine::Rect view = app.Rect("/GalleryWindow/GalleryWindowBackground/Panel/Thumbnails");
    std::vector<engine::Rect> row;
    for (int i = 0; i < 4; ++i) {
      const engine::Rect r = app.Rect("GalleryItem_" + std::to_string(i));
      if (r.y < view.y + 1 + r.height * 0.5f) row.push_back(r);
    }
    ASSERT_GE(row.size(), 3u) << "the first row holds at least three";
    const float left = row.front().x, right = std::max_element(row.begin(), row.end(), [](auto&a, auto&b) {
                                                return a.xMax() < b.xMax();
                                              })->xMax();
    const float pixel = static_cast<float>(size.height) / 1280;
    EXPECT_NEAR(left, view.x, 2 * pixel);
    if (row.size() == 4) {
      EXPECT_NEAR(right, view.xMax(), 2 * pixel);
    }
    EXPECT_GE(row.front().width, view.width / 5) << "a thumbnail is at least a fifth of the width";
  }
}

// At the fitted zoom a picture keeps at least 4 % of the screen's width clear at either side.
TEST(ScreenLayoutTest, TheFittedPictureKeepsClearOfTheSides) {
  for (Screen size : SIZES) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LayoutApp app(size);
    app.Run("ads nofill\nopen-picture JapanHome 4\nwait 1\n");
    const engine::Rect board = app.Rect("/BoardScreen/BoardWorld/Board");
    const float margin = 0.04f * static_cast<float>(size.width);
    EXPECT_GE(board.x, margin - 0.5f);
    EXPECT_LE(board.xMax(), static_cast<float>(size.width) - margin + 0.5f);
  }
}

}  // namespace
