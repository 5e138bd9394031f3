// The board in a real window while the camera pans and zooms, drawn by the GL backend or by SDL's
// renderer: the CPU time of a frame's drawing, and the frames a second with the driver's work.
// Needs an X server and Mesa, for example:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/gl_board_bench
// Argument 0: the picture's side (every pixel a tile); argument 1: 1 for GL, 0 for SDL's renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "board_scene.h"
#include "discard_graphics.h"
#include "engine/render/gl/gl_graphics.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "spread_picture.h"

namespace {

using namespace engine;
using bench::BoardScene;

constexpr int WINDOW_W = 540, WINDOW_H = 960;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// A window on the X server of DISPLAY with the chosen backend, or none (the reason given to `state`).
struct BenchWindow {
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<Graphics> graphics;

  BenchWindow(benchmark::State& state, bool gl) {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("no DISPLAY: run under xvfb-run (see the top of this file)");
      return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    const GraphicsBackend backend = gl ? GraphicsBackend::Gl : GraphicsBackend::Sdl;
    window.reset(SDL_CreateWindow("bench", 0, 0, WINDOW_W, WINDOW_H,
                                  SDL_WINDOW_SHOWN | Graphics::PrepareWindow(backend)));
    if (window) graphics = Graphics::CreateForWindow(window.get(), false, backend);
    if (!graphics) state.SkipWithError("no window or backend");
  }
  // Waits until the frame is drawn, so a frame's time includes the driver's work.
  void Finish() {
    if (auto* gl = dynamic_cast<GlGraphics*>(graphics.get()))
      gl->Finish();
    else
      SDL_RenderFlush(graphics->sdlRenderer());
  }
};

// The camera glides across the picture and back while zooming in and out, as a player's fingers move it.
void MoveCamera(BoardScene& s, int frame) {
  const float t = static_cast<float>(frame % 240) / 240.0f;
  const float sweep = t < 0.5f ? t * 2 : 2 - t * 2;
  s.board->links().cameraZoom->zoom = s.board->fit().maxOrthographicSize() * (0.25f + 0.75f * sweep);
  s.cam->transform().SetPosition({(sweep - 0.5f) * 10, (0.5f - sweep) * 6, -10});
}

BoardScene& OpenBoard(BoardScene& s, int side) {
  Screen& screen = s.scene.GetRequiredService<Screen>();
  screen.width = WINDOW_W;
  screen.height = WINDOW_H;
  s.SetPicture(bench::SpreadPicture(side));
  s.Open();
  for (int i = 0; i < 3; ++i) s.Frame();
  return s;
}

// The CPU time that drawing a frame costs this thread (the engine's work and the backend's calls),
// the driver's rasterising left out.
void BM_PanZoomDrawCpu(benchmark::State& state) {
  BenchWindow w(state, state.range(1) != 0);
  if (!w.graphics) return;
  BoardScene s;
  OpenBoard(s, static_cast<int>(state.range(0)));
  Renderer& renderer = Renderer::Get(s.scene);
  int frame = 0;
  for (auto _ : state) {
    MoveCamera(s, frame++);
    s.Frame();
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    renderer.Render(s.scene, *w.graphics);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    state.SetIterationTime(static_cast<double>(b.tv_sec - a.tv_sec) +
                           static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9);
    w.graphics->Present();
    w.Finish();
  }
  state.counters["geometry_calls"] = renderer.lastFrameStats().geometryCalls;
}
BENCHMARK(BM_PanZoomDrawCpu)
    ->ArgsProduct({{128, 256}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(240);

// Whole frames in the window (update, drawing, present, the driver finishing) while panning and
// zooming: `fps` is what the window could show without vsync.
void BM_PanZoomWindowedFps(benchmark::State& state) {
  BenchWindow w(state, state.range(1) != 0);
  if (!w.graphics) return;
  BoardScene s;
  OpenBoard(s, static_cast<int>(state.range(0)));
  Renderer& renderer = Renderer::Get(s.scene);
  int frame = 0;
  for (auto _ : state) {
    MoveCamera(s, frame++);
    s.Frame();
    renderer.Render(s.scene, *w.graphics);
    w.graphics->Present();
    w.Finish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PanZoomWindowedFps)
    ->ArgsProduct({{128, 256}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

// A backend that keeps geometry and cell grids without drawing them: the engine's own share of a GL
// frame.
class DiscardRetainedMesh : public RetainedMesh {
 public:
  void SetGeometry(std::span<const Vertex> v, std::span<const std::uint32_t>) override {
    count_ = static_cast<int>(v.size());
  }
  void UpdateVertices(int, std::span<const Vertex> v) override {
    if (!v.empty()) benchmark::DoNotOptimize(v.back().a);
  }
  void Draw(const Affine& m, const std::shared_ptr<Texture>&, float, bool) override {
    benchmark::DoNotOptimize(m.tx);
  }
  int vertexCount() const override { return count_; }

 private:
  int count_ = 0;
};

class DiscardCellGrid : public RetainedCellGrid {
 public:
  void SetCells(int columns, int rows, std::span<const Color> colors) override {
    columns_ = columns;
    rows_ = rows;
    if (!colors.empty()) benchmark::DoNotOptimize(colors.back().a);
  }
  void SetCell(int index, Color color) override {
    benchmark::DoNotOptimize(index);
    benchmark::DoNotOptimize(color.a);
  }
  void Draw(const Affine& m, float, Color, float amount, float) override {
    benchmark::DoNotOptimize(m.tx);
    benchmark::DoNotOptimize(amount);
  }
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }

 private:
  int columns_ = 0, rows_ = 0;
};

class DiscardKeepingGraphics : public bench::DiscardGraphics {
 public:
  using DiscardGraphics::DiscardGraphics;
  std::unique_ptr<RetainedMesh> CreateRetainedMesh() override {
    return std::make_unique<DiscardRetainedMesh>();
  }
  std::unique_ptr<RetainedCellGrid> CreateRetainedCellGrid() override {
    return std::make_unique<DiscardCellGrid>();
  }
};

// The engine's CPU time for drawing a frame while panning and zooming, no driver at all: argument 1
// is 1 for a backend that keeps geometry (the GL path), 0 for one that does not (the SDL path).
void BM_PanZoomDrawEngineOnly(benchmark::State& state) {
  BoardScene s;
  OpenBoard(s, static_cast<int>(state.range(0)));
  std::unique_ptr<Graphics> graphics;
  if (state.range(1) != 0)
    graphics = std::make_unique<DiscardKeepingGraphics>(WINDOW_W, WINDOW_H);
  else
    graphics = std::make_unique<bench::DiscardGraphics>(WINDOW_W, WINDOW_H);
  Renderer& renderer = Renderer::Get(s.scene);
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MoveCamera(s, frame++);
    s.Frame();
    state.ResumeTiming();
    renderer.Render(s.scene, *graphics);
  }
}
BENCHMARK(BM_PanZoomDrawEngineOnly)
    ->ArgsProduct({{128, 256}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(240);

}  // namespace
