#include <cmath>

#include "board_fixture.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"
#include "engine/render/retained_mesh.h"
#include "engine/render/vertex.h"
#include "game/board/board_labels.h"
#include "game/board/tile_layer.h"
#include "game/board/tile_quad.h"
#include "game/core/pref_keys.h"

namespace game::board_test {
namespace {

const Color A = Byte(200, 40, 40);
const Color B = Byte(40, 40, 200);

// A 32 x 32 picture: columns 0 .. 15 number 1, the rest number 2.
std::shared_ptr<engine::Texture> Halves() {
  return Picture(32, 32, [](int x, int) { return x < 16 ? A : B; });
}
// A 28 x 28 one, whose fitted view (about 2.71, the screen's width less its margins) is wide
// enough that the label limit of 2.6 falls inside the zoom range.
constexpr int SMALL = 28;
std::shared_ptr<engine::Texture> SmallHalves() {
  return Picture(SMALL, SMALL, [](int x, int) { return x < SMALL / 2 ? A : B; });
}

struct LayersTest : BoardFixture {
  LayersTest() {
    // The phone's way: the camera's size is only what is set on it.
    screen->isMobile = true;
  }
  // The camera size at zoom fraction f.
  float SizeAt(float f) const {
    return board->fit().maxOrthographicSize() +
           f * (board->fit().minOrthographicSize() - board->fit().maxOrthographicSize());
  }
  void ZoomTo(float f) {
    cam->orthographicSize = SizeAt(f);
    Frame();
  }
  int LabelsOn() const {
    int n = 0;
    if (!board->layers().labelsVisible()) return 0;
    for (const Tile* t : board->tiles().all()) n += !t->isPainted;
    return n;
  }
  static void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
  }
};

TEST_F(LayersTest, FourLayersInTheirOrderWithQuadsPerTile) {
  // Tile 1, (0, 1), painted.
  prefs->SetString(keys::GameProgress("JapanHome_1"), "01");
  Open(Picture(2, 2, [](int x, int y) { return x == 1 && y == 1 ? Color::Clear() : A; }));
  struct Layer {
    engine::GameObject* object;
    const char* name;
    int order;
  } layers[] = {{board->layers().objects()[0], "Main Tiles", 0},
                {board->layers().objects()[1], "Cover Tiles", 1},
                {board->layers().objects()[2], "Highlight Tiles", 2},
                {board->layers().objects()[3], "Error Tiles", 4}};
  for (const Layer& l : layers) {
    ASSERT_NE(l.object, nullptr) << l.name;
    EXPECT_EQ(l.object->name(), l.name);
    EXPECT_EQ(l.object->parent(), &board->gameObject());
    EXPECT_EQ(l.object->GetComponent<engine::RendererComponent>()->sortingOrder, l.order) << l.name;
  }

  // Quad of tile 2 at (1, 0), seen 100 pixels wide: centre (0.15, 0.05), half side 0.05 (main) and
  // 0.0475 (cover).
  ASSERT_EQ(board->tiles().all().size(), 3u);
  const auto main = board->layers().mainLayer()->QuadCorners(*board->tiles().all()[2], 100);
  const auto cover = board->layers().coverLayer()->QuadCorners(*board->tiles().all()[2], 100);
  const engine::Vec3 mainQuad[] = {{0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0, 0}};
  const float h = 0.0475f;
  const engine::Vec3 coverQuad[] = {{0.15f - h, 0.05f - h, 0},
                                    {0.15f - h, 0.05f + h, 0},
                                    {0.15f + h, 0.05f + h, 0},
                                    {0.15f + h, 0.05f - h, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(main[static_cast<std::size_t>(i)].x, mainQuad[i].x, 1e-6f);
    EXPECT_NEAR(main[static_cast<std::size_t>(i)].y, mainQuad[i].y, 1e-6f);
    EXPECT_NEAR(cover[static_cast<std::size_t>(i)].x, coverQuad[i].x, 1e-6f);
    EXPECT_NEAR(cover[static_cast<std::size_t>(i)].y, coverQuad[i].y, 1e-6f);
  }
  // Smaller on screen, the cover's gap stays over a pixel (1.25), until a tile is too small for one.
  for (auto [pixels, side] : {std::pair{25.0f, 0.095f}, {12.5f, 0.09f}, {8.0f, 0.084375f}, {7.9f, 0.1f}}) {
    const auto quad = board->layers().coverLayer()->QuadCorners(*board->tiles().all()[2], pixels);
    EXPECT_NEAR(quad[2].x - quad[0].x, side, 1e-6f) << pixels << " pixels";
    EXPECT_NEAR(quad[2].y - quad[0].y, side, 1e-6f) << pixels << " pixels";
  }
  // Each quad's two triangles, in the order the rasteriser's seams were checked with.
  EXPECT_EQ(std::vector<int>(std::begin(TILE_QUAD_TRIANGLES), std::end(TILE_QUAD_TRIANGLES)),
            (std::vector<int>{0, 3, 1, 3, 2, 1}));

  // Painted: its colour over the whole tile, nothing on the cover; unpainted: backColor under a
  // smaller gray square.
  EXPECT_EQ(board->layers().mainLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(1)]), A);
  EXPECT_EQ(board->layers().coverLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(1)]),
            Color::Clear());
  EXPECT_EQ(board->layers().mainLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(0)]),
            board->links().backColor);
  EXPECT_EQ(board->layers().coverLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(0)]),
            board->tiles().all()[0]->gray);
  EXPECT_EQ(board->layers().errorMesh()->vertexCount(), 0);
}

