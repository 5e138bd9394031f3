// The browser build in headless chromium (SwiftShader's WebGL, no GPU), served by nginx on
// loopback with the shipped configuration:
//   BM_ColdStartToBoard   a fresh profile (nothing cached) to a board ready to paint: ms, and the
//                         bytes that crossed the wire before it (compressed as sent)
//   BM_PanFrame/SIDE      a played frame while a finger pans a SIDE x SIDE board zoomed in with its
//                         numbers: the game's own main-thread time per frame (median and 95th
//                         percentile; step_ms the scene's update alone, frame_ms the whole frame with
//                         its WebGL calls), and the code's memory afterwards
// Needs build-web/site (scripts/build-web) and chromium; skipped otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/e2e/web/page_server.h"
#include "../tests/e2e/web/web_driver.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using web_e2e::PageServer;
using web_e2e::WebDriver;

constexpr int WIDTH = 540, HEIGHT = 960;

bool Ready(benchmark::State& state) {
  if (!fs::exists(web_e2e::Site() / "hueville.wasm")) {
    state.SkipWithError("no browser build (scripts/build-web)");
    return false;
  }
  return true;
}

// The wait of a script's verdict, in real time.
bool Verdict(WebDriver& driver) {
  return driver.WaitForResult(120) == "hueville: ok";
}

// The board camera's place and size and the open board's tile count, from a dump in the page.
struct View {
  double x = 0, y = 0, size = 0;
  int tiles = 0;
};
View BoardView(WebDriver& driver) {
  driver.Execute("document.title = 'running'; Module.hvRunScript('dump view.json\\n');");
  View view;
  if (!Verdict(driver)) return view;
  nlohmann::json dump = nlohmann::json::parse(
      driver.Execute("return new TextDecoder().decode(Module.hvReadFile('/page/view.json'));")
          .get<std::string>(),
      nullptr, false);
  if (!dump.is_object()) return view;
  if (dump["board"].is_object()) view.tiles = dump["board"].value("tiles", 0);
  for (const auto& object : dump["objects"])
    if (object.value("path", "").ends_with("/BoardCamera")) {
      view.x = object["position"][0];
      view.y = object["position"][1];
      view.size = object.value("orthographicSize", 0.0);
    }
  return view;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_ColdStartToBoard(benchmark::State& state) {
  if (!Ready(state)) return;
  test_support::TempFolder folder;
  PageServer server(web_e2e::Site(), folder / "nginx", folder / "scripts");
  std::ofstream(folder / "scripts/open.txt") << "open-picture JapanHome 5\nframes 1\n";
  for (auto _ : state) {
    std::string error;
    auto driver = WebDriver::Start(WIDTH, HEIGHT, 1, true, error);
    if (!driver) {
      state.SkipWithError(error.c_str());
      return;
    }
    driver->Navigate(server.Url("/?script=test/open.txt&data=cold"));
    if (!Verdict(*driver)) {
      state.SkipWithError("the page gave no verdict");
      return;
    }
    // The board is ready to paint as the script ends; its verdict then waits for the saves to
    // reach IndexedDB, while the music (which the first screen does not wait for) may arrive.
    const double ms = driver->Execute("return Module.hvScriptEndAt;").get<double>();
    const double bytes = driver
                             ->Execute(
                                 "const at = Module.hvScriptEndAt; let sum = 0;"
                                 "for (const e of performance.getEntries())"
                                 "  if ((e.entryType === 'navigation' || e.entryType === 'resource') &&"
                                 "      e.responseEnd <= at) sum += e.transferSize;"
                                 "return sum;")
                             .get<double>();
    state.SetIterationTime(ms / 1000);
    state.counters["ms_to_board"] = ms;
    state.counters["transfer_MB"] = bytes / 1e6;
  }
}
BENCHMARK(BM_ColdStartToBoard)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Every pixel a tile, 40 colours in bands, and its gray twin.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> Picture(int side) {
  engine::Texture color(side, side), gray(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int n = (x / 3 + y / 5) % 40;
      const engine::Color c = engine::Color::FromBytes(20 + n * 5, 200 - n * 4, (n * 37) % 256);
      color.SetPixel(x, y, c);
      const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      gray.SetPixel(x, y, {luma, luma, luma, 1});
    }
  return {engine::EncodePng(color), engine::EncodePng(gray)};
}

void BM_PanFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  const int side = static_cast<int>(state.range(0));
  test_support::TempFolder folder;
  PageServer server(web_e2e::Site(), folder / "nginx", folder / "scripts");
  std::ofstream(folder / "scripts/seed.txt") << "set-pref firstStart int 1\nset-pref InitAd int 1\nset-pref "
                                                "TutorialEnd int 1\nset-pref lesson int 1\nquit\n";
  std::string error;
  // A desktop page: the wheel zooms and the mouse pans, as a finger does on a phone.
  auto driver = WebDriver::Start(WIDTH, HEIGHT, 1, false, error);
  if (!driver) {
    state.SkipWithError(error.c_str());
    return;
  }
  driver->Navigate(server.Url("/?script=test/seed.txt&data=pan"));
  if (!Verdict(*driver)) {
    state.SkipWithError("the page gave no verdict");
    return;
  }
  driver->Navigate(server.Url("/?data=pan"));
  for (int i = 0; i < 600 && !driver->Execute("return !!(window.Module && Module.calledRun);").get<bool>();
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto [color, gray] = Picture(side);
  driver->Execute(
      "Module.hvWriteFile('/assets/pictures/JapanHome/90.png', arguments[0]);"
      "Module.hvWriteFile('/assets/pictures/JapanHome/90_gray.png', arguments[1]);",
      {color, gray});
  // No advert over the board, the fader gone, then zoomed in with the numbers showing.
  driver->Execute(
      "document.title = 'running';"
      "Module.hvRunScript('ads nofill\\nwait 1\\nopen-picture JapanHome 90\\nframes 5\\n"
      "wheel 270 450 6\\nwheel 270 450 6\\nwheel 270 450 6\\nwheel 270 450 6\\nframes 30\\n');");
  if (!Verdict(*driver)) {
    state.SkipWithError("the board did not open");
    return;
  }
  for (auto _ : state) {
    driver->Execute("Module.hvFrames = [];");
    driver->Drag(400, 650, 150, 300, 3000, true);
    const nlohmann::json frames =
        driver->Execute("const f = Module.hvFrames; Module.hvFrames = null; return f;");
    std::vector<double> step, whole;
    for (const auto& f : frames) {
      step.push_back(f[0].get<double>());
      whole.push_back(f[1].get<double>());
    }
    state.SetIterationTime(Percentile(whole, 0.5) / 1000);
    state.counters["frames"] = static_cast<double>(whole.size());
    state.counters["frame_ms_p50"] = Percentile(whole, 0.5);
    state.counters["frame_ms_p95"] = Percentile(whole, 0.95);
    state.counters["step_ms_p50"] = Percentile(step, 0.5);
    state.counters["heap_MB"] = driver->Execute("return Module.hvHeapBytes();").get<double>() / (1 << 20);
  }
  // What such a drag does (after the measurement: a dump of every tile takes memory of its own): the
  // camera moves over a zoomed-in board, a pan and not a stroke of paint.
  const View before = BoardView(*driver);
  driver->Drag(150, 300, 400, 650, 3000, true);
  const View after = BoardView(*driver);
  state.counters["tiles"] = after.tiles;
  state.counters["view_size"] = before.size;
  state.counters["panned"] = std::hypot(after.x - before.x, after.y - before.y);
}
BENCHMARK(BM_PanFrame)->Arg(128)->Arg(256)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
