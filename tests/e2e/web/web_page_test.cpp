// The browser build in a real browser: Debian's chromium, headless, drawing WebGL through
// SwiftShader, driven over WebDriver, the page served by nginx with the shipped configuration.
// Scripts of the automation language run in the page (?script=), their verdict in its title.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_test_support.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "page_server.h"
#include "support/temp_folder.h"
#include "web_driver.h"

extern char** environ;

namespace web_e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int WIDTH = 540, HEIGHT = 960;
// Page loads, WebAssembly compiles and SwiftShader's frames on a loaded 2-core machine.
constexpr double RESULT_SECONDS = 120;
// The tolerance of the GL test (tests/e2e/gl): the two rasterisers part on soft glyph and sprite edges.
constexpr int MAX_CHANNEL_DIFFERENCE = 8;
constexpr double MIN_MATCHING_SHARE = 0.965;
constexpr double MAX_MEAN_DIFFERENCE = 2.5;

// A returning player, as the page's store holds it after a first run: home screen at once.
constexpr const char* RETURNING_PLAYER =
    "set-pref firstStart int 1\nset-pref InitAd int 1\nset-pref TutorialEnd int 1\nquit\n";

class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Site() / "hueville.wasm")) {
      if (std::getenv("HUEVILLE_REQUIRE_WEB"))
        FAIL() << "no browser build in " << Site() << " (scripts/build-web)";
      GTEST_SKIP() << "no browser build in " << Site() << " (scripts/build-web makes it)";
    }
    std::string error;
    driver_ = WebDriver::Start(WIDTH, HEIGHT, 1, true, error);
    if (!driver_) GTEST_SKIP() << "no browser can start here: " << error;
    fs::create_directories(folder_ / "scripts");
    server_.emplace(Site(), folder_ / "nginx", folder_ / "scripts");
  }

  // Loads the page with a script (written beside it) on the store `data`; the page's verdict.
  std::string Load(const std::string& name, const std::string& script, const std::string& data) {
    app::testing::WriteText(folder_ / ("scripts/" + name), script);
    driver_->Navigate(server_->Url("/?script=test/" + name + "&data=" + data));
    return Verdict();
  }

  // Runs more script lines in the page as it stands.
  std::string More(const std::string& script) {
    driver_->Execute("document.title = 'running'; Module.hvRunScript(arguments[0]);", {script});
    return Verdict();
  }

  std::string Verdict() {
    std::string title = driver_->WaitForResult(RESULT_SECONDS);
    if (title != "hueville: ok") {
      for (const std::string& line : driver_->ConsoleLines())
        std::fprintf(stderr, "  page: %s\n", line.c_str());
      if (title.empty()) title = "no verdict (title \"" + driver_->Title() + "\")";
    }
    return title;
  }

  // A file the page's script wrote (its file system is the page's own).
  std::optional<std::vector<std::uint8_t>> PageFile(const std::string& path) {
    nlohmann::json bytes = driver_->Execute(
        "try { return Array.from(Module.hvReadFile(arguments[0])); } catch (e) { return null; }", {path});
    if (!bytes.is_array()) return std::nullopt;
    return bytes.get<std::vector<std::uint8_t>>();
  }

  // The desktop program, headless on the software renderer, at the page's size.
  app::testing::ProcessResult Native(const std::string& name, const std::string& script,
                                     const std::string& data) {
    app::testing::WriteText(folder_ / (name + ".txt"), script);
    app::testing::HuevilleProcess process({"--headless", "--screen",
                                           std::to_string(WIDTH) + "x" + std::to_string(HEIGHT), "--data-dir",
                                           data, "--script", folder_ / (name + ".txt")});
    return process.Wait();
  }

  test_support::TempFolder folder_;
  std::unique_ptr<WebDriver> driver_;
  std::optional<PageServer> server_;
};

struct TileSpot {
  int x = 0, y = 0;  // picture pixel
  double screenX = 0, screenY = 0;
};

// Unpainted tiles showing `number`, with the centre of their square on the screen, from a dump.
std::vector<TileSpot> TilesOf(const nlohmann::json& dump, const std::string& number) {
  std::vector<TileSpot> spots;
  for (const auto& object : dump["objects"]) {
    const std::string path = object.value("path", "");
    const auto at = path.rfind("/Tile_");
    if (at == std::string::npos || !object.value("active", false) || object.value("text", "") != number)
      continue;
    TileSpot spot;
    if (std::sscanf(path.c_str() + at, "/Tile_%d_%d", &spot.x, &spot.y) != 2 || !object.contains("rect"))
      continue;
    const auto& rect = object["rect"];
    spot.screenX = rect["x"].get<double>() + rect["width"].get<double>() / 2;
    spot.screenY = rect["y"].get<double>() + rect["height"].get<double>() / 2;
    spots.push_back(spot);
  }
  return spots;
}