TEST_F(LayersTest, TheZoomFractionFadesTheCoverAndMovesTheHighlightColour) {
  Open(Halves());
  Frame();
  const Tile* t = TileAt(0, 0);
  const Color gray = t->gray;
  struct Case {
    float zoom, cover, highlight;  // how far towards white and towards highlight2
  } cases[] = {{-0.5f, 0, 0},        {0, 0, 0}, {0.3f, 0.3f, 0}, {0.5f, 0.5f, 2.0f / 7},
               {0.65f, 0.65f, 0.5f}, {1, 1, 1}, {1.5f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    ZoomTo(c.zoom);
    EXPECT_NEAR(board->layers().zoom(), c.zoom, 1e-5f);
    ExpectColorNear(
        board->layers().coverLayer()->QuadColor(*board->tiles().all()[static_cast<std::size_t>(t->index)]),
        Color::Lerp(gray, Color::White(), c.cover));
    ExpectColorNear(Quad(*board->layers().highlightMesh(), 0),
                    Color::Lerp(pool->tileTemplate.highlight1, pool->tileTemplate.highlight2, c.highlight));
  }
  // The fixed camera follows the board camera's size.
  EXPECT_EQ(fixed->orthographicSize, cam->orthographicSize);
}

TEST_F(LayersTest, LabelsShowAboveFractionPointFifteenAndBelowSizeTwoPointSix) {
  Open(SmallHalves());
  // Before the first frame's zoom update the numbers follow the camera as it stands: the picture
  // is fitted, so none shows (nor costs anything) in a frame drawn before that update; the update
  // keeps them off though the camera did not move.
  EXPECT_EQ(LabelsOn(), 0);
  Frame();
  EXPECT_EQ(LabelsOn(), 0);

  // Fitted at about 2.71, this board is below 2.6 from a fraction of about 0.06: the fraction
  // decides. Found as the board computes it: the smallest zoom-in whose fraction is still at most
  // 0.15 (hidden), and the next size in (shown).
  auto fraction = [this](float o) {
    return (o - board->fit().maxOrthographicSize()) /
           (board->fit().minOrthographicSize() - board->fit().maxOrthographicSize());
  };
  float fifteen = SizeAt(0.15f);
  while (fraction(fifteen) > 0.15f) fifteen = std::nextafter(fifteen, 10.0f);
  while (fraction(std::nextafter(fifteen, 0.0f)) <= 0.15f) fifteen = std::nextafter(fifteen, 0.0f);
  const float justAbove = std::nextafter(fifteen, 0.0f);
  ASSERT_NEAR(fraction(fifteen), 0.15f, 1e-6f);
  ASSERT_LT(fifteen, 2.6f);
  struct Case {
    float size;
    bool on;
  } byFraction[] = {{fifteen, false}, {justAbove, true}, {SizeAt(0.1f), false}, {0.8f, true}};
  for (const Case& c : byFraction) {
    SCOPED_TRACE(c.size);
    cam->orthographicSize = c.size;
    Frame();
    EXPECT_EQ(LabelsOn(), c.on ? SMALL * SMALL : 0);
  }

  // Leaving and opening again at the same fraction still runs the update.
  cam->orthographicSize = board->fit().maxOrthographicSize();
  Frame();
  Leave();
  Open(SmallHalves());
  Frame();
  EXPECT_EQ(LabelsOn(), 0);
  Leave();

  // Fitted at about 4.6, a 48 x 48 board is well past a fraction of 0.15 at 2.6: the size decides.
  Open(Picture(48, 48, [](int x, int) { return x < 16 ? A : B; }));
  ASSERT_GT(fraction(2.6f), 0.15f);
  const Case bySize[] = {{2.6f, false}, {std::nextafter(2.6f, 0.0f), true}, {3, false}};
  for (const Case& c : bySize) {
    SCOPED_TRACE(c.size);
    cam->orthographicSize = c.size;
    Frame();
    EXPECT_EQ(LabelsOn(), c.on ? 48 * 48 : 0);
  }
}

TEST_F(LayersTest, SelectingANumberLiftsItsTilesTowardsTheCamera) {
  Open(Halves());
  EXPECT_EQ(board->layers().beingHighlights().size(), 512u);
  EXPECT_EQ(board->tiles().TileLocalPosition(*TileAt(0, 0)).z, -1);
  EXPECT_EQ(board->tiles().TileLocalPosition(*TileAt(16, 0)).z, 0);
  bottom->numButtons[1]->OnClick();
  EXPECT_EQ(GameState::selectedNumber, 2);
  EXPECT_EQ(board->tiles().TileLocalPosition(*TileAt(0, 0)).z, 0);
  EXPECT_EQ(board->tiles().TileLocalPosition(*TileAt(16, 0)).z, -1);
  EXPECT_FLOAT_EQ(board->tiles().TileLocalPosition(*TileAt(16, 0)).x, 1.65f);
  EXPECT_EQ(board->layers().highlightMesh()->vertexCount(), 512 * 4);
  board->Highlight(-1);
  EXPECT_TRUE(board->layers().beingHighlights().empty());
  EXPECT_EQ(board->layers().highlightMesh()->vertexCount(), 0);
}

TEST_F(LayersTest, TheHighlightShowsExactlyTheUnpaintedTilesOfTheNumberWhilePainting) {
  Open(Halves());
  Frame();
  // Painted in an order that is not the tile order, checking the drawn quads after each paint.
  std::vector<Tile*> ones;
  for (int y = 31; y >= 0; --y)
    for (int x = 0; x < 16; ++x) ones.push_back(TileAt(x, y));
  for (std::size_t i = 0; i + 1 < ones.size(); ++i) {
    ones[i]->Paint();
    if (i % 37 != 0 && i + 2 != ones.size()) continue;
    SCOPED_TRACE(i);
    const auto& quads = board->layers().highlightMesh()->vertices();
    int drawn = 0;
    for (int q = 0; q < board->layers().highlightMesh()->vertexCount() / 4; ++q) {
      if (Quad(*board->layers().highlightMesh(), q) == Color::Clear()) continue;
      ++drawn;
      const float cx =
          (quads[static_cast<std::size_t>(q) * 4].x + quads[static_cast<std::size_t>(q) * 4 + 2].x) / 2;
      const float cy =
          (quads[static_cast<std::size_t>(q) * 4].y + quads[static_cast<std::size_t>(q) * 4 + 2].y) / 2;
      const Tile* t = TileAt(static_cast<int>(cx / 0.1f), static_cast<int>(cy / 0.1f));
      ASSERT_NE(t, nullptr);
      EXPECT_FALSE(t->isPainted);
      EXPECT_EQ(t->number, 1);
    }
    EXPECT_EQ(drawn, static_cast<int>(ones.size() - i - 1));
  }
  // Number 1 is finished; number 2 is highlighted now. Painting its last tile empties the layer.
  ones.back()->Paint();
  EXPECT_EQ(GameState::selectedNumber, 2);
  EXPECT_EQ(board->layers().beingHighlights().size(), 512u);
  for (Tile* t : std::vector<Tile*>(board->layers().beingHighlights())) t->Paint();
  EXPECT_EQ(board->layers().highlightMesh()->vertexCount(), 0);
  EXPECT_TRUE(board->layers().highlightMesh()->triangles().empty());
}

// Drawn by the software renderer: the full layers hand over the quads in view only, and a paint
// shows at once though the view stays; numbers are drawn for the unpainted tiles in view.
TEST_F(LayersTest, TheLayersDrawTheTilesInViewAndAPaintShowsWithoutAMove) {
  pool->tileTemplate.font =
      engine::Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 64);
  // Only the board's camera draws here (the fixed one would draw the board again over it).
  fixed->cullingMask = 0;
  Open(Halves());
  auto graphics = engine::Graphics::CreateOffscreen(1080, 1920);
  engine::Renderer& renderer = engine::Renderer::Get(scene);
  renderer.Render(scene, *graphics);
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), 32 * 32) << "fitted, every tile is in view";

  // Zoomed in on tile (4, 20): a few columns and rows around it.
  Tile* t = TileAt(4, 20);
  const engine::Vec3 centre = board->TilePosition(*t);
  cam->orthographicSize = 0.3f;
  cam->transform().SetPosition({centre.x, centre.y, cam->transform().position().z});
  Frame();
  renderer.Render(scene, *graphics);
  const int inView = board->layers().mainLayer()->lastQuadCount();
  EXPECT_GT(inView, 0);
  EXPECT_LT(inView, 32 * 12);
  EXPECT_EQ(board->layers().coverLayer()->lastQuadCount(), inView);
  ASSERT_TRUE(board->layers().labelsVisible());
  const int labels = renderer.lastFrameStats().labelsDrawn;
  EXPECT_GT(labels, 0);
  EXPECT_LE(labels, inView);

  const engine::Vec2 pixel = cam->WorldToScreen(centre);
  auto shown = [&] {
    auto pixels = graphics->ReadPixels();
    return pixels->GetPixel(static_cast<int>(pixel.x), pixels->height() - 1 - static_cast<int>(pixel.y));
  };
  const Color before = shown();
  EXPECT_GT(std::abs(before.r - A.r) + std::abs(before.g - A.g) + std::abs(before.b - A.b), 0.2f);
  t->Paint();
  ASSERT_TRUE(t->isPainted);
  renderer.Render(scene, *graphics);
  const Color after = shown();
  EXPECT_NEAR(after.r, A.r, 0.01f);
  EXPECT_NEAR(after.g, A.g, 0.01f);
  EXPECT_NEAR(after.b, A.b, 0.01f);
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), inView);
  EXPECT_EQ(renderer.lastFrameStats().labelsDrawn, labels - 1) << "the painted tile's number is gone";
}

