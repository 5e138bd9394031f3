// The map's progression through the real scene: stored states, opening and completing levels,
// the current level across restarts.
#include <gtest/gtest.h>

#include "e2e/map/map_app.h"

namespace map_e2e {
namespace {

// These tests start a MapApp, put the store into a chosen state, act through the map controller or
// script commands, and compare the stored values with what the controller and the scene show. A
// level is stored as an integer: 0 while locked, 1 when open, 2 once complete. Stored reads -1 for
// a key that is absent, so a level that was never written cannot pass for a locked one. Where
// survival matters, the app is killed or restarted and the values are read again.
int Stored(MapApp& app, LevelKey key) {
  return app.prefs().GetInt(game::LevelKeyName(key), -1);
}

TEST(MapProgressionTest, FirstStartOpensJapanHomeAndLocksTheRest) {
  MapApp app;
  EXPECT_EQ(app.prefs().GetString("CurrentLevel"), "JapanHome");
  EXPECT_EQ(Stored(app, LevelKey::JapanHome), 1);
  for (LevelKey key : {LevelKey::BeachClub, LevelKey::FloatingMarket, LevelKey::SeaTower,
                       LevelKey::FlyingShip, LevelKey::TreeFarm})
    EXPECT_EQ(Stored(app, key), 0) << game::LevelKeyName(key);
  app.Run("expect Level_JapanHome active\nexpect Level_BeachClub inactive\nexpect MapCamera active");
  EXPECT_EQ(app.map().GetCurrentLevel(), &app.level(LevelKey::JapanHome));
  // Saved at once: a start that is killed right away keeps them.
  auto disk = app.KillAndReadStore();
  EXPECT_EQ(disk->GetString("CurrentLevel"), "JapanHome");
  EXPECT_EQ(disk->GetInt("JapanHome", -1), 1);
  EXPECT_EQ(disk->GetInt("TreeFarm", -1), 0);
}

TEST(MapProgressionTest, TheNextLevelOpensWhenAllButFivePicturesAreFinished) {
  MapApp app;
  // A level of 40 pictures, as the game controller would count it.
  app.map().gameLink.getCountColorImages = [](LevelKey key) { return key == LevelKey::JapanHome ? 40 : 30; };
  // The threshold is 40 - 5 = 35, so pictures 1 to 34 stop one short of it.
  app.Complete(LevelKey::JapanHome, 1, 34);
  // Opening the map runs the check, so the 0 below means refused, not merely unchecked.
  app.Run("map open");
  EXPECT_EQ(Stored(app, LevelKey::BeachClub), 0) << "34 of 40 finished";
  app.Run(
      "set-pref item_status_JapanHome_35 string complete\nmap open\nexpect "
      "LevelMapButton_BeachClub/LockButton inactive");
  EXPECT_EQ(Stored(app, LevelKey::BeachClub), 1) << "35 of 40 finished, checked on the next map opening";
  EXPECT_EQ(Stored(app, LevelKey::FloatingMarket), 0);

  // After a finished picture the game controller opens it straight away.
  app.map().ClickLevelButton(static_cast<int>(LevelKey::BeachClub));
  // This works from the current level, hence the click on BeachClub first. The test marks none of
  // BeachClub's pictures finished, so the next level opens here without the count being met.
  app.map().OpenNextLevel();
  EXPECT_EQ(Stored(app, LevelKey::FloatingMarket), 1);
  // The controller holds its own copy of each state beside the store, and both must change. Index
  // 2 is FloatingMarket, counting from JapanHome at 0.
  EXPECT_EQ(app.map().mapDatas[2].state, StateLevel::Active);
}

TEST(MapProgressionTest, AMapOpeningTurnsACompleteLevelAfterAFinishedOneBackToActive) {
  MapApp app;
  app.Seed([](engine::Prefs& p) {
    p.SetInt("JapanHome", 2);
    p.SetInt("BeachClub", 2);
    p.SetString("CurrentLevel", "FloatingMarket");
    p.SetInt("FloatingMarket", 1);
  });
  app.Complete(LevelKey::JapanHome, 1, 53);
  app.Run("map open");
  // Opening the level after a finished one writes 1 whatever was there before, so the seeded 2 is
  // replaced. JapanHome, the first level, keeps its 2.
  EXPECT_EQ(Stored(app, LevelKey::BeachClub), 1);
  EXPECT_EQ(Stored(app, LevelKey::JapanHome), 2);
}

TEST(MapProgressionTest, CompletingALevelStoresItAndMovesOn) {
  struct Case {
    LevelKey completed;
    LevelKey currentAfter;
    const char* event;
  };
  // JapanHome has a level after it, so the current level moves on. TreeFarm is the last, so it
  // stays current and reads as complete. The event counts levels from 1, which gives 1 and 6.
  for (const Case& c : {Case{LevelKey::JapanHome, LevelKey::BeachClub, "picture_1_end"},
                        Case{LevelKey::TreeFarm, LevelKey::TreeFarm, "picture_6_end"}}) {
    SCOPED_TRACE(game::LevelKeyName(c.completed));
    MapApp app;
    const std::string name(game::LevelKeyName(c.completed));
    app.Seed([&](engine::Prefs& p) {
      p.SetString("CurrentLevel", name);
      p.SetInt(name, 1);
    });
    app.map().CompleteLevel();
    EXPECT_EQ(Stored(app, c.completed), 2);
    EXPECT_EQ(app.prefs().GetString("CurrentLevel"), game::LevelKeyName(c.currentAfter));
    EXPECT_EQ(app.map().GetCurrentLevelKey(), c.currentAfter);
    EXPECT_EQ(&app.level(c.currentAfter), app.map().GetCurrentLevel());
    if (c.currentAfter != c.completed) {
      EXPECT_EQ(Stored(app, c.currentAfter), 1);
      // LevelIsComplete speaks of the current level, which by now is the newly opened one.
      EXPECT_FALSE(app.map().LevelIsComplete());
    } else {
      EXPECT_TRUE(app.map().LevelIsComplete());
    }
    int reported = 0;
    // Each match adds 1, so an event sent twice fails as surely as a missing one.
    for (const std::string& e : app.Events()) reported += e == c.event;
    EXPECT_EQ(reported, 1);
    // Saved by the controller: a kill now loses nothing.
    auto disk = app.KillAndReadStore();
    EXPECT_EQ(disk->GetInt(name, -1), 2);
    EXPECT_EQ(disk->GetString("CurrentLevel"), game::LevelKeyName(c.currentAfter));
  }
}

TEST(MapProgressionTest, ALevelTappedOnTheMapIsForgottenAtTheNextStart) {
  MapApp app;
  app.Seed([](engine::Prefs& p) {
    p.SetInt("JapanHome", 2);
    p.SetInt("BeachClub", 1);
    p.SetString("CurrentLevel", "BeachClub");
  });
  // The tap changes the level shown but leaves CurrentLevel in the store alone, which is why the
  // restart below returns to BeachClub.
  app.Run(R"(expect Level_BeachClub active
map open
wait 0.1
tap LevelMapButton_JapanHome/ActiveButton
expect MapWindow inactive
expect Level_JapanHome active
expect Level_BeachClub inactive
expect-pref CurrentLevel BeachClub)");
  EXPECT_EQ(app.map().GetCurrentLevelKey(), LevelKey::JapanHome);
  app.Restart();
  EXPECT_EQ(app.map().GetCurrentLevelKey(), LevelKey::BeachClub);
  app.Run("expect Level_BeachClub active\nexpect Level_JapanHome inactive");
}

TEST(MapProgressionTest, AStoredCurrentLevelThatNamesNoLevelIsMended) {
  struct Case {
    std::vector<std::pair<const char*, int>> states;
    const char* expected;
  };
  // With no states stored the fallback is JapanHome. With 2, 2, 1 it is FloatingMarket, the level
  // still open.
  for (const Case& c :
       {Case{{}, "JapanHome"},
        Case{{{"JapanHome", 2}, {"BeachClub", 2}, {"FloatingMarket", 1}}, "FloatingMarket"}}) {
    SCOPED_TRACE(c.expected);
    MapApp app;
    // The first start has already stored its own states; they must go, or the empty case would not
    // be empty.
    app.prefs().DeleteAll();
    for (auto [key, state] : c.states) app.prefs().SetInt(key, state);
    app.prefs().SetString("CurrentLevel", "Atlantis");
    // A kill is no orderly quit, so the values are put on disk beforehand.
    app.prefs().Save();
    app.Kill();
    // Created between the kill and the restart, so that it counts just the new start's lines about
    // the bad name.
    LogLines log("\"Atlantis\"");
    app.Restart();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(app.map().GetCurrentLevelKey(), game::ParseLevelKey(c.expected));
    EXPECT_EQ(app.prefs().GetString("CurrentLevel"), c.expected);
    app.Run(std::string("expect Level_") + c.expected + " active");
  }
}

TEST(MapProgressionTest, OpenAllLevelsOpensEveryLevelAgainAtEachStart) {
  MapApp app;
  app.map().OpenAllLevels();
  for (const auto& data : app.map().mapDatas) EXPECT_EQ(data.state, StateLevel::Active);
  EXPECT_EQ(app.prefs().GetInt("OpenAllLevels"), 1);
  // The stored OpenAllLevels flag is applied again at the start that follows seeding, so
  // JapanHome's 2 turns back into 1.
  app.Seed([](engine::Prefs& p) { p.SetInt("JapanHome", 2); });
  EXPECT_EQ(Stored(app, LevelKey::JapanHome), 1);
  EXPECT_EQ(Stored(app, LevelKey::TreeFarm), 1);
}

TEST(MapProgressionTest, TheDebugPaintingMarksAllButTheFirstPictureFinished) {
  MapApp app;
  app.map().ClickLevelButton(static_cast<int>(LevelKey::BeachClub));
  // Set beforehand so that the missing key below proves a removal rather than a status that was
  // never written.
  app.prefs().SetString("item_status_BeachClub_1", "complete");
  app.map().TestPaitedCurrentLevel();
  EXPECT_FALSE(app.prefs().HasKey("item_status_BeachClub_1"));
  EXPECT_EQ(app.prefs().GetString("item_status_BeachClub_2"), "complete");
  EXPECT_EQ(app.prefs().GetString("item_status_BeachClub_100"), "complete");
  // The marking covers pictures 2 to 100 and stops there.
  EXPECT_FALSE(app.prefs().HasKey("item_status_BeachClub_101"));
}

}  // namespace
}  // namespace map_e2e
