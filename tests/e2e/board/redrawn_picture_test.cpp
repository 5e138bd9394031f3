// A built-in picture redrawn in a release (its version raised in the content files) never gets
// the progress a player saved on its older drawing: that is reset, whatever its length, with one
// log line; pictures that were not redrawn keep theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace board_e2e {
namespace {

TEST(RedrawnPicture, ProgressOfAnOlderDrawingIsResetAndOthersAreKept) {
  app::testing::TempDir tmp;
  const std::string data = app::testing::ReturningPlayer(tmp.path() + "/data");
  {
    auto prefs = engine::Prefs::Open(data + "/prefs.db");
    // JapanHome 52 is at version 2: progress from version 1 (no version stored), of another
    // length than its tiles now. JapanHome 51 was not redrawn.
    prefs->SetString("game_progress_JapanHome_52", std::string(300, '1'));
    prefs->SetString("item_status_JapanHome_52", "painting");
    prefs->SetString("game_progress_JapanHome_51", std::string(40, '1'));
    prefs->SetString("item_status_JapanHome_51", "painting");
    prefs->Save();
  }
  app::testing::WriteText(data + "/JapanHome_52.png", "a progress thumbnail of the old drawing");
  app::testing::WriteText(data + "/JapanHome_52.journal", "a journal of the old drawing");

  std::vector<std::string> lines;
  auto guard = engine::Log::Listen([&](engine::LogLevel, std::string_view line) {
    if (line.find("redrawn") != std::string_view::npos) lines.emplace_back(line);
  });
  app::testing::HeadlessApp game(data, {}, 360, 640);
  ASSERT_TRUE(game.started()) << game.startError();
  ASSERT_EQ(game.Run("open-picture JapanHome 52\nexpect-count painted 0\nkey back\n"
                     "expect-pref picture_version_JapanHome_52 2\n"
                     "open-picture JapanHome 51\nexpect-count painted 40\nkey back\n"
                     // Progress saved on the new drawing stays.
                     "set-pref game_progress_JapanHome_52 string 1111\n"
                     "set-pref item_status_JapanHome_52 string painting\n"
                     "open-picture JapanHome 52\nexpect-count painted 4\n"),
            0)
      << game.lastError();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("JapanHome_52"), std::string::npos) << lines[0];
  EXPECT_FALSE(std::filesystem::exists(data + "/JapanHome_52.journal"));
}

}  // namespace
}  // namespace board_e2e
