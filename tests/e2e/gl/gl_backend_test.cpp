// The OpenGL ES 2.0 backend against the software path: the same scene drawn through both under an
// X server of the test's own (Xvfb, Mesa's llvmpipe), compared pixel by pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_cell_grid.h"
#include "engine/render/gl/gl_graphics.h"
#include "engine/render/gl/gl_retained_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "support/xvfb_display.h"

namespace engine {
namespace {

using testing_support::XvfbDisplay;

constexpr int W = 240, H = 180;
// Two rasterisers never agree on every edge pixel of a glyph or a filtered texel: a pixel matches
// when no channel differs by more than MAX_CHANNEL_DIFFERENCE (of 255), and at least
// MIN_MATCHING_SHARE of the pixels must match.
constexpr int MAX_CHANNEL_DIFFERENCE = 8;
constexpr double MIN_MATCHING_SHARE = 0.999;

struct Comparison {
  double matching = 0;  // share of pixels within MAX_CHANNEL_DIFFERENCE
  int worst = 0;        // the largest channel difference anywhere
};

Comparison Compare(const Texture& a, const Texture& b) {
  Comparison c;
  if (a.width() != b.width() || a.height() != b.height() || a.pixels().size() != b.pixels().size()) return c;
  const auto& pa = a.pixels();
  const auto& pb = b.pixels();
  std::size_t good = 0;
  for (std::size_t i = 0; i < pa.size(); i += 4) {
    int d = 0;
    for (std::size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(int(pa[i + k]) - int(pb[i + k])));
    c.worst = std::max(c.worst, d);
    good += d <= MAX_CHANNEL_DIFFERENCE;
  }
  c.matching = static_cast<double>(good) / static_cast<double>(pa.size() / 4);
  return c;
}

// Expects the two frames to agree within the tolerance; on failure both are left in the build
// folder to look at.
void ExpectSameFrame(const Texture& gl, const Texture& software, const std::string& name) {
  const Comparison c = Compare(gl, software);
  EXPECT_GE(c.matching, MIN_MATCHING_SHARE)
      << name << ": " << c.matching * 100 << " % of pixels match (worst " << c.worst << ")";
  if (c.matching < MIN_MATCHING_SHARE) {
    const std::string base = std::string(HUEVILLE_BINARY_DIR) + "/gl_backend_" + name;
    (void)SavePngFile(base + "_gl.png", gl);
    (void)SavePngFile(base + "_software.png", software);
  }
}

Color PixelFromTop(const Texture& t, int x, int y) {
  return t.GetPixel(x, t.height() - 1 - y);
}

// Quads laid out as the board lays them (bottom-left, top-left, top-right, bottom-right).
void AddQuad(std::vector<Vec3>& v, std::vector<int>& t, float x, float y, float side) {
  const int b = static_cast<int>(v.size());
  v.push_back({x, y, 0});
  v.push_back({x, y + side, 0});
  v.push_back({x + side, y + side, 0});
  v.push_back({x + side, y, 0});
  for (int i : {b, b + 3, b + 1, b + 3, b + 2, b + 1}) t.push_back(i);
}

MeshRenderer& QuadGrid(Scene& scene, const char* name, Vec2 origin, int columns, int rows, float side,
                       int order) {
  auto& r = scene.CreateObject(name).AddComponent<MeshRenderer>();
  std::vector<Vec3> v;
  std::vector<int> t;
  std::vector<Color> colors;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      AddQuad(v, t, origin.x + static_cast<float>(x) * side, origin.y + static_cast<float>(y) * side, side);
      const Color c{static_cast<float>((x * 37) % 11) / 10.0f, static_cast<float>((y * 53) % 7) / 6.0f,
                    static_cast<float>((x + y) % 3) / 2.0f, 1};
      colors.insert(colors.end(), 4, c);
    }
  r.mesh->SetVertices(std::move(v));
  r.mesh->SetTriangles(std::move(t));
  r.mesh->SetColors(std::move(colors));
  r.sortingOrder = order;
  return r;
}

std::shared_ptr<Texture> Checker() {
  auto t = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      t->SetPixel(x, y, (x + y) % 2 ? Color{1, 0.8f, 0.1f, 1} : Color{0.1f, 0.2f, 0.9f, y < 2 ? 0.5f : 1.0f});
  return t;
}

// The scene both backends draw: 100 pixels per world unit, (0, 0) at the centre of the screen.
struct TestScene {
  Scene scene;
  MeshRenderer* board = nullptr;
  GameObject* camera = nullptr;

