#include <gtest/gtest.h>

#include <cstdlib>

#include "game/core/game_state.h"

namespace {

// GameState lives for the whole process, as in the game; each test starts and ends with the
// program-start values, so no test sees the picture or selection of the one before.
class GameStateReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { game::GameState::Reset(); }
  void OnTestEnd(const testing::TestInfo&) override { game::GameState::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Tests never open a window or an audio device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new GameStateReset);
  return RUN_ALL_TESTS();
}
