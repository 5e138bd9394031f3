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
  // At load every unpainted label is on; the first frame's zoom update switches them off, even
  // though the camera did not move.
  EXPECT_EQ(LabelsOn(), SMALL * SMALL);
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

}  // namespace
}  // namespace game::board_test
