// Drawing a colouring board of 128 x 128 tiles at 1080 x 1920 on the offscreen software renderer:
// two meshes like the board's main and cover layers (16,384 quads each) and 16,384 number labels
// under a TextLabelGroup. Each frame is flushed, so the figures include SDL's rasterising.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "discard_graphics.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/text_label_group.h"

namespace {

using namespace engine;

constexpr int SIDE = 128;
// World units per tile, so the board is 128 x 0.1 = 12.8 units on a side.
constexpr float TILE = 0.1f;
constexpr int WIDTH = 1080, HEIGHT = 1920;

// Owns one complete scene, and each benchmark builds its own before its timing loop, so
// construction is not timed and no camera, label or colour change carries over to another
// benchmark.
struct Board {
  Board() {
    // The last argument, 0, keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto screen = std::make_unique<Screen>();
    screen->width = WIDTH;
    screen->height = HEIGHT;
    // The screen must be registered before the camera's aspect is read below, as the full-view
    // size is derived from it.
    scene.AddService(std::move(screen));
    graphics = Graphics::CreateOffscreen(WIDTH, HEIGHT);

    GameObject& camObject = scene.CreateObject("Board Camera");
    camera = &camObject.AddComponent<Camera>();
    // The whole board across the screen's width.
    fullViewSize = SIDE * TILE * 0.5f / camera->aspect();
    // The orthographic size is half the view's height: 6.4 / (1080 / 1920) is about 11.38, which
    // makes the view exactly 12.8 units wide.
    ShowAll();

    GameObject& board = scene.CreateObject("Board");
    // Moves the board's lower left corner to (-6.4, -6.4), so tiles can use local coordinates from
    // 0 to 12.8 while the camera looks at the centre from the origin.
    board.transform().SetLocalPosition({-SIDE * TILE * 0.5f, -SIDE * TILE * 0.5f, 0});
    group = &board.AddComponent<TextLabelGroup>();
    // The main quads fill their tiles edge to edge; the cover quads are 5% smaller and sort above
    // them.
    main = &Layer(board, "Main Tiles", 1.0f, 0);
    cover = &Layer(board, "Cover Tiles", 0.95f, 1);

    auto font = Font::Load(std::string(HUEVILLE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", 64);
    // Columns are the outer loop, here and in Layer, so tile (x, y) has index x * 128 + y both in
    // labels and among a mesh's quads.
    for (int x = 0; x < SIDE; ++x)
      for (int y = 0; y < SIDE; ++y) {
        GameObject& tile = scene.CreateObject("Tile", &board);
        tile.transform().SetLocalPosition({(x + 0.5f) * TILE, (y + 0.5f) * TILE, 0});
        auto& label = tile.AddComponent<TextLabel>();
        label.SetFont(font);
        // Spreads the numbers 1 to 40 over the board, mixing one- and two-digit labels: x = 5, y =
        // 2 gives 41 % 40 = 1, so the label reads 2.
        label.SetText(std::to_string(1 + (x * 7 + y * 3) % 40));
        label.SetCharacterHeight(0.05f);
        label.color = Color{0.2f, 0.2f, 0.2f, 1};
        // Above both tile layers, which use orders 0 and 1.
        label.sortingOrder = 5;
        labels.push_back(&label);
      }
    // Draws once during setup, so the first frame's one-off work stays out of the timing loops.
    Draw();
  }

  // Builds a whole layer as one mesh with four unshared vertices per tile, so each tile can have
  // its own colour: 65,536 vertices and 98,304 indices. k scales each quad about its tile's
  // centre.
  MeshRenderer& Layer(GameObject& board, const char* name, float k, int order) {
    auto& r = scene.CreateObject(name, &board).AddComponent<MeshRenderer>();
    std::vector<Vec3> v;
    std::vector<int> t;
    std::vector<Color> c;
    const float h = 0.05f * k;
    for (int x = 0; x < SIDE; ++x)
      for (int y = 0; y < SIDE; ++y) {
        float cx = (x + 0.5f) * TILE, cy = (y + 0.5f) * TILE;
        // Taken before the insert, so it is the index of this quad's first corner. The second tile
        // has b = 4 and the triangles 4, 7, 5 and 7, 6, 5.
        int b = static_cast<int>(v.size());
        // Corners run lower left, upper left, upper right, lower right; the triangle indices below
        // rely on this order.
        v.insert(v.end(),
                 {{cx - h, cy - h, 0}, {cx - h, cy + h, 0}, {cx + h, cy + h, 0}, {cx + h, cy - h, 0}});
        t.insert(t.end(), {b, b + 3, b + 1, b + 3, b + 2, b + 1});
        // The cover's blue steps from 0.6 to 0.8 over every five columns, so neighbouring columns
        // differ in colour.
        Color col = order == 0 ? Color{0.9f, 0.9f, 0.9f, 1} : Color{0.6f, 0.6f, 0.6f + (x % 5) * 0.05f, 1};
        c.insert(c.end(), 4, col);
      }
    r.mesh->SetVertices(std::move(v));
    r.mesh->SetTriangles(std::move(t));
    r.mesh->SetColors(std::move(c));
    r.sortingOrder = order;
    return r;
  }

  void ShowAll() {
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->orthographicSize = fullViewSize;
  }
  // Shows 1.6 units of height and 0.9 of width, about 16 by 9 tiles out of 16,384, so these runs
  // depend on how well everything else is culled.
  void ZoomIn() {
    camera->transform().SetLocalPosition({0.3f, -0.2f, -10});
    camera->orthographicSize = 0.8f;
  }
  // Switches the label components only; the tile objects stay active, unlike in the pool benchmark
  // below.
  void SetLabels(bool on) {
    for (TextLabel* l : labels) l->SetEnabled(on);
  }
  // SDL may queue draw commands, so the flush makes this frame pay for its own rasterising instead
  // of leaving it to a later one.
  void Draw() {
    Renderer::Get(scene).Render(scene, *graphics);
    SDL_RenderFlush(graphics->sdlRenderer());
  }
  // Our side alone (culling, batching, vertex buffers): the same frame into a backend that drops it.
  void DrawEngineSide() { Renderer::Get(scene).Render(scene, discard); }

  // Owns the objects behind the raw pointers below, which are valid only while it lives. Being
  // declared first, it is destroyed last, after both graphics backends.
  Scene scene;
  std::unique_ptr<Graphics> graphics;
  Camera* camera = nullptr;
  float fullViewSize = 1;
  TextLabelGroup* group = nullptr;
  MeshRenderer* main = nullptr;
  MeshRenderer* cover = nullptr;
  // In creation order, column by column; the pool benchmark works out each tile's place from its
  // position here.
  std::vector<TextLabel*> labels;
  bench::DiscardGraphics discard{WIDTH, HEIGHT};
};

// Call after the timing loop: the counters describe the last frame drawn, not an average over the
// run. The triangle count covers the main layer alone.
void Report(benchmark::State& state, const Board& board) {
  const RenderStats& s = Renderer::Get(const_cast<Scene&>(board.scene)).lastFrameStats();
  state.counters["labels_drawn"] = s.labelsDrawn;
  state.counters["labels_visited"] = s.labelsVisited;
  state.counters["glyph_quads"] = s.glyphQuads;
  state.counters["geometry_calls"] = s.geometryCalls;
  state.counters["main_triangles"] = board.main->lastDraw().trianglesDrawn;
}

void BM_FullViewWithAllLabels(benchmark::State& state) {
  Board board;
  board.ShowAll();
  for (auto _ : state) board.Draw();
  Report(state, board);
}
BENCHMARK(BM_FullViewWithAllLabels)->Unit(benchmark::kMillisecond);

void BM_FullViewWithAllLabelsEngineSide(benchmark::State& state) {
  // The same view as the benchmark above without SDL's work, so the gap between the two is roughly
  // the cost of rasterising.
  Board board;
  board.ShowAll();
  for (auto _ : state) board.DrawEngineSide();
  Report(state, board);
}
BENCHMARK(BM_FullViewWithAllLabelsEngineSide)->Unit(benchmark::kMillisecond);

// What the board shows when zoomed out: its labels are switched off there.
void BM_FullViewLabelsOff(benchmark::State& state) {
  Board board;
  board.SetLabels(false);
  board.ShowAll();
  // An untimed frame takes up the change of labels and camera before timing starts.
  board.Draw();
  for (auto _ : state) board.Draw();
  Report(state, board);
}
BENCHMARK(BM_FullViewLabelsOff)->Unit(benchmark::kMillisecond);

void BM_ZoomedIn(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  for (auto _ : state) board.Draw();
  Report(state, board);
}
BENCHMARK(BM_ZoomedIn)->Unit(benchmark::kMillisecond);

void BM_ZoomedInLabelsOff(benchmark::State& state) {
  Board board;
  board.SetLabels(false);
  board.ZoomIn();
  for (auto _ : state) board.Draw();
  Report(state, board);
}
BENCHMARK(BM_ZoomedInLabelsOff)->Unit(benchmark::kMillisecond);

void BM_ZoomedInEngineSide(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  for (auto _ : state) board.DrawEngineSide();
  Report(state, board);
}
BENCHMARK(BM_ZoomedInEngineSide)->Unit(benchmark::kMillisecond);

// A zoom gesture: the camera changes every frame, so both meshes are re-transformed each time.
void BM_ZoomedInWhilePinching(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  float size = 0.8f;
  for (auto _ : state) {
    // Grows by 0.01 a frame from 0.8 to just past 1.2, then jumps back, so no two frames in a row
    // share a size.
    size = size > 1.2f ? 0.8f : size + 0.01f;
    board.camera->orthographicSize = size;
    board.Draw();
  }
  Report(state, board);
}
BENCHMARK(BM_ZoomedInWhilePinching)->Unit(benchmark::kMillisecond);

void BM_SetQuadColor(benchmark::State& state) {
  Board board;
  int quad = 0;
  for (auto _ : state) {
    board.main->mesh->SetQuadColor(quad, Color{1, 0, 0, 1});
    // Clearing the cover's quad lets the recoloured main quad beneath it show.
    board.cover->mesh->SetQuadColor(quad, Color::Clear());
    // 97 shares no factor with 16,384, so every quad is visited once before any repeats, in
    // scattered order: 0, 97, 194 and so on, wrapping from 16,296 to 9.
    quad = (quad + 97) % (SIDE * SIDE);
  }
  state.SetLabel("paint one tile: two meshes");
}
BENCHMARK(BM_SetQuadColor);

// Painting one tile and drawing the zoomed-in frame that shows it.
void BM_PaintOneTileAndDrawZoomedIn(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  board.Draw();
  int quad = 0;
  for (auto _ : state) {
    board.main->mesh->SetQuadColor(quad, Color{1, 0, 0, 1});
    board.cover->mesh->SetQuadColor(quad, Color::Clear());
    quad = (quad + 97) % (SIDE * SIDE);
    board.Draw();
  }
  // Read from the main layer's last draw, so it shows how many vertices one painted tile caused to
  // be recoloured, not a total for the run.
  state.counters["vertices_recoloured"] = board.main->lastDraw().verticesRecoloured;
  Report(state, board);
}
BENCHMARK(BM_PaintOneTileAndDrawZoomedIn)->Unit(benchmark::kMillisecond);

// Crossing the zoom at which labels appear: 16,384 labels switched on, then the index rebuilt.
void BM_SwitchAllLabelsOnAndDraw(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  for (auto _ : state) {
    // Each pass must start from a frame drawn without labels, or there would be no switch to
    // measure; going back to that state is not timed.
    state.PauseTiming();
    board.SetLabels(false);
    board.Draw();
    state.ResumeTiming();
    board.SetLabels(true);
    board.Draw();
  }
  Report(state, board);
}
BENCHMARK(BM_SwitchAllLabelsOnAndDraw)->Unit(benchmark::kMillisecond);

void BM_SwitchAllLabelsOnEngineSide(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  for (auto _ : state) {
    state.PauseTiming();
    board.SetLabels(false);
    board.DrawEngineSide();
    state.ResumeTiming();
    board.SetLabels(true);
    board.DrawEngineSide();
  }
  Report(state, board);
}
BENCHMARK(BM_SwitchAllLabelsOnEngineSide)->Unit(benchmark::kMillisecond);

// Loading a picture: 16,384 pooled tiles are shown under the pool, moved under the board and
// placed, then the first frame is drawn (labels find their group, the index is built). Moving the
// objects between parents is the scene's cost and is left out of the timing.
void BM_LoadTilesFromPoolAndDrawFirstFrame(benchmark::State& state) {
  Board board;
  board.ZoomIn();
  GameObject& pool = board.scene.CreateObject("Pool");
  pool.SetActive(true);
  // The group sits on the board object itself, so this is the parent the tiles had at first and
  // return to below.
  GameObject& boardObject = board.group->gameObject();
  for (auto _ : state) {
    state.PauseTiming();
    // Undoes the previous pass: tiles are hidden and moved out from under the label group, then a
    // frame is drawn without them, so the timed part starts with an empty board.
    for (TextLabel* label : board.labels) {
      label->gameObject().SetActive(false);
      label->gameObject().SetParent(&pool, false);
    }
    board.DrawEngineSide();
    state.ResumeTiming();
    for (TextLabel* label : board.labels) label->gameObject().SetActive(true);
    state.PauseTiming();
    int i = 0;
    for (TextLabel* label : board.labels) {
      GameObject& tile = label->gameObject();
      tile.SetParent(&boardObject, false);
      // Integer division and remainder turn the list position back into column and row: i = 130
      // gives column 1, row 2, placed at (0.15, 0.25) as in the constructor.
      tile.transform().SetLocalPosition({(i / SIDE + 0.5f) * TILE, (i % SIDE + 0.5f) * TILE, 0});
      ++i;
    }
    state.ResumeTiming();
    board.DrawEngineSide();
  }
  Report(state, board);
}
BENCHMARK(BM_LoadTilesFromPoolAndDrawFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
