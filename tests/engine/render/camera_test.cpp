/*
 * Places an orthographic camera in a fresh scene for each table row and compares its scale,
 * rectangles and point conversions with figures worked out by hand. World y grows upwards and
 * screen y downwards, so the conversions must flip y. A last test leaves out the Screen service to
 * check the fallback size.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  Vec2 position;
  // Half the height of the view in world units, so a size of 5 shows 10 units.
  float orthographicSize;
  // Fractions of the screen counted from its lower left, while pixelRect counts pixels from the
  // upper left: a lower quarter has y = 0 here and y = 960 there.
  Rect viewport;
  // Expected, worked out by hand for a 1080 x 1920 screen.
  float pixelsPerUnit;
  float aspect;
  Rect pixelRect;
  Rect worldView;
  Vec3 world;
  // Where world lands. In the first case the camera at (2, 3) is at pixel (540, 960), so (3, 4)
  // gives 540 + 192 = 732 and 960 - 192 = 768.
  Vec2 screen;
};

const CameraCase CASES[] = {
    // 1920 px / 10 units = 192 px per unit; half width 5 * 0.5625 = 2.8125.
    {"full screen",
     {2, 3},
     5,
     {0, 0, 1, 1},
     192,
     0.5625f,
     {0, 0, 1080, 1920},
     {-0.8125f, -2, 5.625f, 10},
     {3, 4, 0},
     {732, 768}},
    // Lower-right quarter: 540 x 960 px from (540, 960); 96 px per unit; centre (810, 1440).
    {"lower right quarter",
     {2, 3},
     5,
     {0.5f, 0, 0.5f, 0.5f},
     96,
     0.5625f,
     {540, 960, 540, 960},
     {-0.8125f, -2, 5.625f, 10},
     {1, 2, 0},
     {714, 1536}},
    // Zoomed in at the origin: 1920 / 1.6 = 1200 px per unit.
    {"zoomed in",
     {0, 0},
     0.8f,
     {0, 0, 1, 1},
     1200,
     0.5625f,
     {0, 0, 1080, 1920},
     {-0.45f, -0.8f, 0.9f, 1.6f},
     {0.1f, -0.1f, 0},
     {660, 1080}},
    // Upper half, wide: 1080 x 960 px, aspect 1.125; 960 / 4 = 240 px per unit.
    {"upper half",
     {-1, 0},
     2,
     {0, 0.5f, 1, 0.5f},
     240,
     1.125f,
     {0, 0, 1080, 960},
     {-3.25f, -2, 4.5f, 4},
     {0, 1, 0},
     {780, 240}},
};

TEST(CameraTest, ConversionsMatchHandComputedValues) {
  for (const CameraCase& c : CASES) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.AddService(std::make_unique<Screen>());
    GameObject& o = scene.CreateObject("Camera");
    o.transform().SetLocalPosition({c.position.x, c.position.y, -10});
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographicSize = c.orthographicSize;
    camera.viewport = c.viewport;

    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(camera.aspect(), c.aspect);
    Rect r = camera.ScreenPixelRect();
    EXPECT_FLOAT_EQ(r.x, c.pixelRect.x);
    EXPECT_FLOAT_EQ(r.y, c.pixelRect.y);
    EXPECT_FLOAT_EQ(r.width, c.pixelRect.width);
    EXPECT_FLOAT_EQ(r.height, c.pixelRect.height);
    Rect w = camera.WorldViewRect();
    EXPECT_NEAR(w.x, c.worldView.x, 1e-5f);
    EXPECT_NEAR(w.y, c.worldView.y, 1e-5f);
    EXPECT_NEAR(w.width, c.worldView.width, 1e-5f);
    EXPECT_NEAR(w.height, c.worldView.height, 1e-5f);

    Vec2 s = camera.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // Starts from the expected pixel rather than from s, so an error in WorldToScreen cannot
    // cancel out a matching one here.
    Vec2 back = camera.ScreenToWorld(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-5f);
    EXPECT_NEAR(back.y, c.world.y, 1e-5f);
    // The view's corners are the camera's pixel rectangle's corners.
    Vec2 topLeft = camera.ScreenToWorld({r.x, r.y});
    EXPECT_NEAR(topLeft.x, w.x, 1e-4f);
    // The top row of pixels is the highest world y: for the full screen case, -2 + 10 = 8.
    EXPECT_NEAR(topLeft.y, w.yMax(), 1e-4f);
  }
}

TEST(CameraTest, WithoutAScreenServiceThePortraitDefaultIsUsed) {
  Scene scene;
  Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
  camera.orthographicSize = 5;
  // 1920 / (2 * 5) = 192, the same as with a Screen of the default size.
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 192);
  EXPECT_EQ(camera.ScreenPixelRect(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace engine
