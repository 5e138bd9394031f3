// The renovation map's level scenes, as the home screen shows them on a 1080 x 1920 screen: a
// refresh of the largest scene (JapanHome: 53 elements and 3 parts) from the stored statuses, a
// home frame with the scene in view (the engine's side: update, tweens, culling and batching,
// into a backend that draws nothing), reading one scene's art, and the memory the art takes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scene/map_view_builder.h"
#include "app/scene/scene_context.h"
#include "app/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/sqlite_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/lazy_art.h"
#include "game/core/platform.h"
#include "game/map/map_controller.h"

namespace {

using namespace engine;

constexpr int WIDTH = 1080, HEIGHT = 1920;
constexpr double STEP = 1.0 / 60;

class DiscardGraphics : public Graphics {
 public:
  Vec2 outputSize() const override { return {WIDTH, HEIGHT}; }
  void Clear(Color) override {}
  void DrawGeometry(const Texture*, const Vertex* v, int n, const int*, int) override { Touch(v, n); }
  void DrawGeometry(const std::shared_ptr<Texture>&, const Vertex* v, int n, const int*, int) override {
    Touch(v, n);
  }
  void PushClip(Rect) override {}
  void PopClip() override {}
  void Present() override {}
  std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
  SDL_Renderer* sdlRenderer() const override { return nullptr; }

 private:
  static void Touch(const Vertex* v, int n) {
    if (n > 0) benchmark::DoNotOptimize(v[n - 1].x);
  }
};

// The pixels of the level scenes' art: every texture their sprites hold, once.
double LevelArtBytes(Scene& scene) {
  std::set<const Texture*> seen;
  double bytes = 0;
  std::vector<SpriteRenderer*> sprites;
  scene.FindByPath("/MapView")->GetComponentsInChildren<SpriteRenderer>(sprites, true);
  for (SpriteRenderer* r : sprites)
    if (r->sprite && seen.insert(r->sprite.texture.get()).second)
      bytes += 4.0 * r->sprite.texture->width() * r->sprite.texture->height();
  return bytes;
}

double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// The map view as the game builds it, on an in-memory store with every third picture finished.
struct MapScene {
  MapScene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto screen = std::make_unique<Screen>();
    screen->width = WIDTH;
    screen->height = HEIGHT;
    scene.AddService(std::move(screen));
    scene.time().SetFixedStep(STEP);
    prefs = &scene.AddService<Prefs>(SqlitePrefs::Open(""));
    for (int n = 1; n <= 53; n += 3)
      prefs->SetString("item_status_JapanHome_" + std::to_string(n), "complete");
    TweenManager::Of(scene);
    EventSystem::Install(scene);
    app::BuildMapView({scene, assetDir, settings});
    Frame();
  }

  void Frame() {
    scene.Step(STEP);
    Renderer::Get(scene).Render(scene, discard);
    scene.EndFrame();
  }
  game::Level& level() { return *game::MapController::Instance()->GetCurrentLevel(); }

  std::string assetDir = std::string(HUEVILLE_SOURCE_DIR) + "/assets";
  app::Settings settings;
  Scene scene;
  Prefs* prefs = nullptr;
  game::Platform::Binding binding = game::Platform::Bind(scene);
  DiscardGraphics discard;
};

void BM_ChangeStateElementsJapanHome(benchmark::State& state) {
  MapScene s;
  for (auto _ : state) s.level().ChangeStateElements();
}
BENCHMARK(BM_ChangeStateElementsJapanHome)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWithLevelScene(benchmark::State& state) {
  MapScene s;
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_HomeFrameWithLevelScene)->Unit(benchmark::kMicrosecond);

// Reading and decoding one scene's art (the backdrop and its pictures), as its first showing does.
void BM_LoadLevelSceneArt(benchmark::State& state) {
  MapScene s;
  GameObject* japanHome = s.scene.FindByPath("/MapView/Level_JapanHome");
  if (!japanHome) return state.SkipWithError("no level scene of JapanHome");
  const std::vector<engine::LazyArt::Piece> pieces =
      japanHome->GetRequiredComponent<engine::LazyArt>().pieces;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject& holder = s.scene.CreateObject("Art");
    holder.SetActive(false);
    auto& art = holder.AddComponent<engine::LazyArt>();
    art.assetDir = s.assetDir;
    art.pieces = pieces;
    state.ResumeTiming();
    art.Load();
    state.PauseTiming();
    s.scene.DestroyImmediate(holder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLevelSceneArt)->Unit(benchmark::kMillisecond);

// The heap the map view holds with the current level's art only, and after every level was shown.
void BM_LevelSceneMemory(benchmark::State& state) {
  double one = 0, all = 0, artOne = 0, artAll = 0;
  for (auto _ : state) {
    const double before = HeapBytes();
    MapScene s;
    one = HeapBytes() - before;
    artOne = LevelArtBytes(s.scene);
    for (int k = 1; k < game::LEVEL_COUNT; ++k) {
      game::MapController::Instance()->ClickLevelButton(k);
      s.Frame();
    }
    all = HeapBytes() - before;
    artAll = LevelArtBytes(s.scene);
  }
  constexpr double MB = 1024.0 * 1024.0;
  // The whole map view (scenes, camera, map window, store, font) with the current level's art...
  state.counters["MB_map_view_one_level"] = one / MB;
  state.counters["MB_map_view_all_levels"] = all / MB;
  // ...and the level art's pixels alone.
  state.counters["MB_art_one_level"] = artOne / MB;
  state.counters["MB_art_all_levels"] = artAll / MB;
}
BENCHMARK(BM_LevelSceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
