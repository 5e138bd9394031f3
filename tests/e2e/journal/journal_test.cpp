// The progress journal through the real game: painting survives a crash (the real program ends
// itself with SIGKILL), a normal save empties the journal into the picture's paint order, and a
// journal that does not belong is left out with one log line.

#include <signal.h>

#include <filesystem>

#include "e2e/board/board_scene.h"
#include "engine/core/log.h"
#include "game/board/journal/paint_order.h"
#include "game/board/journal/tile_log.h"
#include "game/economy/bucket_controller.h"

namespace board_e2e {
namespace {

using app::testing::HuevilleProcess;
using app::testing::ReadText;
using app::testing::WriteText;

constexpr const char* PICTURE = "JapanHome_1";
constexpr const char* PROGRESS = "game_progress_JapanHome_1";
constexpr const char* STATUS = "item_status_JapanHome_1";
// Tiles in tile order (x outer, y inner): (0, y) is tile y, (1, 0) is tile 32.
constexpr std::uint32_t Index(int x, int y) {
  return static_cast<std::uint32_t>(x * 32 + y);
}

class Journal : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    app::testing::ReturningPlayer(dataDir());
    Start(360, 640);
  }
  std::string JournalFile() const { return dataDir() + "/" + PICTURE + ".journal"; }
  std::string OrderFile() const { return dataDir() + "/" + PICTURE + ".order"; }
  void WriteJournal(std::uint32_t tileCount, const std::vector<std::vector<std::uint32_t>>& blocks) {
    game::TileLog log;
    ASSERT_TRUE(log.Open(JournalFile(), PICTURE, tileCount, false));
    for (const auto& block : blocks) ASSERT_TRUE(log.Append(block.data(), block.size()));
  }
  std::vector<std::uint32_t> Order() {
    return game::TileLog::Read(OrderFile(), PICTURE, STRIPES_TILES).entries;
  }
};

TEST_F(Journal, ACrashKeepsWhatWasPaintedHalfASecondBeforeItAndTheNextOpeningStoresIt) {
  game_.reset();
  WriteText(dir_ / "play.txt",
            "open-picture JapanHome 1\ntile 0 0\ntile 0 1\nwait 0.6\ntile 1 0\ncrash\nquit\n");
  HuevilleProcess process({"--headless", "--data-dir", dataDir(), "--script", dir_ / "play.txt", "--screen",
                           "360x640", "--assets", dir_ / "assets", "--watchdog-fail"},
                          {"XDG_CONFIG_HOME=" + (dir_ / "config")});
  EXPECT_EQ(process.Wait().exitCode, 128 + SIGKILL);
  EXPECT_TRUE(std::filesystem::exists(JournalFile()));

  Start(360, 640);
  EXPECT_EQ(Pref(STATUS), "") << "the crash saved nothing to the store";
  std::vector<std::string> lines;
  auto listener = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  Script("open-picture JapanHome 1\nexpect ProgressImageSlider/Painted text \"2\"\n");
  EXPECT_TRUE(Painted(0, 0) && Painted(0, 1));
  EXPECT_FALSE(Painted(1, 0)) << "painted after the last write: lost with the crash";
  // Stored at once, the journal emptied into the paint order.
  EXPECT_EQ(Pref(STATUS), "painting");
  const std::string progress = Pref(PROGRESS);
  EXPECT_EQ(progress.substr(0, 2), "11");
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '1'), 2);
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/JapanHome_1.png"));
  EXPECT_FALSE(std::filesystem::exists(JournalFile()));
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{Index(0, 0), Index(0, 1)}));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("restored from the journal") != l.npos; }),
            1);
}

TEST_F(Journal, ANormalSaveEmptiesTheJournalIntoThePaintOrder) {
  // No interstitial between the two sessions.
  Script("ads nofill\nopen-picture JapanHome 1\ntile 1 0\ntile 0 0\nwait 0.6\ntile 0 1\n");
  EXPECT_TRUE(std::filesystem::exists(JournalFile())) << "written within half a second";
  Script("key back\n");
  EXPECT_FALSE(std::filesystem::exists(JournalFile()));
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{Index(1, 0), Index(0, 0), Index(0, 1)}));
  // Another session adds to the order; a kill without a save leaves its tiles in the journal.
  Script("open-picture JapanHome 1\ntile 1 1\nkey back\n");
  EXPECT_EQ(Order().size(), 4u);
  EXPECT_EQ(Order().back(), Index(1, 1));
}

