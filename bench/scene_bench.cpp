// Per-frame cost of the scene's own walk. Targets: under 1 ms per frame for 10,000 objects
// with one updating component each, and for 1,000 waiting tasks plus 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr double STEP = 1.0 / 60;

class Spinner : public engine::Component {
 protected:
  void Update() override { transform().SetLocalRotation(transform().localRotation() + 1); }
};

class Host : public engine::Component {
 public:
  Host() { DisableUpdates(); }
};

engine::Task Wait(int& wakes) {
  for (;;) {
    co_await engine::Seconds(0.25);
    ++wakes;
  }
}

void Frame(engine::Scene& scene) {
  scene.Step(STEP);
  scene.EndFrame();
}

void BM_SceneFrame_10000UpdatingObjects(benchmark::State& state) {
  engine::Scene scene;
  scene.time().SetFixedStep(STEP);
  for (int i = 0; i < 10000; ++i) scene.CreateObject("O" + std::to_string(i)).AddComponent<Spinner>();
  Frame(scene);  // Start runs once, outside the measurement
  for (auto _ : state) Frame(scene);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SceneFrame_10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame_1000TasksAnd1000Tweens(benchmark::State& state) {
  engine::Scene scene;
  scene.time().SetFixedStep(STEP);
  auto& tweens = engine::TweenManager::Of(scene);
  int wakes = 0;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& o = scene.CreateObject("T" + std::to_string(i));
    auto& host = o.AddComponent<Host>();
    host.StartTask(Wait(wakes));
    // Endless yoyos, so every frame steps all of them.
    tweens.MoveLocal(o, {1, 2, 0}, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  Frame(scene);
  for (auto _ : state) Frame(scene);
  benchmark::DoNotOptimize(wakes);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
  state.counters["tasks"] = static_cast<double>(scene.tasks().runningCount());
}
BENCHMARK(BM_SceneFrame_1000TasksAnd1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
