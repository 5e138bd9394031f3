// The paint bursts of painted tiles: what one costs to start, and a frame of the board camera with
// as many live bursts as the fastest fill leaves on screen (31 tiles a frame for one second: 1,860),
// on the offscreen software renderer at 1080 x 1920 and on a backend that drops the geometry.
// Target: one geometry call for every burst of a dot texture (837 before they were batched).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "discard_graphics.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "game/shell/effects_controller.h"

namespace {

using namespace engine;

constexpr int WIDTH = 1080, HEIGHT = 1920;
constexpr int BOMB_TILES_PER_FRAME = 31;

struct Effects {
  Effects() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto screen = std::make_unique<Screen>();
    screen->width = WIDTH;
    screen->height = HEIGHT;
    scene.AddService(std::move(screen));
    scene.time().SetFixedStep(1.0 / 60);
    graphics = Graphics::CreateOffscreen(WIDTH, HEIGHT);
    GameObject& camObject = scene.CreateObject("Board Camera");
    camObject.transform().SetLocalPosition({0, 0, -10});
    camObject.AddComponent<Camera>().orthographicSize = 3.2f;

    auto dot = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        dot->SetPixel(x, y, Color{1, 1, 1, (x - 16) * (x - 16) + (y - 16) * (y - 16) < 256 ? 1.0f : 0.0f});
    effects = &scene.CreateObject("Effects").AddComponent<game::EffectsController>();
    effects->particleSprite.texture = dot;
    effects->particleSprite.rect = {0, 0, 32, 32};
    Frame();
  }

  void Frame() {
    scene.Step(1.0 / 60);
    scene.EndFrame();
  }
  // The bursts of one bomb frame, spread over the view like the tiles of a disc.
  void Burst(int frame) {
    for (int i = 0; i < BOMB_TILES_PER_FRAME; ++i)
      effects->ShowPaintedEffect(
          {0.1f * static_cast<float>((frame * 7 + i) % 40 - 20), 0.1f * static_cast<float>(i - 15)},
          Color{0.8f, 0.3f, 0.2f, 1});
  }

  Scene scene;
  std::unique_ptr<Graphics> graphics;
  game::EffectsController* effects = nullptr;
  bench::DiscardGraphics discard{WIDTH, HEIGHT};
};

void BM_ShowPaintedEffect(benchmark::State& state) {
  Effects fx;
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fx.effects->ShowPaintedEffect({0.5f, 0.5f}, Color{0.2f, 0.6f, 0.9f, 1}));
    if (++made == 2000) {
      // Let the made bursts go, outside the timing.
      state.PauseTiming();
      for (int i = 0; i < 62; ++i) fx.Frame();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ShowPaintedEffect);

// A frame in the middle of a long test-bomb fill: 31 new bursts, the scene's step, and drawing.
template <bool SoftwareRenderer>
void BM_FrameWithOneSecondOfBombBursts(benchmark::State& state) {
  Effects fx;
  int frame = 0;
  for (; frame < 60; ++frame) {
    fx.Burst(frame);
    fx.Frame();
  }
  for (auto _ : state) {
    fx.Burst(frame++);
    fx.scene.Step(1.0 / 60);
    if constexpr (SoftwareRenderer) {
      Renderer::Get(fx.scene).Render(fx.scene, *fx.graphics);
      SDL_RenderFlush(fx.graphics->sdlRenderer());
    } else {
      Renderer::Get(fx.scene).Render(fx.scene, fx.discard);
    }
    fx.scene.EndFrame();
  }
  state.counters["live_bursts"] = static_cast<double>(fx.effects->gameObject().childCount());
  state.counters["geometry_calls"] = Renderer::Get(fx.scene).lastFrameStats().geometryCalls;
}
BENCHMARK(BM_FrameWithOneSecondOfBombBursts<true>)
    ->Name("BM_FrameWithOneSecondOfBombBursts/software")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithOneSecondOfBombBursts<false>)
    ->Name("BM_FrameWithOneSecondOfBombBursts/engine_side")
    ->Unit(benchmark::kMillisecond);

}  // namespace