TEST_F(Journal, AJournalThatDoesNotBelongIsLeftOutAndADamagedTailLosesOnlyItself) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::vector<std::uint32_t> restored;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {"another tile count",
       [&] {
         WriteJournal(100, {{0, 1}});
       },
       {},
       "another picture or tile count"},
      {"a damaged second block",
       [&] {
         WriteJournal(STRIPES_TILES, {{Index(0, 0), Index(0, 1)}, {Index(1, 0)}});
         // Cut by one byte, as a kill in the middle of the write leaves it.
         std::filesystem::resize_file(JournalFile(), std::filesystem::file_size(JournalFile()) - 1);
       },
       {Index(0, 0), Index(0, 1)},
       "damaged block"},
      {"entries beyond the picture",
       [&] {
         WriteJournal(STRIPES_TILES, {{Index(0, 2), 5000}});
       },
       {Index(0, 2)},
       "beyond the picture"},
      {"a header cut short", [&] { WriteText(JournalFile(), "HVT1\x01"); }, {}, "header is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dataName_ = std::string("player_") + std::to_string(&c - cases.data());
    game_.reset();
    app::testing::ReturningPlayer(dataDir());
    c.write();
    Start(360, 640);
    std::vector<std::string> lines;
    auto listener = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    Script("open-picture JapanHome 1\n");
    EXPECT_EQ(board().tiles().painted().size(), c.restored.size());
    for (std::uint32_t index : c.restored) EXPECT_TRUE(board().tiles().all()[index]->isPainted) << index;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.logLine) != l.npos; }),
              1);
  }
}

TEST_F(Journal, AFinishedPictureIgnoresItsJournalAndReplayOrRestartForgetsTheOrder) {
  // Finished with a journal left behind (a kill between the last tile and its save).
  WriteJournal(STRIPES_TILES, {{Index(0, 0)}});
  game::TileLog order;
  ASSERT_TRUE(order.Open(OrderFile(), PICTURE, STRIPES_TILES, false));
  Script("set-pref item_status_JapanHome_1 string complete\nopen-picture JapanHome 1\nwait 0.5\n");
  EXPECT_FALSE(std::filesystem::exists(JournalFile()));
  EXPECT_EQ(Pref(STATUS), "complete");
  EXPECT_TRUE(std::filesystem::exists(OrderFile())) << "kept for the time-lapse";
  Script("tap RestartLevelButton\nwait 0.4\n");
  EXPECT_FALSE(std::filesystem::exists(OrderFile()));

  // Replay (paint it again from scratch) forgets the order as well, and the journal of the new
  // painting starts empty.
  Script("key back\nset-pref item_status_JapanHome_1 string complete\nads nofill\n");
  ASSERT_TRUE(order.Open(OrderFile(), PICTURE, STRIPES_TILES, false));
  Script("open-picture JapanHome 1\nwait 0.5\ntap ReplayButton\nwait 0.5\n");
  EXPECT_FALSE(std::filesystem::exists(OrderFile()));
  EXPECT_EQ(board().tiles().painted().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(JournalFile()));
}

TEST_F(Journal, TheEndOfAFillReachesTheJournalAtOnce) {
  // A bucket on blue (160 tiles, one a frame). What is on disk in the frame the fill ends is what a
  // crash then would leave: all of them, however short the time since the last timed write.
  Script("open-picture JapanHome 1\ntap NumberButton_2\ntap BucketButton\ntile 2 16\n");
  auto* bucket = game::BucketController::TryInstance();
  ASSERT_TRUE(bucket && bucket->isPaintBucketNow);
  for (int f = 0; f < 400 && bucket->isPaintBucketNow; ++f) Script("frames 1\n");
  ASSERT_FALSE(bucket->isPaintBucketNow);
  const auto kept = game::TileLog::Read(JournalFile(), PICTURE, STRIPES_TILES).entries;
  int blue = 0;
  for (std::uint32_t index : kept) blue += board().tiles().all()[index]->number == 2;
  EXPECT_EQ(blue, 160);
}

}  // namespace
}  // namespace board_e2e