// Paints, a bucket's worth of them and a fade of the layers rewrite the colours of the quads kept
// for the view: the frame is the very frame that quads placed afresh draw.
TEST_F(LayersTest, ColoursRewrittenInPlaceDrawWhatFreshQuadsDraw) {
  fixed->cullingMask = 0;
  Open(Halves());
  const engine::Vec3 centre = board->TilePosition(*TileAt(10, 12));
  cam->orthographicSize = 0.9f;
  cam->transform().SetPosition({centre.x, centre.y, cam->transform().position().z});
  Frame();
  auto graphics = engine::Graphics::CreateOffscreen(540, 960);
  engine::Renderer& renderer = engine::Renderer::Get(scene);
  renderer.Render(scene, *graphics);
  const int inView = board->layers().mainLayer()->lastQuadCount();
  ASSERT_LT(inView, 32 * 32) << "some tiles are out of view";

  // Single paints in and out of view, then every tile of number 1 as a bucket paints them.
  for (auto [x, y] : {std::pair{10, 12}, {11, 12}, {0, 0}, {31, 31}}) TileAt(x, y)->Paint();
  renderer.Render(scene, *graphics);
  for (Tile* t : std::vector<Tile*>(board->tiles().GetNotPaintedTiles()))
    if (t->number == 1) t->Paint();
  board->layers().coverLayer()->SetAlpha(0.5f);
  renderer.Render(scene, *graphics);
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), inView);
  const auto rewritten = graphics->ReadPixels()->pixels();

  // The view nudged and back: the quads are placed again from the tiles.
  const engine::Vec3 at = cam->transform().position();
  cam->transform().SetPosition({at.x + 0.01f, at.y, at.z});
  renderer.Render(scene, *graphics);
  cam->transform().SetPosition(at);
  renderer.Render(scene, *graphics);
  EXPECT_TRUE(graphics->ReadPixels()->pixels() == rewritten);
}

