/*
 * Builds a small live scene for interface tests and moves it on one frame at a time. Tests add
 * rectangles with Ui, inject pointer input, then call Frame or the canvas's ForceUpdate before
 * they read screen rectangles back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A scene with the event system and one canvas on a screen of the given size, stepped at 60 fps.
struct UiFixture : testing::Test {
  explicit UiFixture(int width = 1080, int height = 1920) {
    scene.time().SetFixedStep(1.0 / 60.0);
    screen = &scene.AddService(std::make_unique<Screen>());
    screen->width = width;
    screen->height = height;
    events = &EventSystem::Install(scene);
    // No Input is added here, so the scene must already hold one once Install has returned.
    input = scene.GetService<Input>();
    canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
  }

  void Frame() {
    scene.Step(1.0 / 60.0);
    scene.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // An interface object: anchors, pivot, anchored position and size delta.
  RectTransform& Ui(const std::string& name, GameObject* parent = nullptr, Vec2 anchorMin = {0.5f, 0.5f},
                    Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {},
                    Vec2 sizeDelta = {100, 100}) {
    // A null parent means the canvas itself, so top-level rectangles are anchored to the canvas.
    GameObject& o = scene.CreateObject(name, parent ? parent : &canvas->gameObject());
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  void Tap(Vec2 p) {
    // Press and release are both injected before any frame runs; the two frames after them give
    // the scene time to react.
    input->InjectPointerDown(p);
    input->InjectPointerUp(p);
    Frames(2);
  }

  // Owns what the pointers below refer to, so they are valid only while the scene lives.
  Scene scene;
  Screen* screen = nullptr;
  EventSystem* events = nullptr;
  Input* input = nullptr;
  Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& a, const Rect& b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}

}  // namespace engine
