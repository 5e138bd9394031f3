#include <gtest/gtest.h>

#include "e2e/economy/economy_app.h"
#include "game/dialogs/toast.h"

namespace economy_test {
namespace {

// The game's notices queued at once come up one after another on the real banner.
TEST(ToastMessagesTest, ThreeNoticesShowInTurn) {
  EconomyApp app;
  app.Frames(1);
  game::Toast::Show(game::Toast::AD_NOT_AVAILABLE, 1.5f);
  game::Toast::Show(game::Toast::AD_NOT_AVAILABLE_WAIT, 1.5f);
  game::Toast::Show(engine::Message::Verbatim("Saved to your works"), 1.0f);
  app.Run(R"(wait 0.5
expect Toast/Text text "Ad is not available at the moment"
wait 2.2
expect Toast/Text text "Ad is not available now, please wait.."
wait 2.5
expect Toast/Text text "Saved to your works"
wait 2.2
expect Toast/Text inactive)");
}

}  // namespace
}  // namespace economy_test
