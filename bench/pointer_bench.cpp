// What the pointer costs on the colouring board: finding the tile under the finger among 16,384
// tile colliders, rebuilding the tile index after tiles change, and a whole input frame (interface
// raycast, then the world) with a palette of buttons over the board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/collider_group.h"
#include "engine/input/collider_world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

constexpr int SIDE = 128;

struct Board {
  Board() {
    scene.time().SetFixedStep(1.0 / 60.0);
    auto& screen = scene.AddService(std::make_unique<Screen>());
    screen.width = 1080;
    screen.height = 1920;
    EventSystem::Install(scene);
    input = scene.GetService<Input>();
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 114;  // the whole board across the screen width
    board = &scene.CreateObject("Board");
    group = &board->AddComponent<ColliderGroup>();
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        GameObject& t = scene.CreateObject("T", board);
        t.transform().SetLocalPosition(
            {static_cast<float>(x) - 63.5f, static_cast<float>(y) - 63.5f, static_cast<float>(-(x % 2))});
        t.AddComponent<BoxCollider2D>();
      }
  }
  void AddPalette(int buttons) {
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& bar = scene.CreateObject("Bar", &canvas.gameObject());
    auto& barRt = bar.AddComponent<RectTransform>();
    barRt.SetAnchors({0, 0}, {1, 0});
    barRt.SetPivot({0.5f, 0});
    barRt.SetSizeDelta({0, 120});
    bar.AddComponent<Image>();
    for (int i = 0; i < buttons; ++i) {
      GameObject& b = scene.CreateObject("B" + std::to_string(i), &bar);
      auto& rt = b.AddComponent<RectTransform>();
      rt.SetAnchors({0, 0.5f}, {0, 0.5f});
      rt.SetSizeDelta({110, 110});
      rt.SetAnchoredPosition({60.0f + static_cast<float>(i) * 120, 0});
      b.AddComponent<Image>();
      b.AddComponent<Button>();
    }
  }
  Scene scene;
  Input* input = nullptr;
  GameObject* board = nullptr;
  ColliderGroup* group = nullptr;
};

void BM_TileUnderPointer(benchmark::State& state) {
  Board b;
  auto& world = ColliderWorld::Of(b.scene);
  b.group->indexedCount();
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(world.Raycast({x + 40, 960}));
  }
}
BENCHMARK(BM_TileUnderPointer);

void BM_TileIndexRebuild(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    b.group->MarkDirty();
    benchmark::DoNotOptimize(b.group->indexedCount());
  }
}
BENCHMARK(BM_TileIndexRebuild)->Unit(benchmark::kMillisecond);

// One frame of a finger sliding over the board with a 40-button palette on screen.
void BM_InputFrameWhileSliding(benchmark::State& state) {
  Board b;
  b.AddPalette(40);
  b.input->InjectPointerDown({300, 900});
  b.scene.Step(1.0 / 60.0);
  b.scene.EndFrame();
  float x = 300;
  for (auto _ : state) {
    x = x > 900 ? 300 : x + 3;
    b.input->InjectPointerMove({x, 900});
    b.scene.Step(1.0 / 60.0);
    b.scene.EndFrame();
  }
}
BENCHMARK(BM_InputFrameWhileSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
