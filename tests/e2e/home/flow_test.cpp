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

}  // namespace
}  // namespace home_e2e
