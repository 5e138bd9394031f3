#include "game/dialogs/window_stack.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace game::dialogs_test {
namespace {

// A window that records being closed by the stack.
struct FakeWindow : engine::Component {
  // The window does not poll for the key itself, so it can only be closed through the stack.
  FakeWindow() { DisableUpdates(); }
  void Open(std::vector<std::string>& log, std::string name) {
    // The log is captured by reference and must outlive the pushed callback; the name is copied.
    WindowStack::Of(scene()).Push(*this, [this, &log, name] {
      log.push_back(name);
      WindowStack::Of(scene()).Remove(*this);
    });
  }
};

// A screen that acts on the back key only when no window took it, as the home screen quits.
struct BackScreen : engine::Component {
  int acted = 0;
  void Update() override {
    auto* input = scene().GetService<engine::Input>();
    // The key is tested first, so the stack is asked only in a frame with a press, and acted
    // counts presses that no window took.
    if (input->BackPressedThisFrame() && !WindowStack::Of(scene()).TakeBack()) ++acted;
  }
};

struct WindowStackTest : testing::Test {
  WindowStackTest() {
    scene.time().SetFixedStep(1.0 / 60);
    input = &engine::Input::Install(scene);
    WindowStack::Of(scene);
    screen = &scene.CreateObject("Screen").AddComponent<BackScreen>();
  }
  FakeWindow& Window(const char* name) { return scene.CreateObject(name).AddComponent<FakeWindow>(); }
  void Back() {
    input->InjectKey(SDLK_ESCAPE);
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }

  engine::Scene scene;
  engine::Input* input = nullptr;
  BackScreen* screen = nullptr;
  std::vector<std::string> closed;
};

TEST_F(WindowStackTest, EachBackClosesTheWindowOpenedLastAndTheScreenActsOnlyWhenNoneIsLeft) {
  FakeWindow& settings = Window("Settings");
  FakeWindow& daily = Window("Daily");
  settings.Open(closed, "settings");
  daily.Open(closed, "daily");
  // Opening again moves a window to the top.
  settings.Open(closed, "settings");

  Back();
  // Settings was pushed twice but is closed once: the second push moved its entry instead of
  // adding one.
  EXPECT_EQ(closed, (std::vector<std::string>{"settings"}));
  EXPECT_EQ(screen->acted, 0);
  Back();
  EXPECT_EQ(closed, (std::vector<std::string>{"settings", "daily"}));
  EXPECT_EQ(screen->acted, 0);
  Back();
  EXPECT_EQ(closed.size(), 2u);
  EXPECT_EQ(screen->acted, 1);
  EXPECT_TRUE(WindowStack::Of(scene).empty());
}

TEST_F(WindowStackTest, ADestroyedWindowDropsOutAndAFrameWithoutTheKeyTakesNothing) {
  FakeWindow& gone = Window("Gone");
  gone.Open(closed, "gone");
  scene.Step(1.0 / 60);
  scene.EndFrame();
  // A window is open but no key was pressed, so nothing is taken and the window stays on top.
  EXPECT_FALSE(WindowStack::Of(scene).TakeBack());
  EXPECT_EQ(WindowStack::Of(scene).top(), &gone);

  scene.Destroy(gone.gameObject());
  scene.EndFrame();
  Back();
  // The destroyed window's callback must not run, and its old entry must not swallow the press:
  // the screen gets it.
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(screen->acted, 1);
}

}  // namespace
}  // namespace game::dialogs_test
