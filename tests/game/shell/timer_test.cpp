/*
 * Checks delayed callbacks that run as tasks on a host component, in a scene stepped by hand at 60
 * frames a second. Frames advances the clock and finishes each frame, and the tests read the frame
 * counter to tell exactly when a callback ran. A task is dropped when its host is deactivated or
 * destroyed, and even a zero delay waits for a frame.
 */
#include "game/shell/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/scene.h"

namespace game::shell_test {
namespace {

class Host : public engine::Component {};

struct TimerTest : testing::Test {
  TimerTest() { scene.time().SetFixedStep(STEP); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Step(STEP);
      scene.EndFrame();
    }
  }
  std::uint64_t frame() const { return scene.time().frameCount(); }
  static constexpr double STEP = 1.0 / 60;
  engine::Scene scene;
};

TEST_F(TimerTest, RunsOnceAfterItsDelayOfGameTime) {
  auto& host = scene.CreateObject("H").AddComponent<Host>();
  std::vector<std::uint64_t> ranAt;
  Timer::Schedule(&host, 1, [&] { ranAt.push_back(frame()); });
  Frames(120);
  // One second at 60 steps a second puts the run in frame 60; the 60 frames after it show that it
  // does not repeat.
  EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{60}));
}

TEST_F(TimerTest, DeactivatingOrDestroyingTheHostWithinTheDelayMeansNeverRunning) {
  engine::GameObject& x = scene.CreateObject("X");
  engine::GameObject& y = scene.CreateObject("Y");
  int ran = 0;
  Timer::Schedule(&x.AddComponent<Host>(), 1, [&] { ++ran; });
  Timer::Schedule(&y.AddComponent<Host>(), 1, [&] { ++ran; });
  // Thirty frames are half of the one-second delay, so both tasks are still pending when their
  // hosts go.
  Frames(30);
  x.SetActive(false);
  scene.Destroy(y);
  Frames(10);
  x.SetActive(true);  // a stopped task stays stopped
  Frames(120);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(scene.tasks().runningCount(), 0u);

  // An inactive host refuses new tasks outright.
  x.SetActive(false);
  Timer::Schedule(x.GetComponent<Host>(), 0.1f, [&] { ++ran; });
  x.SetActive(true);
  Frames(30);
  EXPECT_EQ(ran, 0);
}

TEST_F(TimerTest, EachTaskRunsOnItsOwnHostAndBehaviourIsTheLastHost) {
  auto& a = scene.CreateObject("A").AddComponent<Host>();
  auto& b = scene.CreateObject("B").AddComponent<Host>();
  bool ranA = false, ranB = false;
  Timer::Schedule(&a, 0.5f, [&] { ranA = true; });
  Timer::Schedule(&b, 0.5f, [&] { ranB = true; });
  EXPECT_EQ(Timer::behaviour.get(), &b);
  a.gameObject().SetActive(false);  // stops only what runs on a
  Frames(60);
  EXPECT_FALSE(ranA);
  EXPECT_TRUE(ranB);
}

TEST_F(TimerTest, ZeroDelayWaitsForALaterFrame) {
  struct Scheduler : engine::Component {
    std::vector<std::uint64_t> scheduledAt, ranAt;
    void Update() override {
      if (scene().time().frameCount() != 3) return;
      scheduledAt.push_back(scene().time().frameCount());
      Timer::Schedule(this, 0, [this] { ranAt.push_back(scene().time().frameCount()); });
    }
  };
  auto& s = scene.CreateObject("S").AddComponent<Scheduler>();
  int ranOutsideAFrame = 0;
  Timer::Schedule(&s, 0, [&] { ++ranOutsideAFrame; });
  EXPECT_EQ(ranOutsideAFrame, 0);
  Frames(6);
  EXPECT_EQ(ranOutsideAFrame, 1);
  EXPECT_EQ(s.scheduledAt, (std::vector<std::uint64_t>{3}));
  // Scheduled during frame 3, the zero delay runs in frame 4 and not later in the same frame.
  EXPECT_EQ(s.ranAt, (std::vector<std::uint64_t>{4}));
}

}  // namespace
}  // namespace game::shell_test
