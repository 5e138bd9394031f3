// The first run: the loading picture, then (3 s and the 4.5 s zoom later) the library of the first level and
// its fourth picture opening by itself; its steps stored once done.

#include "home_scene.h"

namespace home_e2e {
namespace {

TEST_F(HomeScene, TheFirstRunShowsTheLoadingPictureThenOpensTheFourthPicture) {
  Start(/*returning=*/false);
  Script(
      "expect LoadImage active\nwait 4.9\nexpect LoadImage active\nwait 0.2\nexpect LoadImage inactive\n"
      "expect StartGameButton inactive\nexpect-pref InitAd 1\nexpect-pref startAnimScroll 1\n"
      "expect BoardScreen inactive\nwait 7.3\nexpect BoardScreen inactive\nwait 0.2\nexpect BoardScreen "
      "active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_4");
  EXPECT_EQ(controller().allItems.size(), static_cast<std::size_t>(PICTURES));
  Script("quit\n");

  // The next start is an ordinary one: no loading picture, nothing opens by itself.
  Start(false);
  Script("expect LoadImage inactive\nexpect StartGameButton active\nwait 14\nexpect BoardScreen inactive\n");
}

TEST_F(HomeScene, AFirstRunCutShortGoesOnWithoutRepeatingAStep) {
  // Killed after the loading picture (its step saved the store), before anything opened.
  Start(false);
  Script("wait 6\n");
  Start(false);
  Script("expect LoadImage inactive\nwait 14\nexpect BoardScreen inactive\n");
  EXPECT_TRUE(prefs().HasKey("InitAd"));
}

}  // namespace
}  // namespace home_e2e