  TestScene(const std::shared_ptr<Font>& font, const std::shared_ptr<Texture>& checker) {
    auto screen = std::make_unique<Screen>();
    screen->width = W;
    screen->height = H;
    scene.AddService(std::move(screen));
    GameObject& cam = scene.CreateObject("Camera");
    camera = &cam;
    cam.transform().SetLocalPosition({0, 0, -10});
    Camera& view = cam.AddComponent<Camera>();
    view.orthographicSize = static_cast<float>(H) / 200.0f;
    view.backgroundColor = {0.95f, 0.93f, 0.9f, 1};

    // Tiles 10.37 pixels wide, so their shared edges fall inside pixels. (An edge exactly on a
    // pixel's centre is a tie that rounding decides either way: no test of the backends.)
    board = &QuadGrid(scene, "Board", {-1.1513f, -0.8521f}, 14, 10, 0.1037f, 0);
    QuadGrid(scene, "Veil", {-0.6f, -0.5f}, 1, 1, 0.6f, 2).mesh->SetVertexColors(0, 4, {0, 0, 1, 0.5f});
    auto& sprite = scene.CreateObject("Checker").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(checker, {0.5f, 0.5f}, 10);
    sprite.transform().SetLocalPosition({0.6f, 0.4f, 0});
    sprite.sortingOrder = 1;
    auto& tinted = scene.CreateObject("Tinted").AddComponent<SpriteRenderer>();
    tinted.sprite = Sprite::FromTexture(checker, {0.5f, 0.5f}, 20);
    tinted.color = {1, 1, 1, 0.6f};
    tinted.transform().SetLocalPosition({0.2f, -0.3f, 0});
    tinted.sortingOrder = 3;
    auto& label = scene.CreateObject("Label").AddComponent<TextLabel>();
    label.SetFont(font);
    label.SetText("1234");
    label.SetCharacterHeight(0.4f);
    label.color = {0.1f, 0.1f, 0.1f, 1};
    label.transform().SetLocalPosition({-0.5f, 0.6f, 0});
    label.sortingOrder = 4;
  }

  // The scene, then straight draws under two nested clips and an empty one.
  void Draw(Graphics& g) {
    Renderer::Get(scene).Render(scene, g);
    g.PushClip({20.4f, 20, 100, 50});
    g.PushClip({60, 0, 200, 200});  // with the one above: pixels 60 .. 120 by 20 .. 70
    Fill(g, {0, 0, W, H}, {0, 0.7f, 0.2f, 0.7f});
    g.PushClip({0, 0, 0, 0});
    Fill(g, {0, 0, W, H}, {1, 0, 0, 1});
    g.PopClip();
    g.PopClip();
    g.PopClip();
  }

  static void Fill(Graphics& g, Rect r, Color c) {
    const Vertex v[4] = {Vertex::Make({r.x, r.y}, c), Vertex::Make({r.xMax(), r.y}, c),
                         Vertex::Make({r.xMax(), r.yMax()}, c), Vertex::Make({r.x, r.yMax()}, c)};
    const int i[6] = {0, 1, 2, 0, 2, 3};
    g.DrawGeometry(nullptr, v, 4, i, 6);
  }
};

class GlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testing_support::XvfbInstalled()) return;
    std::string error;
    display_ = std::make_unique<XvfbDisplay>(XvfbDisplay::Start(640, 480, error).value());
    setenv("DISPLAY", display_->name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady_ = false;
    display_.reset();
  }

  void SetUp() override {
    if (!testing_support::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
    ASSERT_TRUE(videoReady_) << SDL_GetError();
    window_.reset(SDL_CreateWindow("gl test", 0, 0, W, H,
                                   SDL_WINDOW_SHOWN | Graphics::PrepareWindow(GraphicsBackend::Gl)));
    ASSERT_TRUE(window_) << SDL_GetError();
    font_ = Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 48);
    ASSERT_TRUE(font_);
  }

  std::unique_ptr<GlGraphics> MakeGl(bool shortIndicesOnly = false) {
    GlGraphics::Options options;
    options.vsync = false;
    options.shortIndicesOnly = shortIndicesOnly;
    auto gl = GlGraphics::Create(window_.get(), options);
    EXPECT_TRUE(gl) << gl.error();
    testing_support::KeepGlDriverLoaded();
    if (!gl) return nullptr;
    EXPECT_EQ((*gl)->outputSize(), (Vec2{W, H}));
    return std::move(*gl);
  }

  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  static inline std::unique_ptr<XvfbDisplay> display_;
  static inline bool videoReady_ = false;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::shared_ptr<Font> font_;
};

