/*
 * Queues pointer, touch, wheel, key and quit events on a scene's Input, runs whole frames and
 * checks what Input then reports. Queued events take effect when a frame runs, so a test injects
 * first, calls Frame() and then reads. One-frame results such as a press stay readable after
 * Frame() returns, until the next frame replaces them.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

struct InputTest : testing::Test {
  InputTest() {
    scene.time().SetFixedStep(1.0 / 60.0);
    scene.AddService(std::make_unique<Screen>());
    input = &Input::Install(scene);
  }
  void Frame() {
    scene.Step(1.0 / 60.0);
    scene.EndFrame();
  }
  // One letter per frame: P pressed, H held, R released, - up.
  std::string PointerTrace(int frames) {
    std::string trace;
    for (int i = 0; i < frames; ++i) {
      Frame();
      // The press is tested first because a frame that starts a press may also count as held. The
      // letter shows the first match, not every flag that is set.
      trace += input->pointerPressedThisFrame()    ? 'P'
               : input->pointerReleasedThisFrame() ? 'R'
               : input->pointerHeld()              ? 'H'
                                                   : '-';
    }
    return trace;
  }
  Scene scene;
  Input* input = nullptr;
};

TEST_F(InputTest, PressAndReleaseQueuedTogetherTakeOneFrameEachAndMovesKeepTheirOrder) {
  input->InjectPointerDown({10, 10});
  input->InjectPointerUp({10, 10});
  input->InjectPointerDown({50, 60});
  input->InjectPointerMove({70, 60});
  input->InjectPointerUp({90, 60});
  EXPECT_EQ(PointerTrace(1), "P");
  EXPECT_EQ(input->pressPosition(), (Vec2{10, 10}));
  // The release ends this frame's share of the queue: if the press at {50, 60} were applied too,
  // the letter would be P.
  EXPECT_EQ(PointerTrace(1), "R");
  // The second press's frame also applies the move queued after it, up to the next release.
  EXPECT_EQ(PointerTrace(1), "P");
  EXPECT_EQ(input->pointerPosition(), (Vec2{70, 60}));
  // Movement counts from the new press, not from the last release: 70 - 50 = 20 and 60 - 60 = 0,
  // where counting from {10, 10} would give {60, 50}.
  EXPECT_EQ(input->pointerDelta(), (Vec2{20, 0}));
  EXPECT_EQ(input->pressPosition(), (Vec2{50, 60}));
  EXPECT_EQ(PointerTrace(2), "R-");
  EXPECT_EQ(input->pointerPosition(), (Vec2{90, 60}));
  EXPECT_FALSE(input->HasQueuedEvents());
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndLaterFingersAreOnlyCounted) {
  input->InjectTouchDown(7, {100, 100});
  Frame();
  EXPECT_TRUE(input->pointerPressedThisFrame());
  EXPECT_EQ(input->pointerId(), 7);
  EXPECT_EQ(input->touchCount(), 1);

  input->InjectTouchDown(8, {300, 300});
  input->InjectTouchMove(7, {110, 100});
  Frame();
  EXPECT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->pointerId(), 7);
  EXPECT_FALSE(input->pointerPressedThisFrame());
  ASSERT_NE(input->FindTouch(7), nullptr);
  EXPECT_EQ(input->FindTouch(7)->delta, (Vec2{10, 0}));
  EXPECT_EQ(input->FindTouch(7)->phase, TouchPhase::Moved);
  EXPECT_EQ(input->FindTouch(8)->phase, TouchPhase::Began);

  input->InjectTouchMove(8, {280, 300});
  Frame();
  EXPECT_EQ(input->pointerPosition(), (Vec2{110, 100}));  // the second finger does not move the pointer
  EXPECT_EQ(input->FindTouch(7)->phase, TouchPhase::Stationary);
  EXPECT_EQ(input->FindTouch(8)->delta, (Vec2{-20, 0}));

  input->InjectTouchUp(7, {110, 100});
  Frame();
  EXPECT_TRUE(input->pointerReleasedThisFrame());
  // The lifted finger leaves the count at once, 2 - 1 = 1, although FindTouch still returns it for
  // this frame.
  EXPECT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->FindTouch(7)->phase, TouchPhase::Ended);  // reported for the frame it lifted
  Frame();
  EXPECT_EQ(input->FindTouch(7), nullptr);
  // Finger 8 is still down, yet it does not inherit the pointer from finger 7.
  EXPECT_FALSE(input->pointerPresent());
}

TEST_F(InputTest, SdlCopiesOfTouchesAsMouseAndMouseAsTouchesAreDropped) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL gives this id to mouse events it makes from touches, and SDL_MOUSE_TOUCHID to touches it
  // makes from the mouse. Letting them through would count one tap twice.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  input->HandleSdlEvent(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;
  input->HandleSdlEvent(f);
  EXPECT_FALSE(input->HasQueuedEvents());

  // A real finger arrives normalised to the window and is converted to screen pixels.
  f.tfinger.touchId = 3;
  f.tfinger.fingerId = 1;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  input->HandleSdlEvent(f);
  Frame();
  EXPECT_TRUE(input->pointerPressedThisFrame());
  // On a 1080 x 1920 screen, 0.5 * 1080 = 540 and 0.25 * 1920 = 480; y is not flipped.
  EXPECT_EQ(input->pointerPosition(), (Vec2{540, 480}));
}

TEST_F(InputTest, BackKeyWheelAndQuitLastOneFrame) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  input->HandleSdlEvent(key);
  key.key.repeat = 1;  // auto-repeat is not a new press
  input->HandleSdlEvent(key);
  input->InjectWheel({20, 30}, 1.5f);
  input->InjectWheel({20, 30}, 0.5f);
  input->InjectQuit();
  Frame();
  EXPECT_TRUE(input->BackPressedThisFrame());
  // Wheel amounts within one frame add up: 1.5 + 0.5 = 2.
  EXPECT_FLOAT_EQ(input->wheelDelta(), 2.0f);
  EXPECT_EQ(input->wheelPosition(), (Vec2{20, 30}));
  EXPECT_TRUE(input->quitRequested());
  Frame();
  EXPECT_FALSE(input->BackPressedThisFrame());
  EXPECT_EQ(input->wheelDelta(), 0);
  // The quit request does not persist either, so it has to be read in the frame that reports it.
  EXPECT_FALSE(input->quitRequested());
}

}  // namespace
}  // namespace engine