// A backend that keeps cell grids: what the layers hand it, recorded (nothing is drawn).
struct KeptCells : engine::RetainedCellGrid {
  int side = 0;
  std::vector<Color> cells;
  int uploads = 0, updates = 0, draws = 0;
  float cellScale = 0, mixAmount = -1;
  void SetCells(int columns, int rows, std::span<const Color> colors) override {
    EXPECT_EQ(columns, rows);
    side = columns;
    cells.assign(colors.begin(), colors.end());
    ++uploads;
  }
  void SetCell(int index, Color color) override {
    cells.at(static_cast<std::size_t>(index)) = color;
    ++updates;
  }
  void Draw(const engine::Affine&, float scale, Color, float amount, float) override {
    cellScale = scale;
    mixAmount = amount;
    ++draws;
  }
  int columns() const override { return side; }
  int rows() const override { return side; }
};

struct KeepingGraphics : engine::Graphics {
  std::vector<KeptCells*> grids;
  engine::Vec2 outputSize() const override { return {1080, 1920}; }
  void Clear(Color) override {}
  void DrawGeometry(const engine::Texture*, const engine::Vertex*, int, const int*, int) override {}
  void DrawGeometry(const std::shared_ptr<engine::Texture>&, const engine::Vertex*, int, const int*,
                    int) override {}
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
  void Present() override {}
  std::shared_ptr<engine::Texture> ReadPixels() override { return nullptr; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }
  std::unique_ptr<engine::RetainedCellGrid> CreateRetainedCellGrid() override {
    auto grid = std::make_unique<KeptCells>();
    grids.push_back(grid.get());
    return grid;
  }
};