TEST_F(GlBackendTest, DrawsTheSceneAsTheSoftwarePathDoesBeforeAndAfterRecolouring) {
  auto gl = MakeGl();
  ASSERT_TRUE(gl);
  auto software = Graphics::CreateOffscreen(W, H);
  auto checker = Checker();
  TestScene onGl(font_, checker), onSoftware(font_, checker);

  onGl.Draw(*gl);
  auto first = gl->ReadPixels();
  gl->Present();
  onSoftware.Draw(*software);
  ExpectSameFrame(*first, *software->ReadPixels(), "scene");
  // The scene's pieces are all there: a tile, the veil over tiles, the clipped fill, the sprite.
  EXPECT_NE(PixelFromTop(*first, 90, 100), PixelFromTop(*first, 90, 30));

  // A row of tiles recoloured goes up as a sub-buffer write; the rest of the mesh stays.
  for (int q = 14 * 9; q < 14 * 10; ++q) onGl.board->mesh->SetQuadColor(q, {0.9f, 0.1f, 0.6f, 1});
  for (int q = 14 * 9; q < 14 * 10; ++q) onSoftware.board->mesh->SetQuadColor(q, {0.9f, 0.1f, 0.6f, 1});
  onGl.Draw(*gl);
  auto second = gl->ReadPixels();
  onSoftware.Draw(*software);
  ExpectSameFrame(*second, *software->ReadPixels(), "recoloured");
  EXPECT_EQ(onGl.board->lastDraw().verticesTransformed, 0);
  EXPECT_EQ(onGl.board->lastDraw().verticesRecoloured, 14 * 4);
  // The top row of tiles (y 0.095 .. 0.2 in the world: pixels 70 .. 80 from the top).
  EXPECT_NE(PixelFromTop(*first, 12, 75), PixelFromTop(*second, 12, 75));

  // Moving the camera moves the kept mesh without touching its vertices.
  for (TestScene* s : {&onGl, &onSoftware}) s->camera->transform().SetLocalPosition({0.137f, -0.21f, -10});
  onGl.Draw(*gl);
  auto moved = gl->ReadPixels();
  onSoftware.Draw(*software);
  ExpectSameFrame(*moved, *software->ReadPixels(), "moved");
  EXPECT_EQ(onGl.board->lastDraw().verticesTransformed, 0);
}

