// Around the picture flow: the music rotation, and the unlock window on a library thumbnail.

#include "home_scene.h"

namespace home_e2e {
namespace {

TEST_F(HomeScene, TheMusicChangesAtMostOnceAMinuteInItsOrder) {
  Start();
  game::GameController& c = controller();
  EXPECT_EQ(c.selectMusicIndex, 1) << "the start played the first track";
  Script("tap StartGameButton\nopen-picture JapanHome 2\n");
  EXPECT_EQ(c.selectMusicIndex, 1) << "within the minute nothing changes";
  // A minute on the board, without drawing every frame.
  for (int i = 0; i < 61 * 60; ++i) {
    scene().Step(app::App::FRAME_SECONDS);
    scene().EndFrame();
  }
  Script("key back\n");
  EXPECT_EQ(c.selectMusicIndex, 2) << "the second track played";
}

TEST_F(HomeScene, TheUnlockWindowUnlocksTheLibrarysOwnThumbnail) {
  Start();
  Script(
      "set-pref Gold int 10\ntap StartGameButton\nwait 0.3\nopen-window unlock JapanHome 14\nwait 0.4\n"
      "expect UnlockGoldLeveWindow active\ntap UnlockButton\nframes 2\n");
  EXPECT_EQ(prefs().GetInt("IsBuyJapanHome14"), 1);
  EXPECT_TRUE(Item("14").isBuy);
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_14");
  Script("wait 1.5\nexpect BoardScreen active\nexpect-pref Gold 10\n");
}

// The map's two ways into the library reach it: a level chosen on the map shows that level's library
// in its tab (also before Play), and "Finish a picture" in the locked-level notice opens the first
// unfinished picture of the current level.
TEST_F(HomeScene, TheMapOpensALevelsLibraryAndTheNoticeItsNextUnfinishedPicture) {
  Start();
  Script("set-pref BeachClub int 1\nquit\n");
  Start();
  Script("expect StartGameButton active\nmap open\nwait 0.1\n");
  CloseAdvert();
  Script(
      "tap LevelMapButton_BeachClub/ActiveButton\nwait 0.5\nexpect MapWindow inactive\n"
      "expect LibraryTab active\nexpect LibraryGrid/LibraryItem_1 active\nexpect StartGameButton inactive\n");
  ASSERT_NE(controller().currentLevelSpriteData(), nullptr);
  EXPECT_EQ(controller().currentLevelSpriteData()->LevelKey, game::LevelKey::BeachClub);
  EXPECT_EQ(static_cast<int>(controller().allItems.size()), controller().GetCountLevels());
  EXPECT_GT(controller().GetCountLevels(), 0);

  // Back on JapanHome, whose first two pictures are finished: the notice opens the third.
  Script(
      "set-pref item_status_JapanHome_1 string complete\nset-pref item_status_JapanHome_2 string complete\n"
      "map open\nwait 0.1\n");
  CloseAdvert();
  Script("tap LevelMapButton_JapanHome/ActiveButton\nwait 0.5\n");
  EXPECT_EQ(static_cast<int>(controller().allItems.size()), PICTURES);
  Script("map open\nwait 0.1\n");
  CloseAdvert();
  Script(
      "tap LevelMapButton_SeaTower/LockButton\nwait 0.4\ntap FinishPictureButton\nwait 0.5\n"
      "expect MapWindow inactive\nexpect BoardScreen active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_3");
}

}  // namespace
}  // namespace home_e2e