// With cell grids kept by the backend, each full layer is sent once as a cell per picture pixel; a
// paint sends its tile's cell, the camera moving sends nothing, and the zoom's fade of the cover
// goes along with the draw instead of as new colours.
TEST_F(LayersTest, KeptCellsAreSentOnceAndAPaintSendsItsTileOnly) {
  fixed->cullingMask = 0;
  Open(Halves());
  KeepingGraphics graphics;
  engine::Renderer& renderer = engine::Renderer::Get(scene);
  renderer.Render(scene, graphics);
  ASSERT_EQ(graphics.grids.size(), 2u) << "the main and the cover layer";
  for (KeptCells* g : graphics.grids) {
    EXPECT_EQ(g->side, 32);
    EXPECT_EQ(g->uploads, 1);
  }
  KeptCells& main = *graphics.grids[0];
  KeptCells& cover = *graphics.grids[1];
  EXPECT_EQ(main.cellScale, 1.0f);
  EXPECT_EQ(cover.cellScale, 0.95f);
  const Tile* t = TileAt(3, 7);
  const std::size_t cell = 7 * 32 + 3;
  EXPECT_EQ(main.cells[cell], board->links().backColor);
  EXPECT_EQ(cover.cells[cell], t->gray) << "the cover keeps the gray; the fade is the draw's";

  cam->transform().SetPosition(cam->transform().position() + engine::Vec3{0.2f, 0.1f, 0});
  renderer.Render(scene, graphics);
  TileAt(3, 7)->Paint();
  renderer.Render(scene, graphics);
  for (KeptCells* g : graphics.grids) {
    EXPECT_EQ(g->uploads, 1);
    EXPECT_EQ(g->updates, 1);
    EXPECT_EQ(g->draws, 3);
  }
  EXPECT_EQ(main.cells[cell], A);
  EXPECT_EQ(cover.cells[cell].a, 0) << "the cover is clear";

  const float fadeBefore = cover.mixAmount;
  ZoomTo(0.5f);
  renderer.Render(scene, graphics);
  EXPECT_NE(cover.mixAmount, fadeBefore);
  EXPECT_EQ(cover.mixAmount, engine::Clamp01(board->layers().zoom()));
  EXPECT_EQ(main.mixAmount, 0.0f);
  EXPECT_EQ(cover.updates, 1) << "zooming sends no cells";
}

