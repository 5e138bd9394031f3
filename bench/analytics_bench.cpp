#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/ads/analytics_controller.h"
#include "game/ads/analytics_events.h"
#include "game/core/platform.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/main_analytics.h"
#include "services/analytics/revenue_analytics.h"

namespace {

// The analytics services of the game on a sink in a fresh temporary folder, removed afterwards.
class BenchAnalytics {
 public:
  BenchAnalytics() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueville-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    sink = &scene.AddService(std::make_unique<services::AnalyticsSink>(folder_ + "/analytics.jsonl"));
    main = &scene.AddService(std::make_unique<services::MainAnalytics>(*sink, scene.wallClock()));
    scene.AddService(std::make_unique<services::RevenueAnalytics>(*sink, scene.wallClock()));
    engine::GameObject& object = scene.CreateObject("Analytics");
    object.SetActive(false);
    object.AddComponent<game::AnalyticsController>().service = main;
    object.SetActive(true);
  }
  ~BenchAnalytics() {
    sink->Flush();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  engine::Scene scene;
  game::Platform::Binding binding = game::Platform::Bind(scene);
  services::AnalyticsSink* sink = nullptr;
  services::MainAnalytics* main = nullptr;

 private:
  std::string folder_;
};

// One event to both services as the game sends it (two lines), with the once-a-second flush the
// frame loop runs, so the file writes are counted in their share. Target: under 20 us per event.
void BM_ReportEventToBothServices(benchmark::State& state) {
  BenchAnalytics analytics;
  int i = 0;
  for (auto _ : state) {
    game::AnalyticsEvents::Report(i % 2 ? "image_start_JapanHome_12" : "show_video_ad");
    analytics.sink->FlushIfDue();
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportEventToBothServices);

// The heaviest line: an impression's revenue report with its six parameters.
void BM_ReportRevenueAction(benchmark::State& state) {
  BenchAnalytics analytics;
  game::AnalyticsEvents::Params params = game::AnalyticsEvents::Params::object();
  params["ad_platform"] = "house";
  params["ad_source"] = "HouseAds";
  params["ad_unit_name"] = "house-interstitial";
  params["ad_format"] = "Interstitial";
  params["currency"] = "USD";
  params["value"] = 0.0035;
  for (auto _ : state) {
    game::AnalyticsEvents::ReportRevenue("revenue_action", params);
    analytics.sink->FlushIfDue();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportRevenueAction);

// Writing a full buffer to the file, the cost the frame loop pays once a second.
void BM_FlushBufferedLines(benchmark::State& state) {
  BenchAnalytics analytics;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) analytics.main->LogEvent("image_start_JapanHome_12");
    state.ResumeTiming();
    analytics.sink->Flush();
  }
}
BENCHMARK(BM_FlushBufferedLines)->Unit(benchmark::kMicrosecond);

}  // namespace
