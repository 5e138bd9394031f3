// The map camera through the real scene: wheel, pinch and drag on the home screen's level scene,
// the view kept inside the scene at every size and screen shape, and the scripted zooms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/map/map_app.h"

namespace map_e2e {
namespace {

// The level scenes' backdrop: x -1 .. 9, y 0 .. 16.
void ExpectInsideScene(engine::Camera& cam, const std::string& when) {
  const engine::Rect view = cam.WorldViewRect();
  EXPECT_GE(view.x, -1 - 1e-3) << when;
  EXPECT_LE(view.x + view.width, 9 + 1e-3) << when;
  EXPECT_GE(view.y, 0 - 1e-3) << when;
  EXPECT_LE(view.y + view.height, 16 + 1e-3) << when;
}

std::string Point(float x, float y) {
  return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

TEST(MapCameraTest, TheViewNeverLeavesTheSceneAtAnySizeOrScreenShape) {
  // The shapes that matter: a phone, a tall phone, a tablet and a landscape window (at small pixel
  // sizes, since only the shape changes what the camera may show).
  for (auto [w, h] : {std::pair{180, 320}, std::pair{150, 330}, std::pair{240, 320}, std::pair{320, 240}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    MapApp app(w, h);
    app.Frames(1);
    engine::Camera& cam = app.camera();
    ExpectInsideScene(cam, "at start");
    // A spot where the home screen's tab area shows the scene: left of the tab's card and the
    // start button, above the footer.
    const float x = w * 0.1f, y = h * 0.7f;
    for (int step = 0; step < 7; ++step) {
      app.Run("wheel " + Point(x, y) + (step < 5 ? " 3" : " -6"));
      ExpectInsideScene(cam, "after wheel step " + std::to_string(step));
      // Drags towards every corner of the screen, as far as a finger goes.
      for (auto [tx, ty] : {std::pair{w - 1.0f, 0.0f}, std::pair{0.0f, h - 1.0f}}) {
        app.Run("drag " + Point(x, y) + " " + Point(tx, ty) + " 0.05");
        ExpectInsideScene(cam, "after a drag at size " + std::to_string(cam.orthographicSize));
      }
    }
    EXPECT_GE(cam.orthographicSize, app.zoom().zoomMin - 1e-4);
  }
}

// At 360x640 the own-works tab's empty area shows the scene around its card (y 186 .. 396) and
// above the start button (y 465 .. 535, x 75 .. 285); the footer starts at y 555.
TEST(MapCameraTest, DraggingPansOnlyBelowTheFullView) {
  MapApp app;
  engine::Camera& cam = app.camera();
  app.Run("drag 20 450 300 130 0.3");
  EXPECT_FLOAT_EQ(cam.orthographicSize, game::Zoom::FULL_VIEW_SIZE);
  EXPECT_EQ(cam.transform().position(), (engine::Vec3{4, 8, -10}));

  app.Run("wheel 20 450 4\nwheel 20 450 4");
  const float size = cam.orthographicSize;
  EXPECT_LT(size, game::Zoom::FULL_VIEW_SIZE);
  const engine::Vec3 before = cam.transform().position();
  const engine::Vec2 grabbed = cam.ScreenToWorld({180, 430});
  // The point grabbed stays under the finger: dragging left shows what lies right.
  app.Run("drag 180 430 120 410 0.3");
  EXPECT_GT(cam.transform().position().x, before.x);
  const engine::Vec2 under = cam.ScreenToWorld({120, 410});
  EXPECT_NEAR(under.x, grabbed.x, 0.05);
  EXPECT_NEAR(under.y, grabbed.y, 0.05);
  // A drag that starts on the interface is the interface's.
  const engine::Vec3 resting = cam.transform().position();
  app.Run("drag 180 500 100 300 0.3");
  EXPECT_EQ(cam.transform().position(), resting) << "the start button took the press";
}

TEST(MapCameraTest, SpreadingTwoFingersZoomsIn) {
  MapApp app;
  engine::Camera& cam = app.camera();
  app.Run("pinch 180 430 100 160 0.3");
  EXPECT_LT(cam.orthographicSize, game::Zoom::FULL_VIEW_SIZE);
  EXPECT_GE(cam.orthographicSize, app.zoom().zoomMin);
  const float in = cam.orthographicSize;
  app.Run("pinch 180 430 160 100 0.3");
  EXPECT_GT(cam.orthographicSize, in);
}

TEST(MapCameraTest, InputWaitsForAScriptedZoomToEnd) {
  MapApp app;
  engine::Camera& cam = app.camera();
  app.zoom().StartAnimZoom(3, 0.5f, 0.5f);
  app.Run("wait 0.6\nwheel 20 450 4\ndrag 20 450 300 500 0.2");
  EXPECT_FLOAT_EQ(cam.orthographicSize, 3);
  EXPECT_EQ(cam.transform().position(), (engine::Vec3{4, 8, -10}));
  app.Run("wait 0.3\nwheel 20 450 2");
  EXPECT_LT(cam.orthographicSize, 3);
}

TEST(MapCameraTest, AStepwiseZoomSwingsAroundItsTargetForThreeSeconds) {
  MapApp app;
  engine::Camera& cam = app.camera();
  app.Run("map zoom-to 5\nwait 1");
  float low = 100, high = 0;
  for (int frame = 0; frame < 100; ++frame) {
    app.Frames(1);
    low = std::min(low, cam.orthographicSize);
    high = std::max(high, cam.orthographicSize);
  }
  EXPECT_NEAR(low, 4.9f, 0.02f);
  EXPECT_NEAR(high, 5.0f, 0.02f);
  app.Run("wait 1");
  const float stopped = cam.orthographicSize;
  app.Run("wait 0.5");
  EXPECT_FLOAT_EQ(cam.orthographicSize, stopped);

  // Zoomed out past the full view, as after a completed level: the full view.
  app.Run("map zoom-to 8.5\nwait 3.2");
  EXPECT_FLOAT_EQ(cam.orthographicSize, game::Zoom::FULL_VIEW_SIZE);
  EXPECT_EQ(cam.transform().position(), (engine::Vec3{4, 8, -10}));
}

}  // namespace
}  // namespace map_e2e
