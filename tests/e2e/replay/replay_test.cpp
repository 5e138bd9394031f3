// The completion window's time-lapse through the real scene: Watch repaints the picture over the
// board in about eight seconds (a tap skips to the end) and brings the window back; Export writes
// the GIF and the PNG to the pictures folder under Hueville/ off the main thread (or between frames
// where there are no worker threads) and names the file
// in a toast; without a pictures folder, sharing keeps its notice.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "e2e/board/board_scene.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "support/scene_lookup.h"

namespace board_e2e {
namespace {

constexpr int SIDE = 16;  // JapanHome 6: 16 x 16 tiles, all red

class Replay : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    app::testing::ReturningPlayer(dataDir());
    Start(360, 640);
  }
  // Every tile painted but the first two, then those two: the window shows.
  void Finish() {
    std::string progress(SIDE * SIDE, '1');
    progress[0] = progress[1] = '0';
    Script(
        "ads nofill\nset-pref item_status_JapanHome_6 string painting\nset-pref game_progress_JapanHome_6 "
        "string " +
        progress +
        "\nopen-picture JapanHome 6\ntile 0 1\ntile 0 0\nwait 0.6\nexpect CompleteDialog active\n");
  }
  engine::GameObject* Object(const std::string& path) { return scene().FindByPath(path); }
  bool Active(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  // Pixels of the replay's picture that show their finished colour.
  int PaintedPixels() {
    auto& art =
        test_support::ComponentAt<engine::SpriteRenderer>(scene(), "/BoardScreen/BoardWorld/ReplayArt");
    const engine::Texture& t = *art.sprite.texture;
    int painted = 0;
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) painted += t.GetPixel(x, y) == RED;
    return painted;
  }
  std::string ToastText() {
    engine::GameObject* text = Object("/Messages/Toast/Text");
    return text && text->activeInHierarchy() ? test_support::ComponentOf<engine::Text>(*text).text : "";
  }
};

TEST_F(Replay, WatchRepaintsThePictureInAboutEightSecondsAndATapSkipsToTheEnd) {
  Finish();
  Script("tap WatchButton\nwait 0.5\n");
  EXPECT_TRUE(Active("/BoardScreen/BoardWorld/ReplayArt"));
  EXPECT_TRUE(Active("/CompleteWindow/ReplaySkip"));
  EXPECT_FALSE(Active("/BoardScreen/BoardWorld/Board/Main Tiles")) << "the replay covers the board";
  Script("wait 3.5\n");
  const int half = PaintedPixels();
  EXPECT_GT(half, SIDE * SIDE * 3 / 10);
  EXPECT_LT(half, SIDE * SIDE * 7 / 10);
  Script("wait 4.5\n");
  EXPECT_FALSE(Active("/BoardScreen/BoardWorld/ReplayArt"));
  EXPECT_FALSE(Active("/CompleteWindow/ReplaySkip"));
  EXPECT_TRUE(Active("/BoardScreen/BoardWorld/Board/Main Tiles"));
  Script("wait 0.4\nexpect CompleteDialog active\n");

  // Again, skipped after a second.
  Script("tap WatchButton\nwait 1\ntap ReplaySkip\nframes 2\n");
  EXPECT_FALSE(Active("/BoardScreen/BoardWorld/ReplayArt"));
  Script("wait 0.4\nexpect CompleteDialog active\n");

  // Leaving the board during a replay ends it.
  Script("tap WatchButton\nwait 1\nkey back\nframes 2\nexpect HomeScreen active\n");
  EXPECT_FALSE(Active("/CompleteWindow/ReplaySkip"));
}

TEST_F(Replay, ExportWritesTheGifAndThePngToThePicturesFolderAndNamesThemInAToast) {
  const std::string pictures = dir_ / "Pictures";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  Finish();
  Script("tap ExportButton\n");
  // Written on another thread: the frames go on while it works.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ToastText().empty() && std::chrono::steady_clock::now() < until) Script("frames 1\n");
  EXPECT_EQ(ToastText(), "Saved JapanHome_6.gif to Pictures/Hueville");
  const std::string gif = pictures + "/Hueville/JapanHome_6.gif";
  ASSERT_TRUE(std::filesystem::exists(gif));
  EXPECT_EQ(app::testing::ReadText(gif).substr(0, 6), "GIF89a");
  auto png = engine::LoadImageFile(pictures + "/Hueville/JapanHome_6.png").value_or(nullptr);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), SIDE * 32) << "sharp squares, at least 512 pixels";
  EXPECT_EQ(png->GetPixel(0, 0), RED);

  // No pictures folder at all (no home either): sharing's notice, nothing written.
  const std::string home = getenv("HOME") ? getenv("HOME") : "";
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("HOME");
  Script("wait 5\ntap ExportButton\nframes 2\n");
  EXPECT_EQ(ToastText(), "Sharing is not available in this version of the game");
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST_F(Replay, ExportRunsBetweenFramesWhereThereAreNoWorkerThreads) {
  const std::string pictures = dir_ / "Pictures";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  SetJobWorkers(0);
  Start(360, 640);
  Finish();
  // The whole export runs in the frame after the tap, before its completion names the file.
  Script("tap ExportButton\nframes 2\n");
  EXPECT_EQ(ToastText(), "Saved JapanHome_6.gif to Pictures/Hueville");
  EXPECT_TRUE(std::filesystem::exists(pictures + "/Hueville/JapanHome_6.gif"));
  EXPECT_TRUE(std::filesystem::exists(pictures + "/Hueville/JapanHome_6.png"));
}

// The export's toast names the board's picture: it stays on the board. Shown there, it goes as the
// player goes home; finished after the player has gone home, it never shows there.
TEST_F(Replay, TheExportsToastStaysWithTheBoard) {
  const std::string pictures = dir_ / "Pictures";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  const auto exported = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) Script("frames 1\n");
    return done();
  };
  Finish();
  Script("tap ExportButton\n");
  ASSERT_TRUE(exported([&] { return !ToastText().empty(); }));
  Script("key back\nwait 0.4\nkey back\nframes 1\nexpect HomeScreen active\n");
  EXPECT_EQ(ToastText(), "") << "carried home";

  bool saved = false;
  auto guard = engine::Log::Listen(
      [&](engine::LogLevel, std::string_view line) { saved = saved || line.starts_with("export: Saved"); });
  Finish();
  Script("tap ExportButton\nkey back\nwait 0.4\nkey back\nframes 1\nexpect HomeScreen active\n");
  ASSERT_TRUE(exported([&] { return saved; }));
  Script("wait 0.5\n");
  EXPECT_EQ(ToastText(), "");
  unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace board_e2e