// A GPU behind SDL's renderer: it draws what it is given, recorded here, and its pixels are not
// the reference.
struct GpuGraphics : engine::Graphics {
  struct Call {
    std::shared_ptr<engine::Texture> texture;
    int vertices = 0;
  };
  std::vector<Call> calls;
  engine::Vec2 outputSize() const override { return {1080, 1920}; }
  void Clear(Color) override { calls.clear(); }
  void DrawGeometry(const engine::Texture*, const engine::Vertex*, int n, const int*, int) override {
    calls.push_back({nullptr, n});
  }
  void DrawGeometry(const std::shared_ptr<engine::Texture>& t, const engine::Vertex*, int n, const int*,
                    int) override {
    calls.push_back({t, n});
  }
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
  void Present() override {}
  std::shared_ptr<engine::Texture> ReadPixels() override { return nullptr; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }
};

// Where tiles are too small on screen for the cover's gap, such a backend gets the picture as one
// quad over a texel per tile (the cover over the main colour) and a paint changes its texel; with
// room for the gap it gets the quads again. The software renderer always gets the quads.
TEST_F(LayersTest, SmallTilesOnAGpuAreOneQuadOverATexelPerTile) {
  fixed->cullingMask = 0;
  Open(Halves());
  engine::Renderer& renderer = engine::Renderer::Get(scene);
  GpuGraphics gpu;
  // Fitted on a phone's screen a 32 x 32 picture has tiles of some 30 pixels: quads.
  renderer.Render(scene, gpu);
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), 32 * 32);
  // Far out, a tile is a few pixels across.
  cam->orthographicSize = 30;
  renderer.Render(scene, gpu);
  std::shared_ptr<engine::Texture> texels;
  int coverQuads = 0;
  for (const GpuGraphics::Call& call : gpu.calls)
    if (call.texture && call.texture->width() == 32) texels = call.texture;
  coverQuads = board->layers().coverLayer()->lastQuadCount();
  ASSERT_TRUE(texels) << "one textured quad for the picture";
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), 1);
  EXPECT_EQ(coverQuads, 0) << "the main layer's texels show the cover";
  Tile* t = TileAt(3, 7);
  const Color gray = board->layers().coverLayer()->QuadColor(*t);
  // Texels hold bytes.
  auto sameBytes = [](Color a, Color b) {
    EXPECT_EQ(Color::ToByte(a.r), Color::ToByte(b.r));
    EXPECT_EQ(Color::ToByte(a.g), Color::ToByte(b.g));
    EXPECT_EQ(Color::ToByte(a.b), Color::ToByte(b.b));
    EXPECT_EQ(Color::ToByte(a.a), Color::ToByte(b.a));
  };
  sameBytes(texels->GetPixel(3, 7), gray);
  const std::uint64_t version = texels->version();
  t->Paint();
  renderer.Render(scene, gpu);
  sameBytes(texels->GetPixel(3, 7), A);
  EXPECT_GT(texels->version(), version);

  auto software = engine::Graphics::CreateOffscreen(540, 960);
  renderer.Render(scene, *software);
  EXPECT_EQ(board->layers().mainLayer()->lastQuadCount(), 32 * 32) << "the reference pixels are the quads'";
}

