/*
 * Checks the window that unlocks a picture for a rewarded video: a watched video stores the
 * picture as bought and opens its board, and without a video nothing is stored. It also checks
 * which arguments the script's open-window command refuses.
 */
#include <gtest/gtest.h>

#include "e2e/economy/economy_app.h"
#include "game/ads/ad_manager.h"
#include "game/economy/unlock_gold_leve_window.h"
#include "support/scene_lookup.h"

namespace economy_test {
namespace {

struct UnlockWindowTest : testing::Test {
  EconomyApp app;
};

TEST_F(UnlockWindowTest, TheVideoStoresThePictureAsBoughtAndClosesTheWindow) {
  // The stored key joins the album name and picture number from the command: JapanHome and 5 give
  // IsBuyJapanHome5.
  app.Run(R"(ads fill
wait 0.3
open-window unlock JapanHome 5
wait 0.4
expect UnlockGoldLeveWindow active
expect UnlockGoldLeveWindow/PictureCard/Picture active
tap UnlockButton
wait 1.5
expect UnlockGoldLeveWindow inactive
expect-pref IsBuyJapanHome5 1
expect BoardScreen active)");
  EXPECT_EQ(app.Count("main", "image_nocoins_reward_unlock"), 1);
  EXPECT_EQ(app.Count("revenue", "image_nocoins_reward_unlock"), 1);
  // A later video elsewhere finds no callback of this window.
  EXPECT_EQ(test_support::InstanceOf<game::AdManager>().ShowRewardEvent.listenerCount(), 0);
}

TEST_F(UnlockWindowTest, WithoutAVideoTheButtonChangesNothing) {
  // Without a video this window stays open, unlike the present window, so the script closes it
  // itself.
  app.Run(R"(ads nofill
wait 0.3
open-window unlock BeachClub 2
wait 0.4
tap UnlockButton
wait 1
expect UnlockGoldLeveWindow active
tap UnlockGoldLeveWindow/CloseButton
wait 0.4
expect UnlockGoldLeveWindow inactive)");
  EXPECT_FALSE(app.prefs().HasKey("IsBuyBeachClub2"));
  EXPECT_EQ(app.Count("main", "image_nocoins_reward_unlock"), 0);
}

TEST_F(UnlockWindowTest, TheScriptCommandRefusesUnknownPictures) {
  // Run is called on the headless game directly because its result is needed: nonzero means the
  // command was refused.
  EXPECT_NE(app.headless().Run("open-window unlock Atlantis 1"), 0);
  EXPECT_NE(app.headless().Run("open-window unlock JapanHome 0"), 0);
  EXPECT_NE(app.headless().Run("open-window unlock JapanHome 999"), 0);
  EXPECT_NE(app.headless().Run("open-window shop"), 0);
}

}  // namespace
}  // namespace economy_test
