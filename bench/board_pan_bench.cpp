// A frame of the board screen while the camera pans, on pictures of 128 x 128 and 256 x 256 where
// every pixel is a tile: the scene's update and the drawing's engine side (the geometry is handed to
// a backend that discards it), zoomed in with the numbers showing (a view 2 units high) and at half
// the fit (a quarter of the board in view, no numbers; the fit itself cannot pan). Panning moves the view
// every frame, so what is drawn is made again every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_scene.h"
#include "discard_graphics.h"
#include "engine/core/game_object.h"
#include "engine/image/texture.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/board/board.h"
#include "game/board/camera_zoom.h"

namespace {

using namespace engine;
using bench::BoardScene;

std::shared_ptr<Texture> Picture(int side) {
  auto texture = std::make_shared<Texture>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int n = (x / 3 + y / 5) % 40;
      texture->SetPixel(x, y, Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256));
    }
  return texture;
}

// Argument: the picture's side; second: 1 for zoomed in, 0 for half the fit.
void BM_PanFrame(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const bool zoomedIn = state.range(1) != 0;
  BoardScene s;
  s.SetPicture(Picture(side));
  s.Open();
  for (int i = 0; i < 3; ++i) s.Frame();
  Camera& cam = *s.board->links().boardCam.get();
  s.board->links().cameraZoom->zoom = zoomedIn ? 1.0f : s.board->fit().maxOrthographicSize() * 0.5f;
  s.Frame();
  s.Frame();
  bench::DiscardGraphics graphics(1080, 1920);
  Renderer& renderer = Renderer::Get(s.scene);
  const Vec3 start = cam.transform().position();
  int step = 0;
  for (auto _ : state) {
    // Back and forth across a tenth of the board, a little every frame.
    const float dx = 0.01f * static_cast<float>((step++ % 200) < 100 ? step % 100 : 100 - step % 100);
    cam.transform().SetPosition({start.x + dx, start.y + dx * 0.5f, start.z});
    s.Frame();
    renderer.Render(s.scene, graphics);
  }
  const RenderStats& stats = renderer.lastFrameStats();
  state.counters["geometry_calls"] = stats.geometryCalls;
  state.counters["labels_drawn"] = stats.labelsDrawn;
  state.counters["tiles"] = static_cast<double>(s.board->tiles().all().size());
  state.counters["size"] = cam.orthographicSize;
}
BENCHMARK(BM_PanFrame)
    ->Args({128, 1})
    ->Args({256, 1})
    ->Args({128, 0})
    ->Args({256, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