// Without 32-bit indices a mesh of more than 65,536 vertices is split into chunks, and a paint in
// a later chunk lands there; a streamed batch that large is drawn as a plain triangle list.
TEST_F(GlBackendTest, SixteenBitIndicesSplitLargeMeshesIntoChunks) {
  auto gl = MakeGl(true);
  ASSERT_TRUE(gl);
  ASSERT_TRUE(gl->shortIndicesOnly());
  auto software = Graphics::CreateOffscreen(W, H);
  TestScene onGl(font_, Checker()), onSoftware(font_, Checker());
  // 130 x 130 quads, 67,600 vertices, about 1.37 pixels each, over most of the screen.
  const Mesh* large = nullptr;
  for (TestScene* s : {&onGl, &onSoftware}) {
    auto& r = QuadGrid(s->scene, "Large", {-0.8913f, -0.8917f}, 130, 130, 0.01373f, 5);
    large = r.mesh.get();
  }
  onGl.Draw(*gl);
  auto image = gl->ReadPixels();
  onSoftware.Draw(*software);
  ExpectSameFrame(*image, *software->ReadPixels(), "chunks");
  // Painted in the second chunk (quads past 16,384): rows 100 .. 129, the top of the grid.
  for (TestScene* s : {&onGl, &onSoftware})
    s->scene.FindByPath("Large")->GetComponent<MeshRenderer>()->mesh->SetVertexColors(
        130 * 100 * 4, 130 * 30 * 4, {1, 1, 0, 1});
  onGl.Draw(*gl);
  image = gl->ReadPixels();
  onSoftware.Draw(*software);
  ExpectSameFrame(*image, *software->ReadPixels(), "chunks_painted");
  EXPECT_EQ(PixelFromTop(*image, 150, 20), (Color{1, 1, 0, 1}));

  auto kept = gl->CreateRetainedMesh();
  std::vector<Vertex> vertices(large->vertices().size());
  std::vector<std::uint32_t> indices(large->triangles().begin(), large->triangles().end());
  kept->SetGeometry(vertices, indices);
  EXPECT_EQ(dynamic_cast<GlRetainedMesh&>(*kept).chunkCount(), 2);

  // The same quads straight through DrawGeometry.
  std::vector<Vertex> screen;
  std::vector<int> triangles;
  for (int q = 0; q < 130 * 130; ++q) {
    const float x = 0.29f + static_cast<float>(q % 130) * 1.8317f,
                y = 0.23f + static_cast<float>(q / 130) * 1.3719f;
    const Color c{static_cast<float>(q % 7) / 6.0f, 0.5f, static_cast<float>(q % 5) / 4.0f, 1};
    const int b = static_cast<int>(screen.size());
    for (Vec2 p : {Vec2{x, y}, Vec2{x + 1.8317f, y}, Vec2{x + 1.8317f, y + 1.3719f}, Vec2{x, y + 1.3719f}})
      screen.push_back(Vertex::Make(p, c));
    for (int i : {b, b + 1, b + 2, b, b + 2, b + 3}) triangles.push_back(i);
  }
  for (Graphics* g : {static_cast<Graphics*>(gl.get()), software.get()}) {
    g->Clear({0, 0, 0, 1});
    g->DrawGeometry(nullptr, screen.data(), static_cast<int>(screen.size()), triangles.data(),
                    static_cast<int>(triangles.size()));
  }
  ExpectSameFrame(*gl->ReadPixels(), *software->ReadPixels(), "streamed");
}