double MatchingShare(const engine::Texture& a, const engine::Texture& b, double& mean) {
  if (a.width() != b.width() || a.height() != b.height()) return 0;
  std::size_t good = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const engine::Color ca = a.GetPixel(x, y), cb = b.GetPixel(x, y);
      const float d = std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
      sum += (std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b)) * 255.0 / 3;
      good += d * 255.0f <= static_cast<float>(MAX_CHANNEL_DIFFERENCE) + 0.5f;
    }
  const double pixels = static_cast<double>(a.width()) * a.height();
  mean = sum / pixels;
  return static_cast<double>(good) / pixels;
}

TEST_F(WebPage, PaintedByTouchKeptOverAReloadAndDrawnAsOnTheDesktop) {
  // Where two tiles of the selected number lie on this screen: the scene is the desktop's.
  const std::string nativeData = app::testing::ReturningPlayer(folder_ / "native");
  const fs::path dumpPath = folder_ / "board.json";
  auto opened =
      Native("dump", "open-picture JapanHome 5\nframes 5\ndump " + dumpPath.string() + "\n", nativeData);
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  auto tiles = TilesOf(nlohmann::json::parse(app::testing::ReadText(dumpPath.string())), "1");
  ASSERT_GE(tiles.size(), 2u);

  ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "paint"), "hueville: ok");
  ASSERT_EQ(Load("open.txt", "open-picture JapanHome 5\nframes 5\nexpect-count painted 0\n", "paint"),
            "hueville: ok");
  // Real touch events from the browser, as a finger gives them.
  ASSERT_TRUE(driver_->Tap(tiles[0].screenX, tiles[0].screenY));
  ASSERT_TRUE(driver_->Tap(tiles[1].screenX, tiles[1].screenY));
  EXPECT_EQ(More("wait 1\nexpect-count painted 2\n"), "hueville: ok");

  // A reload: the journal reached IndexedDB without leaving the board.
  const std::string look =
      "open-picture JapanHome 5\nframes 5\nexpect-count painted 2\nscreenshot board.png\n";
  ASSERT_EQ(Load("check.txt", look, "paint"), "hueville: ok");
  auto pagePng = PageFile("/page/board.png");
  ASSERT_TRUE(pagePng);

  // The same board on the desktop's software renderer.
  auto painted = Native("paint",
                        "open-picture JapanHome 5\ntile " + std::to_string(tiles[0].x) + " " +
                            std::to_string(tiles[0].y) + "\ntile " + std::to_string(tiles[1].x) + " " +
                            std::to_string(tiles[1].y) + "\nquit\n",
                        nativeData);
  ASSERT_EQ(painted.exitCode, 0) << painted.err;
  const fs::path nativeShot = folder_ / "board.png";
  auto looked = Native(
      "look",
      "open-picture JapanHome 5\nframes 5\nexpect-count painted 2\nscreenshot " + nativeShot.string() + "\n",
      nativeData);
  ASSERT_EQ(looked.exitCode, 0) << looked.err;
  auto native = engine::LoadImageFile(nativeShot.string()).value_or(nullptr);
  auto page = engine::DecodeImage(*pagePng, engine::ImageLimits{}).value_or(nullptr);
  ASSERT_TRUE(native && page);
  double mean = 0;
  const double share = MatchingShare(*native, *page, mean);
  EXPECT_GE(share, MIN_MATCHING_SHARE) << share * 100 << " % of pixels match";
  EXPECT_LE(mean, MAX_MEAN_DIFFERENCE);
  std::printf("the page's board: %.2f %% of pixels within %d, mean difference %.2f\n", share * 100,
              MAX_CHANNEL_DIFFERENCE, mean);
  // Left in the build folder to look at.
  (void)engine::SavePngFile(std::string(HUEVILLE_BINARY_DIR) + "/web_page_board.png", *page);
}

TEST_F(WebPage, TheLibraryListsTheCataloguePicturesFromBesideThePage) {
  ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "library"), "hueville: ok");
  EXPECT_EQ(
      Load("library.txt",
           "tap StartGameButton\ntap LibraryCategories/Category_animals\n"
           "wait-for LibraryGrid/LibraryItem_fox active 60\nwait-for LibraryGrid/LibraryItem_owl active 60\n",
           "library"),
      "hueville: ok");
}

// The browser's languages are the system's: a page that follows them speaks the first it ships,
// drawn with the catalogue's own cut CJK face.
TEST_F(WebPage, ThePageSpeaksTheFirstOfTheBrowsersLanguagesThatItShips) {
  ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "language"), "hueville: ok");
  ASSERT_TRUE(driver_->SetLanguages("xx,ja,en"));
  app::testing::WriteText(folder_ / "scripts/japanese.txt",
                          "expect StartGameButton text \"プレイ\"\nexpect FooterButton_0/Label text "
                          "\"ライブラリ\"\nscreenshot japanese.png\n");
  driver_->Navigate(server_->Url("/?script=test/japanese.txt&data=language&lang=system"));
  ASSERT_EQ(Verdict(), "hueville: ok");
  auto shot = PageFile("/page/japanese.png");
  ASSERT_TRUE(shot);
  // Left in the build folder to look at.
  app::testing::WriteText(std::string(HUEVILLE_BINARY_DIR) + "/web_page_japanese.png",
                          std::string(shot->begin(), shot->end()));
}

