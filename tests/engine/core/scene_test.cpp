/*
 * Drives a Scene by hand, one frame of 1/60 s at a time, and checks the order of component hooks,
 * activation through parents, path lookup, transforms and coroutine tasks. Most tests compare a
 * shared log, which hooks and tasks append to, with the exact sequence expected. Step runs the
 * hooks and the task step, and EndFrame then resumes end-of-frame waits and carries out deferred
 * destruction. Tests that look at the state between those two calls make them separately instead
 * of using Frame.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/task/task.h"

namespace engine {
namespace {

class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void Awake() override { log_.push_back("Awake"); }
  void OnEnable() override { log_.push_back("OnEnable"); }
  void Start() override { log_.push_back("Start"); }
  void Update() override { log_.push_back("Update"); }
  void OnDisable() override { log_.push_back("OnDisable"); }
  void OnDestroy() override { log_.push_back("OnDestroy"); }

 private:
  std::vector<std::string>& log_;
};

constexpr double kStep = 1.0 / 60.0;

struct SceneFixture : testing::Test {
  SceneFixture() { scene.time().SetFixedStep(kStep); }
  void Frame() {
    scene.Step(kStep);
    scene.EndFrame();
  }
  std::vector<std::string> log;  // outlives the scene, whose teardown still records
  Scene scene;
};

using SceneTest = SceneFixture;

TEST_F(SceneTest, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  GameObject& o = scene.CreateObject("A");
  o.AddComponent<Recorder>(log);
  // Awake and OnEnable run inside AddComponent, while Start waits for the next Step and comes just
  // before the first Update.
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));

  log.clear();
  Ref<GameObject> ref(o);
  scene.Step(kStep);
  scene.Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_EQ(log, (std::vector<std::string>{"Update"}));
  scene.EndFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivationAndChildrenFollowTheirParent) {
  GameObject& parent = scene.CreateObject("P");
  // The parent is inactive before the child gets its component, so not even Awake may run yet.
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("C", &parent);
  child.AddComponent<Recorder>(log);
  Frame();
  EXPECT_TRUE(log.empty());
  // activeSelf is the child's own flag and stays true; activeInHierarchy also depends on the
  // parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
  log.clear();
  parent.SetActive(false);
  Frame();
  // The log holds no Update, so a frame run after deactivation skips the component.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDisable"}));
}

TEST_F(SceneTest, PathsFindObjectsAbsolutelyAndBySuffix) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& a = scene.CreateObject("A", &root);
  GameObject& b = scene.CreateObject("B", &a);
  GameObject& other = scene.CreateObject("Other", &root);
  GameObject& b2 = scene.CreateObject("B", &other);
  // A leading slash makes the path absolute. Without it the path is matched against the end of
  // each object's path and must fit exactly one: "A/B" fits only /Root/A/B, while "B" fits two
  // objects and gives null.
  EXPECT_EQ(scene.FindByPath("/Root/A/B"), &b);
  EXPECT_EQ(scene.FindByPath("A/B"), &b);
  EXPECT_EQ(scene.FindByPath("B"), nullptr);  // ambiguous
  EXPECT_EQ(scene.FindAllByPathSuffix("B", false).size(), 2u);
  EXPECT_EQ(scene.FindByPath("Other/B"), &b2);
  EXPECT_EQ(b.Path(), "/Root/A/B");
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
  GameObject& parent = scene.CreateObject("P");
  parent.transform().SetLocalPosition({1, 2, 0});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = scene.CreateObject("C", &parent);
  child.transform().SetLocalPosition({0.5f, 0.5f, -1});
  // World position is the parent's position plus its scale times the local one: x = 1 + 2 * 0.5 =
  // 2, y = 2 + 2 * 0.5 = 3, z = 0 + 1 * -1 = -1.
  EXPECT_EQ(child.transform().position(), (Vec3{2, 3, -1}));
  parent.transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(child.transform().position(), (Vec3{1, 1, -1}));
  // Passing true keeps the world position across the change of parent, so the local position is
  // rewritten from (0.5, 0.5, -1) to (1, 1, -1).
  child.SetParent(nullptr, true);
  EXPECT_EQ(child.transform().localPosition(), (Vec3{1, 1, -1}));
}

class TaskHost : public Component {};

// Never finishes by itself, so only the scene can end it. The coroutine keeps a reference to the
// counter, which must live as long as the task may run.
Task CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame();
  }
}

Task WaitThen(double seconds, std::vector<double>& at, const Scene& scene) {
  co_await Seconds(seconds);
  at.push_back(scene.time().time());
}

TEST_F(SceneTest, TaskStopsForGoodWhenItsHostIsDeactivated) {
  GameObject& o = scene.CreateObject("Host");
  auto& host = o.AddComponent<TaskHost>();
  int counter = 0;
  host.StartTask(CountFrames(counter));
  EXPECT_EQ(counter, 1);  // runs at once up to its first wait
  Frame();
  Frame();
  // One count from StartTask plus one for each of the two frames.
  EXPECT_EQ(counter, 3);
  o.SetActive(false);
  Frame();
  // Activating the host again must not revive the task: the count stays at 3 and the scene no
  // longer lists it as running.
  o.SetActive(true);
  Frame();
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(scene.tasks().runningCount(), 0u);
}

TEST_F(SceneTest, TaskStopsWhenItsHostIsDestroyed) {
  GameObject& o = scene.CreateObject("Host");
  auto& host = o.AddComponent<TaskHost>();
  std::vector<double> at;
  host.StartTask(WaitThen(0.5, at, scene));
  Frame();
  scene.Destroy(o);
  // Sixty frames make one second, twice the wait of 0.5 s, so a task that outlived its host would
  // have recorded a time by now.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(at.empty());
}

TEST_F(SceneTest, SecondsWaitsGameTimeAndAtLeastOneFrame) {
  GameObject& o = scene.CreateObject("Host");
  auto& host = o.AddComponent<TaskHost>();
  std::vector<double> at;
  // Even a wait of zero seconds suspends the task, so nothing is recorded until the next frame.
  host.StartTask(WaitThen(0, at, scene));
  EXPECT_TRUE(at.empty());
  Frame();
  ASSERT_EQ(at.size(), 1u);
  host.StartTask(WaitThen(1, at, scene));
  // After 59 frames only 59/60 s have passed since the wait began; the 60th frame completes the
  // second.
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(at.size(), 1u);
  Frame();
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[1], at[0] + 1.0);
}

Task EveryKindOfWait(std::vector<std::string>& log, const bool& ready) {
  co_await NextFrame();
  log.push_back("after NextFrame");
  co_await EndOfFrame();
  log.push_back("after EndOfFrame");
  co_await WaitUntil([&] { return ready; });
  log.push_back("after WaitUntil");
}

// Where in a frame each wait resumes: NextFrame and WaitUntil in the task step after the
// updates, EndOfFrame once the frame is over (after drawing, before deferred destruction).
TEST_F(SceneTest, WaitsResumeAtTheirPointsOfTheFrame) {
  GameObject& o = scene.CreateObject("Host");
  o.AddComponent<Recorder>(log);
  auto& host = o.AddComponent<TaskHost>();
  bool ready = false;
  host.StartTask(EveryKindOfWait(log, ready));
  // Drops the Awake and OnEnable that AddComponent recorded. The task has already run to its first
  // wait without logging anything.
  log.clear();
  scene.Step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "after NextFrame"}));
  log.clear();
  scene.EndFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"after EndOfFrame"}));
  log.clear();
  // With ready still false the task stays suspended, and these two frames record only the
  // component's updates.
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "Update"}));
  log.clear();
  ready = true;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "after WaitUntil"}));
  EXPECT_EQ(scene.tasks().runningCount(), 0u);
}

Task Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await NextFrame();
  log.push_back("inner end");
}

Task Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // The inner task starts at once within this call, and when it ends the outer one goes on in the
  // same task step, without losing a frame.
  co_await Inner(log);
  log.push_back("outer end");
}

TEST_F(SceneTest, AwaitingATaskRunsItInsideTheAwaitingOne) {
  GameObject& o = scene.CreateObject("Host");
  auto& host = o.AddComponent<TaskHost>();
  host.StartTask(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(SceneTest, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
      // Spawns only once, so the log describes a single Recorder.
      if (spawned) return;
      spawned = true;
      scene().CreateObject("New").AddComponent<Recorder>(*log);
    }
  };
  scene.CreateObject("S").AddComponent<Spawner>().log = &log;
  Frame();
  Frame();
  // The second frame gives the only Start and Update. Had the new component joined the frame that
  // created it, two updates would be recorded.
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
}

// Reaching through a handle or accessor that promises its target, when the target is not there,
// stops the program with a line that names what was missing instead of going on through null.
TEST_F(SceneTest, RequiredTargetsThatAreMissingAbortWithALineNamingThem) {
  GameObject& o = scene.CreateObject("Gone");
  Ref<GameObject> ref(o);
  scene.Destroy(o);
  scene.EndFrame();
  // EXPECT_DEATH runs the statement in a child process and matches its error output against a
  // pattern, so the abort does not end this test run.
  EXPECT_DEATH(ref->name(), "engine::Ref<engine::GameObject>: a handle that reads as none was dereferenced");
  GameObject& bare = scene.CreateObject("Bare");
  // The ".*" in the pattern leaves room for the unnamed namespace, which compilers spell
  // differently in type names.
  EXPECT_DEATH(bare.GetRequiredComponent<Recorder>(),
               "/Bare has no engine::.*Recorder, which the caller required");
  EXPECT_DEATH(scene.GetRequiredService<std::string>(),
               "the scene has no std::.*string.*, which the caller required");
}

}  // namespace
}  // namespace engine
