/*
 * Checks the tween manager by stepping a scene frame by frame on a fixed clock and comparing
 * values, callback counts and callback order with what the elapsed frames should give. A test gets
 * tweens or sequences from the manager, chains settings and callbacks on the returned handle, then
 * advances the scene; nearly all progress comes from those steps, while Kill(true) finishes a
 * tween at once. The callbacks capture test locals by reference, so those locals must outlive the
 * frames that run them.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/fadeable.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Sixty steps make a second, so a tween of d seconds spans 60 * d frames. The frame counts in the
// tests are worked out from this and must change along with it.
constexpr double STEP = 1.0 / 60.0;

// A stand-in for a renderer: just an alpha.
class FadePart : public Component, public Fadeable {
 public:
  explicit FadePart(float a = 1) : alpha_(a) {}
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a; }

 private:
  float alpha_;
};

// Member order matters here: scene is declared before tweens because the reference is bound from
// the scene while members initialise. The constructor body then fixes the time step before a test
// runs its first frame.
struct TweenTest : testing::Test {
  TweenTest() { scene.time().SetFixedStep(STEP); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Step(STEP);
      scene.EndFrame();
    }
  }
  Scene scene;
  TweenManager& tweens = TweenManager::Of(scene);
};

TEST_F(TweenTest, EveryKindReachesItsExactTargetOnItsLastFrameAndCompletesOnce) {
  GameObject& parent = scene.CreateObject("Parent");
  // The offset, scaled and rotated parent makes local and world coordinates differ, so a mix-up
  // between MoveLocal and Move would miss the target.
  parent.transform().SetLocalPosition({1.3f, -2.1f, 0});
  parent.transform().SetLocalScale({1.7f, 1.7f, 1});
  parent.transform().SetLocalRotation(13);
  GameObject& o = scene.CreateObject("O", &parent);
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  float floatValue = 0;

  const Vec3 to{0.1f, 0.7f, -3.3f};
  struct Case {
    std::string name;
    std::function<Tween()> make;
    std::function<bool()> atTarget;
  };
  // Tweens are built through functions rather than stored, because a case needs a fresh tween for
  // each ease. The same objects serve all passes, so their values carry over from one case to the
  // next.
  std::vector<Case> cases = {
      {"MoveLocal", [&] { return tweens.MoveLocal(o, to, 0.3f); },
       [&] { return o.transform().localPosition() == to; }},
      {"Scale", [&] { return tweens.Scale(o, to, 0.3f); }, [&] { return o.transform().localScale() == to; }},
      {"RotateLocal", [&] { return tweens.RotateLocal(o, 271.3f, 0.3f); },
       [&] { return o.transform().localRotation() == 271.3f; }},
      {"Float", [&] { return tweens.Float(o, -1.1f, 7.7f, 0.3f, [&](float v) { floatValue = v; }); },
       [&] { return floatValue == 7.7f; }},
      {"OrthographicSize", [&] { return tweens.OrthographicSize(camera, 3.3f, 0.3f); },
       [&] { return camera.orthographicSize == 3.3f; }},
      // World moves go through the parent's inverse, so only near; the local value is what was set.
      {"Move", [&] { return tweens.Move(o, to, 0.3f); },
       [&] {
         Vec3 p = o.transform().position();
         return std::abs(p.x - to.x) < 1e-5f && std::abs(p.y - to.y) < 1e-5f && std::abs(p.z - to.z) < 1e-5f;
       }},
  };
  for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::OutElastic, Ease::InOutCubic}) {
    for (auto& c : cases) {
      SCOPED_TRACE(c.name + " ease " + std::to_string(static_cast<int>(ease)));
      int completions = 0;
      Tween t = c.make().SetEase(ease).OnComplete([&] { ++completions; });
      Frames(17);  // 0.3 s is 18 frames
      EXPECT_TRUE(t.IsActive());
      EXPECT_EQ(completions, 0);
      Frames(1);
      EXPECT_TRUE(c.atTarget());
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(t.IsActive());
      t.Kill(true);  // a finished tween cannot complete again
      Frames(5);
      EXPECT_EQ(completions, 1);
    }
  }
  // Four eases times six cases make 24 tweens, and none may linger in the manager once finished.
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenWithoutItsCompletion) {
  int completions = 0;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  tweens.MoveLocal(a, {5, 5, 0}, 1).OnComplete([&] { ++completions; });
  tweens.Fade(a, 0, 1).OnComplete([&] { ++completions; });
  // The setter never touches b; b is passed as the object whose lifetime the tween follows, so
  // destroying it must end the tween too.
  tweens.Float(b, 0, 1, 1, [](float) {}).OnComplete([&] { ++completions; });
  tweens.OrthographicSize(camera, 1, 1).OnComplete([&] { ++completions; });
  Frames(10);
  scene.Destroy(a);
  scene.Destroy(b);
  scene.Destroy(camera);  // the component alone
  // The tweens last 60 frames and were cut off after 10, so 120 more go well past the point where
  // a completion could have fired.
  Frames(120);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ASequenceOfIntervalsCompletesAtTheSummedTime) {
  std::vector<std::uint64_t> at;
  // The callback falls at 0.4 s, frame 24, and the completion at 0.4 + 0.6 = 1 s, frame 60.
  tweens.CreateSequence()
      .AppendInterval(0.4f)
      .AppendCallback([&] { at.push_back(scene.time().frameCount()); })
      .AppendInterval(0.6f)
      .OnComplete([&] { at.push_back(scene.time().frameCount()); });
  Frames(100);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{24, 60}));
}

TEST_F(TweenTest, SequencePlacesTweensOneAfterAnotherAndJoinedOnesTogether) {
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  std::vector<std::string> log;
  Sequence s = tweens.CreateSequence();
  // Join starts the scale together with the move appended before it, at 0 s, so it ends at frame
  // 15 and the move at frame 30. The next Append waits for the longer of the two and runs from 0.5
  // s to 1 s. The joined 0.25 s therefore adds nothing to the duration.
  s.Append(tweens.MoveLocal(a, {1, 0, 0}, 0.5f).OnComplete([&] { log.push_back("a"); }))
      .Join(tweens.Scale(b, 2, 0.25f).OnComplete([&] { log.push_back("b"); }))
      .Append(tweens.MoveLocal(a, {1, 1, 0}, 0.5f))
      .OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.duration(), 1.0f);
  Frames(15);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(a.transform().localPosition().y, 0.0f);  // the second move has not begun
  Frames(15);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  Frames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "done"}));
  // The second move began from where the first ended.
  EXPECT_EQ(a.transform().localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, ASequenceEndsSilentlyWhenOneOfItsTargetsIsDestroyed) {
  GameObject& a = scene.CreateObject("A");
  bool called = false;
  tweens.CreateSequence()
      .Append(tweens.MoveLocal(a, {1, 0, 0}, 0.5f))
      .AppendCallback([&] { called = true; })
      .OnComplete([&] { called = true; });
  Frames(10);
  // Destroyed at frame 10, before the callback due at frame 30. Losing one target ends the whole
  // sequence, so neither the later callback nor the completion runs.
  scene.Destroy(a);
  Frames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompletingAndKillAllTakesOnlyThatObject) {
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  int aDone = 0, bDone = 0;
  Tween stopped = tweens.MoveLocal(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
  Frames(30);
  // Without an argument, Kill leaves the object where it is: 30 of 60 linear frames towards 10
  // give 5. The completion is not called.
  stopped.Kill();
  const float where = a.transform().localPosition().x;
  EXPECT_NEAR(where, 5.0f, 1e-4f);
  Frames(60);
  EXPECT_EQ(a.transform().localPosition().x, where);
  EXPECT_EQ(aDone, 0);

  Tween finished = tweens.MoveLocal(a, {-3, 0, 0}, 1).OnComplete([&] { ++aDone; });
  // No frame has run since this tween was made, so Kill(true) itself must set the end value and
  // call the completion before it returns.
  finished.Kill(true);
  EXPECT_EQ(a.transform().localPosition().x, -3.0f);
  EXPECT_EQ(aDone, 1);

  tweens.Scale(a, 3, 1).OnComplete([&] { ++aDone; });
  // An interval has no target of its own. Passing &a ties the sequence to that object, which is
  // how KillAll(a) comes to take it.
  tweens.CreateSequence(&a).AppendInterval(1).OnComplete([&] { ++aDone; });
  tweens.Scale(b, 3, 1).OnComplete([&] { ++bDone; });
  tweens.KillAll(a);
  Frames(90);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(a.transform().localScale(), (Vec3{1, 1, 1}));  // killed before its first step
}

TEST_F(TweenTest, KillingWithCompletionFromItsOwnCallbacksCompletesOnce) {
  GameObject& a = scene.CreateObject("A");
  int tweenDone = 0, sequenceDone = 0, later = 0;
  // The handle is declared first so that the callback can capture it by reference. It is assigned
  // before the first frame, which is when the callback uses it; the sequence below follows the
  // same pattern.
  Tween self;
  self =
      tweens.MoveLocal(a, {1, 0, 0}, 1).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++tweenDone; });
  Sequence sequence;
  sequence = tweens.CreateSequence()
                 .AppendCallback([&] { sequence.Kill(true); })
                 .AppendInterval(1)
                 .AppendCallback([&] { ++later; })
                 .OnComplete([&] { ++sequenceDone; });
  // One frame is enough: both callbacks kill their own owner with completion while it is being
  // stepped. The move jumps to 1, and the sequence skips its remaining interval.
  Frames(1);
  EXPECT_EQ(a.transform().localPosition().x, 1.0f);
  EXPECT_EQ(tweenDone, 1);
  EXPECT_EQ(later, 1);  // the rest of the timeline ran at once
  EXPECT_EQ(sequenceDone, 1);
  // Runs past the normal one-second end, where a second completion would show up.
  Frames(90);
  EXPECT_EQ(tweenDone, 1);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(sequenceDone, 1);
}

TEST_F(TweenTest, FadeReachesEveryPartOfTheObjectAndItsChildren) {
  GameObject& root = scene.CreateObject("Panel");
  auto& own = root.AddComponent<FadePart>(1.0f);
  GameObject& child = scene.CreateObject("Child", &root);
  auto& childPart = child.AddComponent<FadePart>(0.5f);
  GameObject& hidden = scene.CreateObject("Hidden", &child);
  // Being inactive does not exempt an object: its part must still reach 0.25.
  hidden.SetActive(false);
  auto& hiddenPart = hidden.AddComponent<FadePart>(1.0f);
  GameObject& doomed = scene.CreateObject("Doomed", &root);
  doomed.AddComponent<FadePart>(1.0f);

  tweens.Fade(root, 0.25f, 0.5f).SetEase(Ease::Linear);
  // Halfway through 30 frames: 1 to 0.25 gives 0.625, and 0.5 to 0.25 gives 0.375.
  Frames(15);
  EXPECT_NEAR(own.alpha(), 0.625f, 1e-4f);  // each part from its own alpha
  EXPECT_NEAR(childPart.alpha(), 0.375f, 1e-4f);
  scene.Destroy(doomed);  // a part gone mid-fade is skipped, not touched
  Frames(15);
  EXPECT_EQ(own.alpha(), 0.25f);
  EXPECT_EQ(childPart.alpha(), 0.25f);
  EXPECT_EQ(hiddenPart.alpha(), 0.25f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
  GameObject& o = scene.CreateObject("O");
  tweens.MoveLocal(o, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(o.transform().localPosition().x, 0.0f);
  // Moved during the delay, at frame 15. The tween begins at frame 30 and reads 4 as its start, so
  // at frame 45 it is at 4 + 6 / 2 = 7; a start read at creation would give 5.
  o.transform().SetLocalPosition({4, 0, 0});
  Frames(30);  // 0.5 s past the delay: 15 frames in
  EXPECT_NEAR(o.transform().localPosition().x, 7.0f, 1e-4f);
  Frames(15);
  EXPECT_EQ(o.transform().localPosition().x, 10.0f);
}

// The creation frame itself adds no progress: made in frame 10 and lasting 30 frames, the tween
// completes in frame 40.
TEST_F(TweenTest, ATweenMadeInAFrameCountsFromThatFrame) {
  struct Starter : Component {
    TweenManager* tweens = nullptr;
    std::uint64_t doneAt = 0;
    bool started = false;
    void Update() override {
      if (started || scene().time().frameCount() != 10) return;
      started = true;
      tweens->Scale(gameObject(), 2, 0.5f).OnComplete([this] { doneAt = scene().time().frameCount(); });
    }
  };
  auto& starter = scene.CreateObject("S").AddComponent<Starter>();
  // Must be set before the frames run, since Update uses the pointer without checking it.
  starter.tweens = &tweens;
  Frames(60);
  EXPECT_EQ(starter.doneAt, 40u);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyStartedAndEndlessLoopsNeverComplete) {
  GameObject& o = scene.CreateObject("O");
  int completions = 0;
  // A loop takes 15 frames, so the object is at 2 by frame 15 and back at 0 by frame 30. The
  // completion belongs to the whole set of loops and comes once.
  tweens.MoveLocal(o, {2, 0, 0}, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frames(15);
  EXPECT_NEAR(o.transform().localPosition().x, 2.0f, 1e-4f);
  Frames(15);
  EXPECT_EQ(o.transform().localPosition().x, 0.0f);
  EXPECT_EQ(completions, 1);

  // A count of -1 repeats without end; 600 frames are 20 full turns. Killing it with completion
  // still lands on the end value, and the rotation reads 360, not wrapped to 0.
  Tween endless = tweens.RotateLocal(o, 360, 0.5f).SetLoops(-1);
  Frames(600);
  EXPECT_TRUE(endless.IsActive());
  endless.Kill(true);
  EXPECT_EQ(o.transform().localRotation(), 360.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheStep) {
  GameObject& o = scene.CreateObject("O");
  std::vector<std::string> log;
  Tween other = tweens.Scale(o, 5, 1).OnComplete([&] { log.push_back("other"); });
  // At frame 6 this completion changes the set of running tweens from inside the step: it kills
  // one that would have lasted 60 frames and adds one that finishes 6 frames later. Only the added
  // one may log.
  tweens.MoveLocal(o, {1, 0, 0}, 0.1f).OnComplete([&] {
    other.Kill();
    tweens.MoveLocal(o, {2, 0, 0}, 0.1f).OnComplete([&] { log.push_back("second"); });
  });
  Frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
  EXPECT_EQ(o.transform().localPosition().x, 2.0f);
}

}  // namespace
}  // namespace engine