// A cell grid is one quad over a texel per cell; it must look like the same cells drawn as quads
// through the software path: full cells meeting without seams, shrunk cells with their gaps, the
// colour mixed toward another, clear cells left out, and a repainted cell sent as its row alone.
TEST_F(GlBackendTest, CellGridsLookLikeTheirCellsDrawnAsQuads) {
  auto gl = MakeGl();
  ASSERT_TRUE(gl);
  auto software = Graphics::CreateOffscreen(W, H);
  constexpr int COLUMNS = 37, ROWS = 23;
  std::vector<Color> cells(COLUMNS * ROWS);
  for (int i = 0; i < COLUMNS * ROWS; ++i)
    cells[static_cast<std::size_t>(i)] =
        i % 13 == 0 ? Color::Clear()
                    : Color{static_cast<float>(i % 11) / 10.0f, static_cast<float>(i % 7) / 6.0f, 0.4f, 1};
  // 5.9 x 6.3 pixels a cell, the grid's y up as the world's, kept off half pixels.
  Affine gridToScreen;
  gridToScreen.a = 5.9f;
  gridToScreen.d = -6.3f;
  gridToScreen.tx = 9.13f;
  gridToScreen.ty = 167.21f;
  struct Layer {
    float scale;
    Color mix;
    float amount;
  };
  const Layer layers[] = {{1, {}, 0}, {0.8f, {1, 1, 1, 1}, 0.35f}};

  auto drawAsQuads = [&](Graphics& g) {
    g.Clear({0.1f, 0.1f, 0.1f, 1});
    for (const Layer& layer : layers) {
      std::vector<Vertex> v;
      std::vector<int> t;
      const float m = (1 - layer.scale) / 2;
      for (int i = 0; i < COLUMNS * ROWS; ++i) {
        const Color c = cells[static_cast<std::size_t>(i)];
        if (c.a == 0) continue;
        const Color shown = c + (layer.mix - c) * layer.amount;
        const float x = static_cast<float>(i % COLUMNS), y = static_cast<float>(i / COLUMNS);
        const int b = static_cast<int>(v.size());
        for (Vec2 p :
             {Vec2{x + m, y + m}, Vec2{x + 1 - m, y + m}, Vec2{x + 1 - m, y + 1 - m}, Vec2{x + m, y + 1 - m}})
          v.push_back(Vertex::Make(gridToScreen.Apply(p), shown));
        for (int k : {b, b + 1, b + 2, b, b + 2, b + 3}) t.push_back(k);
      }
      g.DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), t.data(), static_cast<int>(t.size()));
    }
  };
  std::vector<std::unique_ptr<RetainedCellGrid>> grids;
  for (int k = 0; k < 2; ++k) {
    grids.push_back(gl->CreateRetainedCellGrid());
    ASSERT_TRUE(grids.back());
    grids.back()->SetCells(COLUMNS, ROWS, cells);
  }
  auto drawGrids = [&] {
    gl->Clear({0.1f, 0.1f, 0.1f, 1});
    for (std::size_t k = 0; k < 2; ++k)
      grids[k]->Draw(gridToScreen, layers[k].scale, layers[k].mix, layers[k].amount, 1);
  };

  drawGrids();
  auto image = gl->ReadPixels();
  drawAsQuads(*software);
  ExpectSameFrame(*image, *software->ReadPixels(), "cells");

  const int repainted = 5 * COLUMNS + 8;
  cells[repainted] = {1, 0, 0, 1};
  for (auto& grid : grids) grid->SetCell(repainted, cells[repainted]);
  drawGrids();
  EXPECT_EQ(dynamic_cast<GlCellGrid&>(*grids[0]).lastRowsSent(), 1);
  image = gl->ReadPixels();
  drawAsQuads(*software);
  ExpectSameFrame(*image, *software->ReadPixels(), "cells_repainted");
  // The middle of the repainted cell: red under the lightened red of the shrunk layer.
  const Vec2 centre = gridToScreen.Apply(Vec2{8.5f, 5.5f});
  const Color shown = PixelFromTop(*image, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(shown.r, 0.95f);
  EXPECT_LT(shown.g, 0.4f);

  // A colour count that is not the grid's is refused; the grid is then empty and draws nothing.
  grids[0]->SetCells(4, 4, std::span<const Color>(cells).first(15));
  EXPECT_EQ(grids[0]->columns(), 0);
}

// Drawing stops where it must: nothing while not rasterising, a batch naming a missing vertex is
// refused whole, and a retained mesh outliving its backend releases nothing.
TEST_F(GlBackendTest, RefusesWhatItCannotDrawSafely) {
  auto gl = MakeGl();
  ASSERT_TRUE(gl);
  const Vertex v[3] = {Vertex::Make({0, 0}, {1, 0, 0, 1}), Vertex::Make({W, 0}, {1, 0, 0, 1}),
                       Vertex::Make({0, H}, {1, 0, 0, 1})};
  const int good[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
  gl->Clear({0, 0, 0, 1});
  gl->DrawGeometry(nullptr, v, 3, bad, 3);
  gl->SetRasterizing(false);
  gl->DrawGeometry(nullptr, v, 3, good, 3);
  gl->SetRasterizing(true);
  EXPECT_EQ(PixelFromTop(*gl->ReadPixels(), 5, 5), (Color{0, 0, 0, 1}));
  gl->DrawGeometry(nullptr, v, 3, good, 3);
  EXPECT_EQ(PixelFromTop(*gl->ReadPixels(), 5, 5), (Color{1, 0, 0, 1}));

  auto kept = gl->CreateRetainedMesh();
  kept->SetGeometry(v, std::vector<std::uint32_t>{0, 1, 2});
  EXPECT_EQ(kept->vertexCount(), 3);
  gl.reset();
  kept->UpdateVertices(0, v);
  kept->Draw(Affine{}, nullptr, 1, true);
}

}  // namespace
}  // namespace engine
