// The colouring board at its largest common size: a 128 x 128 picture in which every pixel is a
// tile (16,384 tiles, 40 colours), on a 1080 x 1920 screen. Loading, painting, the bomb's area, a
// zoomed-out frame (update and software drawing) and the memory an open board adds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"
#include "game/board/event_handler.h"
#include "game/board/main_camera.h"
#include "game/board/palette/bottom_buttons.h"
#include "game/board/palette/number_button.h"
#include "game/board/palette/progress_image_slider.h"
#include "game/board/tile.h"
#include "game/board/tile_pooler.h"
#include "game/core/game_state.h"
#include "game/core/platform.h"

namespace {

using namespace engine;
using bench::BoardScene;
using bench::HeapBytes;
using game::Board;
using game::GameState;
using game::Tile;

constexpr int SIDE = 128;
constexpr int COLOURS = 40;

std::shared_ptr<Texture> Picture(int side, int (*numberAt)(int x, int y)) {
  auto texture = std::make_shared<Texture>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int n = numberAt(x, y);
      texture->SetPixel(x, y, Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256));
    }
  return texture;
}

int Spread(int x, int y) {
  return (x * 7 + y * 3) % COLOURS;
}
// 4,000 tiles of the first colour (the first 31.25 columns), the rest spread over 39 others.
int OneBigNumber(int x, int y) {
  return x * SIDE + y < 4000 ? 0 : 1 + (x * 7 + y * 3) % (COLOURS - 1);
}

// Activation of the board with the tile records waiting in the pool (as from the second picture
// on): the scan, 16,384 tiles placed, numbered and labelled, the four layers, palette and camera.
void BM_LoadPicture128(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.pool->Reserve(SIDE * SIDE);
  for (auto _ : state) {
    s.Open();
    state.PauseTiming();
    s.Frame();
    s.Leave();
    state.ResumeTiming();
  }
  state.counters["tiles"] = SIDE * SIDE;
}
BENCHMARK(BM_LoadPicture128)->Unit(benchmark::kMillisecond);

