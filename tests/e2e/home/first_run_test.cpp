// The first run: the loading picture for 5 s, the map's scroll to the first level (about 4.3 s), then (3 s
// and the 4.5 s zoom later) the library of the first level and its fourth picture opening by itself; its
// steps stored once done.

#include "home_scene.h"

namespace home_e2e {
namespace {

TEST_F(HomeScene, TheFirstRunShowsTheLoadingPictureThenOpensTheFourthPicture) {
  Start(/*returning=*/false);
  Script("expect LoadImage active\n");
  Pass(4.9);
  Script(
      "expect LoadImage active\nwait 0.2\nexpect LoadImage inactive\nexpect StartGameButton inactive\n"
      "expect-pref InitAd 1\nexpect BoardScreen inactive\n");
  Pass(4.1);
  EXPECT_FALSE(prefs().HasKey("startAnimScroll")) << "stored before the scroll ended";
  Script("wait 0.1\nexpect-pref startAnimScroll 1\n");
  Pass(7.4);
  Script("expect BoardScreen inactive\nwait 0.1\nexpect BoardScreen active\n");
  EXPECT_EQ(game::GameState::libraryItemName, "JapanHome_4");
  EXPECT_EQ(controller().allItems.size(), static_cast<std::size_t>(PICTURES));
  Script("quit\n");

  // The next start is an ordinary one: no loading picture, nothing opens by itself.
  Start(false);
  Script("expect LoadImage inactive\nexpect StartGameButton active\n");
  Pass(14);
  Script("frames 1\nexpect BoardScreen inactive\n");
}

TEST_F(HomeScene, AFirstRunCutShortGoesOnWithoutRepeatingAStep) {
  // Killed after the loading picture (its step saved the store), before anything opened.
  Start(false);
  Pass(6);
  Start(false);
  Script("expect LoadImage inactive\n");
  Pass(14);
  Script("frames 1\nexpect BoardScreen inactive\n");
  EXPECT_TRUE(prefs().HasKey("InitAd"));
}

}  // namespace
}  // namespace home_e2e
