#include "game/dialogs/sliding_window.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"

namespace game::dialogs_test {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr engine::Vec3 REST{0, -10, 0};
constexpr engine::Vec3 SHOWN{0, 0, 0};

// A window that is nothing but its slide; `open` is what a real window's isOpen says.
struct Slider : engine::Component, SlidingWindow {
  explicit Slider(SlideMotion motion) : SlidingWindow(motion) { DisableUpdates(); }
  void Open() {
    open = true;
    SlideIn(scene(), SHOWN);
  }
  void OpenOverBackdrop() {
    open = true;
    SlideInOverBackdrop(scene());
  }
  void Close() {
    open = false;
    SlideOut(
        *this, [this] { return !open; }, [this] { ++hidden; });
  }
  void Rest() { RememberRestPosition(); }
  bool open = false;
  int hidden = 0;
};

struct SlidingWindowTest : testing::Test {
  SlidingWindowTest() {
    scene.time().SetFixedStep(FRAME);
    engine::TweenManager::Of(scene);
  }
  Slider& Make(SlideMotion motion, bool withPanel = true) {
    backdrop = &scene.CreateObject("Backdrop");
    backdrop->transform().SetLocalPosition({2, 3, 0});
    backdrop->SetActive(false);
    Slider& w = scene.CreateObject("Window").AddComponent<Slider>(motion);
    w.background = engine::Ref<engine::GameObject>(*backdrop);
    if (withPanel) {
      panel = &scene.CreateObject("Panel", backdrop);
      panel->transform().SetLocalPosition(REST);
      w.substrate = engine::Ref<engine::GameObject>(*panel);
    }
    w.Rest();
    return w;
  }
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) {
      scene.Step(FRAME);
      scene.EndFrame();
    }
  }
  float PanelY() const { return panel->transform().localPosition().y; }

  engine::Scene scene;
  engine::GameObject* backdrop = nullptr;
  engine::GameObject* panel = nullptr;
};

constexpr SlideMotion TIMED{0.3f, true, SlideMotion::HideBackdrop::AfterSeconds};
constexpr SlideMotion ON_ARRIVAL{0.3f, true, SlideMotion::HideBackdrop::OnArrival};

// Either way the backdrop stays while the panel is on its way back, and goes once with it at rest.
TEST_F(SlidingWindowTest, TheBackdropStaysUntilThePanelIsBackAtRestThenGoesOnce) {
  for (SlideMotion motion : {TIMED, ON_ARRIVAL}) {
    SCOPED_TRACE(motion.hideBackdrop == SlideMotion::HideBackdrop::OnArrival ? "on arrival" : "timed");
    Slider& w = Make(motion);
    w.Open();
    EXPECT_TRUE(backdrop->activeSelf());
    Pass(0.4);
    EXPECT_FLOAT_EQ(PanelY(), SHOWN.y);
    w.Close();
    Pass(0.15);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_LT(PanelY(), SHOWN.y);
    EXPECT_GT(PanelY(), REST.y);
    Pass(0.2);
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FLOAT_EQ(PanelY(), REST.y);
    EXPECT_EQ(w.hidden, 1);
  }
}

// Closed halfway in, the panel turns back from where it is; opened again halfway out, the backdrop
// stays and the panel comes back.
TEST_F(SlidingWindowTest, ASlideStopsTheOneThePanelIsIn) {
  Slider& w = Make(TIMED);
  w.Open();
  Pass(0.1);
  const float halfway = PanelY();
  w.Close();
  Pass(FRAME);
  EXPECT_LT(PanelY(), halfway);
  Pass(0.1);
  w.Open();
  Pass(0.4);
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_FLOAT_EQ(PanelY(), SHOWN.y);
  EXPECT_EQ(w.hidden, 0);
}

TEST_F(SlidingWindowTest, OverTheBackdropThePanelEndsOnItsCentre) {
  Slider& w = Make(TIMED);
  w.OpenOverBackdrop();
  Pass(0.4);
  const engine::Vec3 at = panel->transform().position();
  const engine::Vec3 centre = backdrop->transform().position();
  EXPECT_FLOAT_EQ(at.x, centre.x);
  EXPECT_FLOAT_EQ(at.y, centre.y);
}

// Without a panel a timed window still waits its slide; one that hides on arrival hides at once.
TEST_F(SlidingWindowTest, WithoutAPanelTheBackdropStillGoes) {
  Slider& timed = Make(TIMED, /*withPanel=*/false);
  timed.Open();
  timed.Close();
  EXPECT_TRUE(backdrop->activeSelf());
  Pass(0.35);
  EXPECT_FALSE(backdrop->activeSelf());

  Slider& arrival = Make(ON_ARRIVAL, /*withPanel=*/false);
  arrival.Open();
  arrival.Close();
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_EQ(arrival.hidden, 1);
}

}  // namespace
}  // namespace game::dialogs_test
