/*
 * Draws small scenes into the fixture's offscreen target and checks single pixels, draw counts and
 * registry counts. Helpers place a coloured quad or a clearing camera in a scene, each test then
 * changes a mask, depth, viewport or overlay, and the next render has to show the change. Pixel
 * (100, 100) is the usual probe because world (0, 0) lands there.
 */
#include "engine/render/renderer.h"

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "render_fixture.h"

namespace engine::testing_render {
namespace {

using RendererTest = RenderFixture;

// Near compares alpha as well, so these are opaque. BLACK is what a pixel reads where nothing was
// drawn.
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color BLACK{0, 0, 0, 1};

// The quad is 1 x 1 unit, so the fixture camera shows it on pixels 50 to 150 both ways, not on the
// whole screen.
MeshRenderer& FullQuad(Scene& scene, Color color, int layer = 0) {
  GameObject& o = scene.CreateObject("Quad");
  o.SetLayer(layer);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  r.mesh->SetTriangles({0, 3, 1, 3, 2, 1});
  r.mesh->SetColors(std::vector<Color>(4, color));
  return r;
}

// Clearing to its own colour makes a camera visible without any mesh, so a pixel tells which
// camera drew there last.
Camera& AddCamera(Scene& scene, int depth, Color background) {
  GameObject& o = scene.CreateObject("Camera " + std::to_string(depth));
  o.transform().SetLocalPosition({0, 0, -10});
  auto& c = o.AddComponent<Camera>();
  c.orthographicSize = 1;
  c.depth = depth;
  c.clearBackground = true;
  c.backgroundColor = background;
  return c;
}

TEST_F(RendererTest, CullingMaskHidesOtherLayers) {
  FullQuad(scene, RED, 3);
  // Bit n of the mask admits layer n: clearing bit 3 hides the quad, and the mask 8 below shows
  // nothing but layer 3.
  camera->cullingMask = ~(1u << 3);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLACK));
  camera->cullingMask = 1u << 3;
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
}

TEST_F(RendererTest, CamerasDrawInAscendingDepthWhateverTheirCreationOrder) {
  // Switched off, the fixture's camera neither draws nor counts in the two cameras expected at the
  // end.
  camera->SetEnabled(false);
  Camera& late = AddCamera(scene, 5, BLUE);
  Camera& early = AddCamera(scene, 1, RED);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), BLUE));
  late.depth = 0;
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
  // A camera on part of the screen draws only there.
  early.viewport = {0, 0, 0.5f, 1};
  auto image = Frame();
  EXPECT_TRUE(Near(At(*image, 50, 100), RED));
  EXPECT_TRUE(Near(At(*image, 150, 100), BLUE));
  EXPECT_EQ(renderer().lastFrameStats().cameras, 2);
}

struct FillOverlay : OverlayDrawer {
  FillOverlay(int order_, Color color_, Rect rect_) : order(order_), color(color_), rect(rect_) {}
  int overlayOrder() const override { return order; }
  void DrawOverlay(Graphics& graphics) override {
    const Vertex v[4] = {Vertex::Make({rect.x, rect.y}, color), Vertex::Make({rect.xMax(), rect.y}, color),
                         Vertex::Make({rect.xMax(), rect.yMax()}, color),
                         Vertex::Make({rect.x, rect.yMax()}, color)};
    const int i[6] = {0, 1, 2, 0, 2, 3};
    graphics.DrawGeometry(static_cast<const Texture*>(nullptr), v, 4, i, 6);
    ++draws;
    // The hook runs inside the renderer's pass over the overlays, which lets a test change the
    // registration halfway through a frame.
    if (onDraw) onDraw();
  }
  int order;
  Color color;
  Rect rect;
  int draws = 0;
  std::function<void()> onDraw;
};

TEST_F(RendererTest, OverlaysDrawAfterTheWorldInAscendingOrder) {
  // Even a sorting order of 1000 must not lift a world quad above an overlay of order -5.
  FullQuad(scene, RED).sortingOrder = 1000;
  FillOverlay top(10, BLUE, {0, 0, 120, 200});
  FillOverlay under(-5, GREEN, {0, 0, 200, 200});
  renderer().AddOverlay(&top);
  renderer().AddOverlay(&under);
  renderer().AddOverlay(&top);  // once only
  auto image = Frame();
  EXPECT_TRUE(Near(At(*image, 60, 100), BLUE));
  EXPECT_TRUE(Near(At(*image, 140, 100), GREEN));  // over the red world quad
  EXPECT_EQ(top.draws, 1);

  // An overlay removed while another draws is skipped in that same frame.
  under.onDraw = [&] { renderer().RemoveOverlay(&top); };
  // Order -5 draws first and its hook removes the overlay of order 10 before its turn, so its
  // count stays at 1.
  image = Frame();
  EXPECT_TRUE(Near(At(*image, 60, 100), GREEN));
  EXPECT_EQ(top.draws, 1);
  renderer().RemoveOverlay(&under);
  EXPECT_TRUE(Near(At(*Frame(), 100, 100), RED));
}

TEST_F(RendererTest, RenderersRegisteredBeforeTheServiceExistsAndAfterDestructionAreHandled) {
  Scene fresh;
  auto screen = std::make_unique<Screen>();
  screen->width = SIZE;
  screen->height = SIZE;
  // The quad is enabled before anything asked for the Renderer: it creates the service.
  FullQuad(fresh, RED);
  fresh.AddService(std::move(screen));
  GameObject& cam = fresh.CreateObject("Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().orthographicSize = 1;
  Renderer::Get(fresh).Render(fresh, *graphics);
  EXPECT_TRUE(Near(At(*graphics->ReadPixels(), 100, 100), RED));

  // Destroyed at the end of the frame: gone from the registry.
  auto& quad = FullQuad(fresh, BLUE);
  // The red and the blue quad; the camera is not counted.
  EXPECT_EQ(Renderer::Get(fresh).registeredCount(), 2u);
  fresh.Destroy(quad.gameObject());
  fresh.EndFrame();
  EXPECT_EQ(Renderer::Get(fresh).registeredCount(), 1u);
  Renderer::Get(fresh).Render(fresh, *graphics);
  EXPECT_TRUE(Near(At(*graphics->ReadPixels(), 100, 100), RED));
}

}  // namespace
}  // namespace engine::testing_render
