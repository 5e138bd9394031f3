#include "engine/input/collider_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/input.h"
#include "engine/input/pointer_target.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// Records what the pointer did to its collider, one letter per event: D down, O over, U up.
class Recorder : public Component, public PointerTarget {
 public:
  void OnPointerDown() override { log += 'D'; }
  void OnPointerOver() override { log += 'O'; }
  void OnPointerUp() override { log += 'U'; }
  std::string log;
};

struct ColliderWorldTest : testing::Test {
  ColliderWorldTest() {
    scene.time().SetFixedStep(1.0 / 60.0);
    // 1000 x 1000 pixels over a 10 x 10 world view: 100 pixels per unit, world (0, 0) at the centre.
    auto& screen = scene.AddService(std::make_unique<Screen>());
    screen.width = 1000;
    screen.height = 1000;
    EventSystem::Install(scene);
    input = scene.GetService<Input>();
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 5;
  }
  void Frame() {
    scene.Step(1.0 / 60.0);
    scene.EndFrame();
  }
  Recorder& AddBox(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o.AddComponent<Recorder>();
  }
  // Screen pixels of a world point.
  static Vec2 At(float x, float y) { return {500 + x * 100, 500 - y * 100}; }

  Scene scene;
  Input* input = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ColliderWorldTest, PressHoverEveryFrameAndReleaseToThePressedColliderWherever) {
  Recorder& a = AddBox("A", {0, 0, 0});
  Recorder& b = AddBox("B", {3, 0, 0});
  input->InjectPointerDown(At(0, 0));
  Frame();
  input->InjectPointerMove(At(0.2f, 0));
  Frame();
  input->InjectPointerMove(At(3, 0));
  Frame();
  input->InjectPointerUp(At(3, 0));
  Frame();
  // Down then over in the press frame, over while on A, then B is hovered; the release still goes to A.
  EXPECT_EQ(a.log, "DOOU");
  EXPECT_EQ(b.log, "OO");
}

TEST_F(ColliderWorldTest, TopmostIsTheNearestByCurrentZThenTheLaterEnabled) {
  Recorder& back = AddBox("Back", {0, 0, 0});
  Recorder& front = AddBox("Front", {0, 0, -1});
  auto& world = ColliderWorld::Of(scene);
  EXPECT_EQ(&world.Raycast(At(0, 0))->gameObject(), &front.gameObject());
  // Moving in depth only (a tile painted back to z = 0) changes which one is on top at once.
  front.transform().SetLocalPosition({0, 0, 0});
  back.transform().SetLocalPosition({0, 0, -1});
  Frame();
  EXPECT_EQ(&world.Raycast(At(0, 0))->gameObject(), &back.gameObject());
  back.transform().SetLocalPosition({0, 0, 0});
  // Same depth: the later-enabled wins, and re-enabling makes a collider the later one.
  Frame();
  EXPECT_EQ(&world.Raycast(At(0, 0))->gameObject(), &front.gameObject());
  back.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
  back.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(&world.Raycast(At(0, 0))->gameObject(), &back.gameObject());
}

TEST_F(ColliderWorldTest, CamerasSeeOnlyTheirLayersAndTheDeepestCameraDecides) {
  Recorder& onLayer3 = AddBox("L3", {0, 0, 0});
  onLayer3.gameObject().SetLayer(3);
  auto& world = ColliderWorld::Of(scene);
  camera->cullingMask = ~(1u << 3);
  Frame();
  EXPECT_EQ(world.Raycast(At(0, 0)), nullptr);

  // A second camera that draws layer 3, zoomed so that the collider sits elsewhere on screen.
  GameObject& o = scene.CreateObject("Top");
  o.transform().SetLocalPosition({2, 0, -10});
  Camera& top = o.AddComponent<Camera>();
  top.orthographicSize = 5;
  top.depth = 5;
  top.cullingMask = 1u << 3;
  Frame();
  EXPECT_EQ(world.Raycast(At(0, 0)), nullptr);  // that camera sees world x = 2 here
  EXPECT_EQ(&world.Raycast(At(-2, 0))->gameObject(), &onLayer3.gameObject());
}

TEST_F(ColliderWorldTest, DestroyedOrDisabledCollidersStopTakingEvents) {
  Recorder& a = AddBox("A", {0, 0, 0});
  input->InjectPointerDown(At(0, 0));
  Frame();
  scene.Destroy(a.gameObject());
  Frame();
  input->InjectPointerUp(At(0, 0));
  Frame();  // the release has nobody to go to and must not crash
  EXPECT_EQ(ColliderWorld::Of(scene).looseCount(), 0);
  EXPECT_EQ(ColliderWorld::Of(scene).Raycast(At(0, 0)), nullptr);
}

}  // namespace
}  // namespace engine
