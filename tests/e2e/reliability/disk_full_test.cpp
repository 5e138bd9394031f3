// The data folder on a small file system of its own, filled before the game starts and during
// play: the player is told once, nothing saved is lost, every save point tries again, and once
// space returns the session's work, its thumbnail and the log all reach the disk.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/board/board_scene.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "support/scene_lookup.h"
#include "support/small_file_system.h"

namespace board_e2e {
namespace {

constexpr const char* PROGRESS = "game_progress_JapanHome_1";

class DiskFull : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs_.available()) GTEST_SKIP() << "skipped: " << fs_.why();
    game::GameState::Reset();
    MakeAssets(dir_ / "assets");
  }
  void TearDown() override {
    runner_.reset();
    app_.reset();
    game::GameState::Reset();
  }

  void Start() {
    runner_.reset();
    app_.reset();
    app::AppConfig config;
    config.headless = true;
    // A hang ends the run with exit code 3 rather than waiting for the test's time-out.
    config.watchdogFail = true;
    config.dataDir = fs_.path();
    config.assetDir = dir_ / "assets";
    config.screenWidth = 360;
    config.screenHeight = 640;
    app_ = std::make_unique<app::App>(std::move(config));
    std::string error;
    ASSERT_TRUE(app_->Start(error)) << error;
    runner_ = std::make_unique<app::ScriptRunner>(*app_);
  }
  void Script(const std::string& script) {
    ASSERT_EQ(runner_->Run(script, dir_.path()), 0) << runner_->lastError();
  }
  int PaintedInProgress() {
    const std::string progress = test_support::ServiceOf<engine::Prefs>(app_->scene()).GetString(PROGRESS);
    return static_cast<int>(std::count(progress.begin(), progress.end(), '1'));
  }
  // Whether the thumbnail shows tile (x, y) painted (its colour) rather than unpainted (gray).
  bool ThumbnailPainted(int x, int y) {
    auto png =
        engine::LoadImageFile(fs_.File("JapanHome_1.png"), {256, 256, 256 * 256, 1 << 20}).value_or(nullptr);
    EXPECT_TRUE(png);
    return png && png->GetPixel(x, y) == RED;
  }

  hueville_test::SmallFileSystem fs_{1024 * 1024};
  app::testing::TempDir dir_;
  std::unique_ptr<app::App> app_;
  std::unique_ptr<app::ScriptRunner> runner_;
};

TEST_F(DiskFull, FilledBeforeStartAndDuringPlayNothingSavedIsLostAndSavingResumes) {
  // A first session paints three tiles and quits normally.
  Start();
  Script("set-pref Gold int 77\nopen-picture JapanHome 1\ntile 0 0\ntile 0 1\ntile 1 0\nquit\n");

  // Full before start: the stored game is shown, play goes on, and the first save that fails
  // tells the player.
  fs_.Fill();
  Start();
  Script(
      "expect-pref Gold 77\nopen-picture JapanHome 1\nexpect ProgressImageSlider/Painted text \"3\"\n"
      "tile 1 1\nkey back\nframes 2\nexpect Toast/Text text \"Your progress cannot be saved: the disk is "
      "full\"\n");
  EXPECT_FALSE(ThumbnailPainted(1, 1)) << "the disk took no thumbnail";
  // More than the last page of log.txt holds.
  for (int i = 0; i < 200; ++i)
    engine::Log::Info("a line the full disk cannot take, number " + std::to_string(i));

  // Space returns: the next save point writes the session's work, the thumbnail is written at
  // the next save of its picture even with nothing new painted, and the log resumes.
  fs_.Free();
  Script("open-picture JapanHome 1\nkey back\n");
  EXPECT_TRUE(ThumbnailPainted(1, 1));
  Script("quit\n");
  const std::string log = app::testing::ReadText(fs_.File("log.txt"));
  EXPECT_NE(log.find("log line(s) lost"), std::string::npos) << log;
  EXPECT_NE(log.find("quit: store saved"), std::string::npos);

  Start();
  EXPECT_EQ(PaintedInProgress(), 4);

  // Full during play: the save on leaving fails and says so once; the next one, with space,
  // keeps every tile.
  Script("open-picture JapanHome 1\ntile 2 0\n");
  fs_.Fill();
  Script(
      "key back\nframes 2\nexpect Toast/Text text \"Your progress cannot be saved: the disk is full\"\n"
      "open-picture JapanHome 1\ntile 2 1\n");
  fs_.Free();
  Script("key back\n");
  Start();
  EXPECT_EQ(PaintedInProgress(), 6);
  EXPECT_TRUE(ThumbnailPainted(2, 1));
}

}  // namespace
}  // namespace board_e2e
