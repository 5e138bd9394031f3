/*
 * Tests the singleton base class under its two policies. By default the first live instance keeps
 * the place and a later one removes its own object; under Latest the newcomer takes over and the
 * earlier object lives on. The tests add components, step whole frames and compare counters with
 * what Instance and TryInstance return. Since that lookup is shared by type, each behaviour has
 * its own component class.
 */
#include "game/shell/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace game::shell_test {

// Kept outside the component, so a test can still read the counts after the component has been
// destroyed.
struct Counts {
  int afterAwake = 0;
  int start = 0;
  int update = 0;
};

class Controller : public Singleton<Controller> {
 public:
  explicit Controller(Counts& counts) : counts_(counts) {}

 protected:
  void AfterAwake() override { ++counts_.afterAwake; }
  void Start() override { ++counts_.start; }
  void Update() override { ++counts_.update; }

 private:
  Counts& counts_;
};

class MissingController : public Singleton<MissingController> {};

class LatestController : public Singleton<LatestController, SingletonPolicy::Latest> {
 protected:
  void AfterAwake() override { ++afterAwakes; }

 public:
  int afterAwakes = 0;
};

struct SingletonTest : testing::Test {
  void Frame() {
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }
  engine::Scene scene;
};

TEST_F(SingletonTest, ASecondInstanceRemovesItsOwnObjectWithoutRunning) {
  Counts first, second;
  engine::GameObject& a = scene.CreateObject("A");
  auto& one = a.AddComponent<Controller>(first);
  Frame();
  engine::GameObject& b = scene.CreateObject("B");
  b.AddComponent<Controller>(second);
  engine::Ref<engine::GameObject> bRef(b);
  EXPECT_TRUE(bRef);  // goes at the end of the frame
  EXPECT_EQ(Controller::Instance(), &one);
  Frame();
  EXPECT_FALSE(bRef);
  // One more frame would let a wrongly surviving second instance run Start or Update before the
  // counts are read.
  Frame();
  EXPECT_EQ(first.afterAwake, 1);
  EXPECT_EQ(first.start, 1);
  EXPECT_EQ(second.afterAwake, 0);
  EXPECT_EQ(second.start, 0);
  EXPECT_EQ(second.update, 0);
  EXPECT_EQ(Controller::Instance(), &one);

  // Once the first is gone, the next one to awake takes its place.
  scene.Destroy(a);
  Frame();
  Counts third;
  auto& three = scene.CreateObject("C").AddComponent<Controller>(third);
  // No frame has passed since the component was added, so AfterAwake ran within AddComponent
  // itself.
  EXPECT_EQ(third.afterAwake, 1);
  EXPECT_EQ(Controller::Instance(), &three);
}

TEST_F(SingletonTest, InstanceWithoutALiveObjectLogsTheFullTypeNameAndGivesNone) {
  std::vector<std::string> lines;
  auto guard = engine::Log::Listen([&](engine::LogLevel level, std::string_view line) {
    // Other log levels are ignored, so the line counts below measure errors alone.
    if (level == engine::LogLevel::Error) lines.emplace_back(line);
  });
  EXPECT_EQ(MissingController::Instance(), nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"game::shell_test::MissingController  не найден!!!"}));

  engine::GameObject& o = scene.CreateObject("M");
  auto& m = o.AddComponent<MissingController>();
  EXPECT_EQ(MissingController::Instance(), &m);
  scene.Destroy(o);
  // The destroyed object goes at the end of this frame, which empties the lookup again.
  Frame();
  EXPECT_EQ(MissingController::Instance(), nullptr);  // destroyed counts as none
  EXPECT_EQ(lines.size(), 2u);

  EXPECT_EQ(MissingController::TryInstance(), nullptr);
  EXPECT_EQ(lines.size(), 2u) << "TryInstance says nothing";
}

TEST_F(SingletonTest, UnderTheLatestPolicyALaterInstanceTakesOverAndTheFirstLivesOn) {
  engine::GameObject& a = scene.CreateObject("A");
  auto& first = a.AddComponent<LatestController>();
  Frame();
  engine::GameObject& b = scene.CreateObject("B");
  auto& second = b.AddComponent<LatestController>();
  // The takeover is immediate: the second instance answers before any further frame has run.
  EXPECT_EQ(LatestController::Instance(), &second);
  Frame();
  engine::Ref<engine::GameObject> aRef(a);
  EXPECT_TRUE(aRef);
  EXPECT_EQ(first.afterAwakes, 1);
  EXPECT_EQ(second.afterAwakes, 1);

  // The earlier one is not taken back when the later one goes.
  scene.Destroy(b);
  Frame();
  // The first object is still alive here, yet the lookup stays empty until another instance
  // awakes.
  EXPECT_EQ(LatestController::TryInstance(), nullptr);
}

}  // namespace game::shell_test