// Where the page is cross-origin isolated (the shipped nginx configuration) the program with
// threads runs the job queue on workers; from a host that sends no isolation headers the page
// takes the program without threads. Either way the catalogue's pictures, each decoded by a job,
// reach the library, and a picture opens on the board. (The other tests run the page isolated,
// with threads.)
TEST_F(WebPage, TheJobQueueRunsOnWorkersOnlyWhereThePageIsCrossOriginIsolated) {
  for (const bool isolated : {true, false}) {
    SCOPED_TRACE(isolated ? "cross-origin isolated" : "not isolated");
    // Another port is another origin: a store of its own.
    if (!isolated) server_.emplace(Site(), folder_ / "nginx-plain", folder_ / "scripts", false);
    ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "jobs"), "hueville: ok");
    EXPECT_EQ(Load("library.txt",
                   "tap StartGameButton\ntap LibraryCategories/Category_animals\n"
                   "wait-for LibraryGrid/LibraryItem_fox active 60\n"
                   "open-picture JapanHome 5\nframes 5\nexpect-count painted 0\n",
                   "jobs"),
              "hueville: ok");
    EXPECT_EQ(driver_->Execute("return Module.hvThreaded;"), isolated);
    const auto lines = driver_->ConsoleLines();
    auto logged = [&lines](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(),
                         [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("worker thread(s), started with the first job"), isolated);
    EXPECT_FALSE(logged("cannot start a worker thread"));
  }
}

TEST_F(WebPage, TheBrowsersBackButtonClosesTheTopWindowFirst) {
  ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "back"), "hueville: ok");
  ASSERT_EQ(Load("settings.txt", "tap SettingsButton\nwait 0.4\nexpect SettingsPanel active\n", "back"),
            "hueville: ok");
  ASSERT_TRUE(driver_->Back());
  EXPECT_EQ(More("wait 0.4\nexpect SettingsPanel inactive\nexpect HomeScreen active\n"), "hueville: ok");
}

// The create tab's gallery is the browser's file picker in a played page: the chosen photo opens
// the edit view, read with the desktop's limits and EXIF orientation.
TEST_F(WebPage, APhotoFromTheBrowsersFilePickerOpensTheEditView) {
  ASSERT_EQ(Load("seed.txt", RETURNING_PLAYER, "photo"), "hueville: ok");
  driver_->Navigate(server_->Url("/?data=photo"));
  for (int i = 0; i < 1200 && !driver_->Execute("return !!(window.Module && Module.calledRun);").get<bool>();
       ++i)
    std::this_thread::sleep_for(50ms);
  ASSERT_EQ(More("wait 1\nopen-create-tab\ntap CreateButton\nframes 5\nexpect GalleryWindow "
                 "inactive\n"),
            "hueville: ok");
  ASSERT_TRUE(driver_->ChooseFile(HUEVILLE_SOURCE_DIR "/tests/services/gallery/data/orientation_6.jpg"));
  EXPECT_EQ(More("wait-for CreateScreen active 30\nexpect ApplyButton active\n"), "hueville: ok");
}

// Installed or not, a page visited once plays offline: its service worker keeps the page, the
// program and the assets.
TEST_F(WebPage, AfterAFirstVisitThePagePlaysWithoutTheServer) {
  app::testing::WriteText(folder_ / "scripts/offline.txt",
                          "open-picture JapanHome 5\nexpect-count tiles 210\n");
  driver_->Navigate(server_->Url("/?data=offline"));
  // Once the worker controls the page, what the page fetched through it is kept too.
  nlohmann::json ready = driver_->Execute(
      "const done = arguments[arguments.length - 1];"
      "navigator.serviceWorker.ready.then(() => {"
      "  const wait = () => navigator.serviceWorker.controller ? "
      "    fetch('test/offline.txt').then(() => done(true)) : setTimeout(wait, 50);"
      "  wait(); });",
      {}, true);
  ASSERT_EQ(ready, true);
  server_->Stop();
  driver_->Navigate(server_->Url("/?script=test/offline.txt&data=offline"));
  EXPECT_EQ(Verdict(), "hueville: ok");
}

TEST_F(WebPage, ASecondTabOfTheSameStoreSaysSoAndSavesNothing) {
  ASSERT_EQ(Load("seed.txt", std::string("set-pref Marker string first\n") + RETURNING_PLAYER, "tabs"),
            "hueville: ok");
  // This tab plays on, holding the store; the second one opens on the same store.
  const std::string first = driver_->CurrentTab();
  const std::string second = driver_->OpenTab();
  ASSERT_FALSE(second.empty());
  ASSERT_TRUE(driver_->SwitchTo(second));
  EXPECT_EQ(Load("second.txt",
                 "expect Toast/Text text \"Hueville is open in another tab: progress here is not saved\"\n"
                 "set-pref Marker string second\nquit\n",
                 "tabs"),
            "hueville: ok");
  ASSERT_TRUE(driver_->CloseTab());
  ASSERT_TRUE(driver_->SwitchTo(first));
  EXPECT_EQ(Load("check.txt", "expect-pref Marker first\n", "tabs"), "hueville: ok");
}

}  // namespace
}  // namespace web_e2e