// The software renderer passed off as a GPU behind SDL's renderer, so the texels' frame can be
// held to the quads' frame of the same scene.
struct UnreferencedGraphics : engine::Graphics {
  explicit UnreferencedGraphics(std::unique_ptr<engine::Graphics> inner) : inner_(std::move(inner)) {}
  engine::Vec2 outputSize() const override { return inner_->outputSize(); }
  void Clear(Color c) override { inner_->Clear(c); }
  void DrawGeometry(const engine::Texture* t, const engine::Vertex* v, int n, const int* i, int ni) override {
    inner_->DrawGeometry(t, v, n, i, ni);
  }
  void DrawGeometry(const std::shared_ptr<engine::Texture>& t, const engine::Vertex* v, int n, const int* i,
                    int ni) override {
    inner_->DrawGeometry(t, v, n, i, ni);
  }
  void SetOpaqueGeometry(bool opaque) override { inner_->SetOpaqueGeometry(opaque); }
  void PushClip(engine::Rect r) override { inner_->PushClip(r); }
  void PopClip() override { inner_->PopClip(); }
  void Present() override { inner_->Present(); }
  std::shared_ptr<engine::Texture> ReadPixels() override { return inner_->ReadPixels(); }
  SDL_Renderer* sdlRenderer() const override { return inner_->sdlRenderer(); }

 private:
  std::unique_ptr<engine::Graphics> inner_;
};

// The texels draw the picture the quads draw: painted and unpainted tiles (the cover over the main
// colour), after paints that changed single texels. Texels are bytes, blended once where the quads
// blend twice, so a channel may differ by a rounding step or two; a tile's edge may fall on the
// next pixel, so a pixel is held to the quads' pixel there or next to it.
TEST_F(LayersTest, TexelsDrawThePictureTheQuadsDraw) {
  fixed->cullingMask = 0;
  Open(Picture(32, 32, [](int x, int y) {
    return (x / 4 + y / 4) % 3 == 0 ? A : (x + y) % 3 ? B : Byte(40, 200, 40);
  }));
  for (auto [x, y] : {std::pair{0, 0}, {5, 9}, {17, 3}, {31, 31}, {12, 20}}) TileAt(x, y)->Paint();
  // Tiles of 6 pixels: too small for a gap.
  cam->orthographicSize = 16;
  Frame();
  engine::Renderer& renderer = engine::Renderer::Get(scene);
  UnreferencedGraphics gpu(engine::Graphics::CreateOffscreen(1080, 1920));
  renderer.Render(scene, gpu);
  ASSERT_EQ(board->layers().mainLayer()->lastQuadCount(), 1) << "drawn as texels";
  // Paints after the texels were made change their texels only.
  for (Tile* t : std::vector<Tile*>(board->tiles().GetNotPaintedTiles()))
    if (t->x == 20 || t->y == 6) t->Paint();
  renderer.Render(scene, gpu);
  const auto texels = gpu.ReadPixels();

  auto software = engine::Graphics::CreateOffscreen(1080, 1920);
  renderer.Render(scene, *software);
  ASSERT_EQ(board->layers().mainLayer()->lastQuadCount(), 32 * 32);
  const auto quads = software->ReadPixels();

  auto near = [](Color a, Color b) {
    const float step = 2.5f / 255;
    return std::abs(a.r - b.r) <= step && std::abs(a.g - b.g) <= step && std::abs(a.b - b.b) <= step;
  };
  int differ = 0, far = 0;
  for (int y = 0; y < quads->height(); ++y)
    for (int x = 0; x < quads->width(); ++x) {
      const Color c = texels->GetPixel(x, y);
      if (near(c, quads->GetPixel(x, y))) continue;
      ++differ;
      bool nextTo = false;
      for (int dy = -1; dy <= 1 && !nextTo; ++dy)
        for (int dx = -1; dx <= 1 && !nextTo; ++dx) {
          const int nx = x + dx, ny = y + dy;
          nextTo = nx >= 0 && ny >= 0 && nx < quads->width() && ny < quads->height() &&
                   near(c, quads->GetPixel(nx, ny));
        }
      far += !nextTo;
    }
  EXPECT_EQ(far, 0) << differ << " pixels differ";
  // Only edges may move: a picture of 192 x 192 pixels has some 64 tile edges across and down.
  EXPECT_LT(differ, 2 * 64 * 192);
}

}  // namespace
}  // namespace game::board_test
