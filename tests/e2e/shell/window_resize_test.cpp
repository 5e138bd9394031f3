#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app_test_support.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "game/board/board.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/core/pref_keys.h"
#include "support/scene_lookup.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

struct ResizeApp {
  ResizeApp() { EXPECT_TRUE(headless.started()) << headless.startError(); }
  void Run(const std::string& script) { ASSERT_EQ(headless.Run(script), 0) << headless.lastError(); }
  game::Board& board() { return test_support::InstanceOf<game::Board>(); }
  engine::Camera& camera() { return *board().links().boardCam; }
  void ExpectCameraInsideItsLimits() {
    EXPECT_GE(camera().orthographicSize, board().fit().minOrthographicSize() - 1e-4f);
    EXPECT_LE(camera().orthographicSize, board().fit().maxOrthographicSize() + 1e-4f);
  }
  int Painted() {
    int n = 0;
    for (int status : board().tiles().tileStatus()) n += status == 1;
    return n;
  }

  TempDir dir;
  HeadlessApp headless{app::testing::ReturningPlayer(dir.path()), {}, 360, 640};
};

// Turning the screen in the middle of a picture: the board is fitted again, the zoom and the
// strokes stay, taps still land on the right tiles and buttons, and turning back restores the view.
TEST(WindowResizeTest, BoardKeepsItsProgressAndCameraThroughResizes) {
  ResizeApp app;
  app.Run("open-picture JapanHome 5\ntile 2 5\ntile 3 5\nwheel 180 300 2\nframes 2\n");
  ASSERT_EQ(app.Painted(), 2);
  const float zoomed = app.camera().orthographicSize;
  const float fit = app.board().fit().maxOrthographicSize();
  ASSERT_LT(zoomed, fit);

  app.Run("resize 640x360\nframes 2\nscreenshot " + app.dir / "wide.png" +
          "\nexpect ProgressImageSlider/Painted text \"2\"\n");
  app.ExpectCameraInsideItsLimits();
  EXPECT_EQ(app.Painted(), 2);
  // The column is as tall as the screen now: in canvas units the fit is unchanged.
  EXPECT_NEAR(app.camera().orthographicSize / app.board().fit().maxOrthographicSize(), zoomed / fit, 1e-3f);
  // Laid out for the wide screen: the palette is a column at the right edge, beside the board.
  auto shot = engine::LoadImageFile(app.dir / "wide.png").value_or(nullptr);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 640);
  ASSERT_EQ(shot->height(), 360);
  EXPECT_TRUE(app.board().links().bottomButtons->vertical());
  // Pixel rows count from the bottom: the top bar spans the screen above the board.
  EXPECT_NE(shot->GetPixel(40, 180), shot->GetPixel(320, 340)) << "the top bar is drawn";

  // Taps still reach tiles and buttons where they are drawn now.
  app.Run(
      "tile 4 5\ntap NumberButton_2\nresize 360x640\nframes 2\nexpect ProgressImageSlider/Painted text "
      "\"3\"\n");
  app.ExpectCameraInsideItsLimits();
  EXPECT_NEAR(app.camera().orthographicSize, zoomed, 1e-3f);
  EXPECT_EQ(app.Painted(), 3);

  // A screen much smaller than the fit still keeps the camera inside its limits.
  app.Run("resize 200x900\nframes 2\n");
  app.ExpectCameraInsideItsLimits();
  app.Run("key back\nexpect-pref item_status_JapanHome_5 painting\n");
  const std::string progress = app.headless.app().prefs().GetString(game::keys::GameProgress("JapanHome_5"));
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '1'), 3);
}

// The library laid out on a phone screen takes the columns of the wider screen after a turn, and
// taps find its thumbnails where they are drawn.
TEST(WindowResizeTest, HomeScreenLaysOutAgain) {
  ResizeApp app;
  auto rowOf = [&](const std::string& dumpFile, const std::string& item) {
    auto dump = nlohmann::json::parse(app::testing::ReadText(dumpFile));
    for (const auto& object : dump["objects"])
      if (object["path"].get<std::string>().ends_with("LibraryGrid/LibraryItem_" + item))
        return object["rect"]["y"].get<double>();
    ADD_FAILURE() << "no LibraryItem_" << item;
    return -1.0;
  };
  app.Run("tap StartGameButton\nexpect LibraryGrid active\nframes 1\ndump " + app.dir / "tall.json" +
          "\nresize 1440x1080\nframes 2\ndump " + app.dir / "wide.json" + "\nscreenshot " +
          app.dir / "home.png" + "\n");
  EXPECT_NE(rowOf(app.dir / "tall.json", "1"), rowOf(app.dir / "tall.json", "3")) << "two columns";
  EXPECT_EQ(rowOf(app.dir / "wide.json", "1"), rowOf(app.dir / "wide.json", "3")) << "four columns";
  auto shot = engine::LoadImageFile(app.dir / "home.png").value_or(nullptr);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1440);
  EXPECT_EQ(shot->height(), 1080);
  app.Run("tap LibraryGrid/LibraryItem_3\nframes 1\nexpect BoardScreen active\n");
}

}  // namespace