// The frame after the load: the first zoom update (cover colours, labels off) and the tiles'
// first steps.
void BM_FirstFrameAfterLoad(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.pool->Reserve(SIDE * SIDE);
  for (auto _ : state) {
    state.PauseTiming();
    s.Open();
    state.ResumeTiming();
    s.Frame();
    state.PauseTiming();
    s.Leave();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFrameAfterLoad)->Unit(benchmark::kMillisecond);

// The first opening, when the pool makes its tiles from the template.
void BM_LoadPicture128ColdPool(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<BoardScene>();
    s->SetPicture(Picture(SIDE, Spread));
    state.ResumeTiming();
    s->Open();
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadPicture128ColdPool)->Unit(benchmark::kMillisecond)->Iterations(5);

// Tile.Paint of every tile in tile order, the palette selection on the tile's number: counters,
// both meshes, palette and progress bars, highlight; the numbers finish one after another and the
// last tile finishes the picture. The figure is the average per tile.
void BM_TilePaintAverage(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.pool->Reserve(SIDE * SIDE);
  std::int64_t painted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.Open();
    s.Frame();
    std::vector<Tile*> tiles = s.board->tiles().all();
    state.ResumeTiming();
    for (Tile* t : tiles) {
      GameState::selectedNumber = t->number;
      t->Paint();
    }
    painted += static_cast<std::int64_t>(tiles.size());
    state.PauseTiming();
    s.Leave();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(painted);
  // Seconds per tile, shown in microseconds.
  state.counters["per_tile"] = benchmark::Counter(static_cast<double>(painted),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time: finishing the picture saves the store, which waits for the disk.
BENCHMARK(BM_TilePaintAverage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 4,000 tiles of the selected number painted one by one, its highlight shrinking each time.
void BM_PaintOneNumber4000(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, OneBigNumber));
  s.pool->Reserve(SIDE * SIDE);
  for (auto _ : state) {
    state.PauseTiming();
    s.Open();
    s.Frame();
    std::vector<Tile*> ones;
    for (Tile* t : s.board->tiles().all())
      if (t->number == 1) ones.push_back(t);
    if (ones.size() != 4000 || GameState::selectedNumber != 1)
      state.SkipWithError("fixture is not 4,000 tiles of 1");
    state.ResumeTiming();
    for (Tile* t : ones) t->Paint();
    state.PauseTiming();
    s.Leave();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaintOneNumber4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddBombTiles(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.Open();
  s.Frame();
  const Vec3 p = s.board->TilePosition(*s.board->tiles().TileAt(64, 64));
  for (auto _ : state) {
    s.board->fills().AddBombTiles(p.x, p.y);
    benchmark::DoNotOptimize(s.board->fills().bombTiles().data());
  }
  state.counters["tiles"] = static_cast<double>(s.board->fills().bombTiles().size());
}
BENCHMARK(BM_AddBombTiles)->Unit(benchmark::kMicrosecond);

// A frame of the open board, fully zoomed out and still: the scene's update (board, camera, zoom,
// input, tasks, layout), without drawing.
void BM_ZoomedOutFrameUpdate(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.Open();
  for (int i = 0; i < 3; ++i) s.Frame();
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_ZoomedOutFrameUpdate)->Unit(benchmark::kMicrosecond);

// A frame while zooming: the fraction changes, so the cover and the highlight are recoloured.
// Argument 1: the selected number has 4,000 tiles, so the highlight layer is large.
void BM_ZoomingFrameUpdate(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, state.range(0) != 0 ? OneBigNumber : Spread));
  s.Open();
  s.Frame();
  auto* zoom = s.board->links().cameraZoom.get();
  float size = s.board->fit().maxOrthographicSize();
  for (auto _ : state) {
    size = size > 1.0f ? size * 0.97f : s.board->fit().maxOrthographicSize();
    zoom->zoom = size;
    s.Frame();
  }
}
BENCHMARK(BM_ZoomingFrameUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Drawing that frame at 1080 x 1920 with the software renderer (the offscreen target), flushed.
void BM_ZoomedOutFrameSoftwareDraw(benchmark::State& state) {
  BoardScene s;
  s.SetPicture(Picture(SIDE, Spread));
  s.Open();
  for (int i = 0; i < 3; ++i) s.Frame();
  auto graphics = Graphics::CreateOffscreen(1080, 1920);
  Renderer& renderer = Renderer::Get(s.scene);
  for (auto _ : state) {
    renderer.Render(s.scene, *graphics);
    SDL_RenderFlush(graphics->sdlRenderer());
  }
  const RenderStats& stats = renderer.lastFrameStats();
  state.counters["labels_drawn"] = stats.labelsDrawn;
  state.counters["geometry_calls"] = stats.geometryCalls;
}
BENCHMARK(BM_ZoomedOutFrameSoftwareDraw)->Unit(benchmark::kMillisecond);

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// What opening the board adds to the heap after its first frame: the first time, when the pool
// makes every tile record, and again for the next picture, when the pooled tiles are reused.
void BM_OpenBoardMemory(benchmark::State& state) {
  double first = 0, again = 0, resident = 0;
  for (auto _ : state) {
    BoardScene s;
    s.SetPicture(Picture(SIDE, Spread));
    s.Frame();
    double before = HeapBytes();
    const long residentBefore = ResidentBytes();
    s.Open();
    s.Frame();
    first = HeapBytes() - before;
    resident = static_cast<double>(ResidentBytes() - residentBefore);
    s.Leave();
    before = HeapBytes();
    s.Open();
    s.Frame();
    again = HeapBytes() - before;
  }
  state.counters["MB_first_open"] = first / (1024.0 * 1024.0);
  // Resident memory only means much when this runs first in its process (freed memory is reused).
  state.counters["MB_first_open_resident"] = resident / (1024.0 * 1024.0);
  state.counters["MB_next_open"] = again / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenBoardMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
