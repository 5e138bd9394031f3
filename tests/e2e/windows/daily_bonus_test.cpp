#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/windows/windows_app.h"
#include "engine/core/game_object.h"
#include "game/economy/bomb_controller.h"
#include "game/economy/bucket_controller.h"
#include "game/economy/daily_controller.h"
#include "game/economy/daily_time.h"
#include "support/scene_lookup.h"

namespace windows_test {
namespace {

game::DailyController& Daily() {
  return test_support::InstanceOf<game::DailyController>();
}

// Finishes a first picture's return home: the bonus opens; claims it.
void ClaimFirst(WindowsApp& app) {
  app.Run("frames 1");
  Daily().TryShowDaily();
  app.Run("wait 0.4\ntap ClaimButton\nwait 0.4\nexpect DailyWindow inactive");
}

TEST(DailyBonusTest, TheFirstFinishedPictureOffersDayOneOnceAndClaimingPaysAndStores) {
  app::testing::TempDir dir;
  WindowsApp app(dir.path());
  app.Run("frames 1\nexpect DailyWindow inactive");
  Daily().TryShowDaily();
  app.Run(R"(wait 0.4
expect DailyWindow active
expect DailyWindow/Days/Day_1/Card/Title text "DAY1"
expect Day_1/Blackout inactive
expect Day_1/Outline active
expect Day_2/Blackout active
expect Day_7/Blackout active
expect CurrentDay active
expect CurrentDayBig inactive
expect-pref CompleteFirst 1)");
  // The marker sits on the first day.
  auto* marker = app.scene().FindByPath("CurrentDay");
  auto* day1 = app.scene().FindByPath("Day_1");
  EXPECT_EQ(marker->transform().localPosition(), day1->transform().localPosition());

  const double before = app.scene().wallClock().NowUtcSeconds();
  app.Run(
      "tap ClaimButton\nwait 0.4\nexpect DailyWindow inactive\nexpect-pref NumberDay 1\nexpect-pref Gold 65");
  auto claimed = game::daily_time::Decode(app.prefs().GetString("TimeDaily"));
  ASSERT_TRUE(claimed);
  EXPECT_NEAR(*claimed, before, 5);
  EXPECT_EQ(app.Count("revenue", "daily_bonus_1_claim"), 1);
  EXPECT_EQ(app.Count("main", "daily_bonus_1_claim"), 1);

  // A second finished picture offers nothing.
  Daily().TryShowDaily();
  app.Run("wait 0.4\nexpect DailyWindow inactive");
}

// Closing without claiming stores nothing; a second tap on claim while the panel leaves pays once.
TEST(DailyBonusTest, CloseKeepsTheDayAndADoubleTapClaimsOnce) {
  app::testing::TempDir dir;
  WindowsApp app(dir.path());
  app.Run("open-window daily\nwait 0.4\ntap DailyWindow/CloseButton\nwait 0.4\nexpect DailyWindow inactive");
  EXPECT_FALSE(app.prefs().HasKey("NumberDay"));
  EXPECT_FALSE(app.prefs().HasKey("TimeDaily"));
  app.Run("open-window daily\nwait 0.4\ntap ClaimButton\ntap ClaimButton\nwait 0.4\nexpect-pref NumberDay 1");
  EXPECT_EQ(app.Count("main", "daily_bonus_1_claim"), 1);
}

// After a claim the bonus opens at the first start a whole day later, on the local clock.
TEST(DailyBonusTest, AStartTwentyFourHoursAfterAClaimOffersTheNextDayAndNotAtTwentyThree) {
  app::testing::TempDir dir;
  {
    WindowsApp first(dir.path());
    ClaimFirst(first);
  }
  {
    WindowsApp early(dir.path(), 23);
    early.Run("wait 0.4\nexpect DailyWindow inactive");
  }
  {
    WindowsApp later(dir.path(), 24);
    later.Run(
        "wait 0.4\nexpect DailyWindow active\nexpect Day_2/Blackout inactive\nexpect Day_1/Blackout active");
    // Unclaimed, it comes back at the next start.
    later.Run("tap DailyWindow/CloseButton\nwait 0.4");
  }
  WindowsApp again(dir.path(), 25);
  again.Run("wait 0.4\nexpect DailyWindow active\ntap ClaimButton\nwait 0.4\nexpect-pref NumberDay 2");
}

// A stored time that does not read back, or lies ahead of the clock, offers nothing at start and
// never breaks the start; a later claim stores a good one.
TEST(DailyBonusTest, AnUnreadableOrFutureClaimTimeOffersNothing) {
  const std::string future = game::daily_time::Encode(4'102'444'800);  // 2100
  for (const std::string& stored : {std::string("garbage"), std::string("12345"), std::string(""), future}) {
    app::testing::TempDir dir;
    {
      WindowsApp setup(dir.path());
      setup.prefs().SetInt("CompleteFirst", 1);
      setup.prefs().SetString("TimeDaily", stored);
      ASSERT_TRUE(setup.prefs().Save());
    }
    WindowsApp app(dir.path(), 48);
    app.Run("wait 0.4\nexpect DailyWindow inactive");
    EXPECT_EQ(app.LogLines("does not read back"), stored == future ? 0 : 1) << stored;
  }
}

struct GrantCase {
  int numberDay;  // 0-based day claimed
  int gold, buckets, bombs;
  bool bucketArmed, bombArmed;
};

// Each booster grant arms its booster and disarms the other; day 7 leads back to day 1.
TEST(DailyBonusTest, EachDayPaysItsRewardsAndArmsItsBooster) {
  const GrantCase cases[] = {
      {0, 65, 5, 5, false, false},  // 25 gold
      {1, 40, 7, 5, true, false},   // 2 buckets
      {3, 40, 5, 7, false, true},   // 2 bombs
      {5, 40, 7, 6, false, true},   // 2 buckets, then 1 bomb
      {6, 240, 8, 8, false, true},  // 200 gold, 3 buckets, 3 bombs
  };
  for (const GrantCase& c : cases) {
    app::testing::TempDir dir;
    WindowsApp app(dir.path());
    app.prefs().SetInt("NumberDay", c.numberDay);
    app.Run("open-window daily\nwait 0.4");
    const bool big = c.numberDay == 6;
    app.Run(std::string("expect CurrentDay") + (big ? "Big" : "") + " active\nexpect Day_" +
            std::to_string(c.numberDay + 1) + "/Blackout inactive\ntap ClaimButton\nwait 0.4");
    SCOPED_TRACE(c.numberDay);
    EXPECT_EQ(app.prefs().GetInt("Gold", 40), c.gold);
    EXPECT_EQ(app.prefs().GetInt("Buckets", 5), c.buckets);
    EXPECT_EQ(app.prefs().GetInt("Bomb", 5), c.bombs);
    EXPECT_EQ(test_support::InstanceOf<game::BucketController>().isSelectedBucket, c.bucketArmed);
    EXPECT_EQ(test_support::InstanceOf<game::BombController>().isSelectedBomb, c.bombArmed);
    EXPECT_EQ(app.prefs().GetInt("NumberDay", -1), big ? 0 : c.numberDay + 1);
    EXPECT_EQ(app.Count("main", "daily_bonus_" + std::to_string(c.numberDay + 1) + "_claim"), 1);
  }
}

}  // namespace
}  // namespace windows_test
