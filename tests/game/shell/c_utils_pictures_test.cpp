// CUtils' picture cache against a local HTTP server: the file spares the request, a download
// becomes the file, and what cannot be fetched or is no picture leaves no file and no callback.
#include "game/shell/c_utils_pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/files/data_folders.h"
#include "engine/image/image_codec.h"
#include "engine/store/prefs.h"
#include "engine/web/web_client.h"
#include "game/core/c_utils.h"
#include "game/core/pref_keys.h"
#include "game/shell/game_config.h"
#include "support/http_test_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::HttpResponse;
using test_support::HttpTestServer;

// Adds no behaviour of its own; the tests need some component on which to start tasks.
class Host : public engine::Component {};

// Runs `task` and then marks it done, so a test waits exactly as long as the load takes.
engine::Task Tracked(engine::Task task, bool& done) {
  // The flag is set after the whole load has finished, with or without a callback, so a load that
  // delivers nothing can be told from one still running.
  co_await std::move(task);
  done = true;
}

// Encodes a picture of one colour as an HTTP body. Building the string from iterators keeps the
// zero bytes that a PNG contains.
std::string Png(int w, int h) {
  engine::Texture t(w, h);
  t.Fill(engine::Color::FromBytes(200, 40, 40));
  auto bytes = engine::EncodePng(t);
  return std::string(bytes.begin(), bytes.end());
}

struct PictureCacheTest : testing::Test {
  PictureCacheTest() {
    fs::create_directories(dir);
    scene.time().SetFixedStep(1.0 / 60);
    scene.AddService(engine::Prefs::Open(""));
    scene.AddService(std::make_unique<engine::WebClient>(scene));
    scene.AddService(std::make_unique<engine::DataFolders>(engine::DataFolders::Resolve(dir.string())));
    device = &scene.AddService(std::make_unique<engine::Device>(engine::Device::Options{.headless = true}));
    host = &scene.CreateObject("Host").AddComponent<Host>();
    server.Serve("/red.png", {.body = Png(8, 8), .contentType = "image/png"});
  }
  ~PictureCacheTest() override {
    // The overload with an error code does not throw on a file system error, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Real frames until `done` or a few seconds.
  void RunUntil(const std::function<bool()>& done) {
    // The sleep gives the server and the network real time to answer, since scene time alone would
    // rush past them. 1500 rounds of at least 2 ms allow three seconds or more. The condition is
    // tested before each frame, so one that already holds costs no frame.
    for (int i = 0; i < 1500 && !done(); ++i) {
      scene.Step(1.0 / 60);
      scene.EndFrame();
      std::this_thread::sleep_for(2ms);
    }
  }
  void Frames(int n) {
    // The counter drops at each test of the condition: with n = 2 it reads 1, 0, then -1, which
    // gives two frames. The limit in RunUntil still applies.
    RunUntil([&] { return --n < 0; });
  }

  // Loads through LoadPicture and counts the callbacks.
  int Load(const std::string& url, const std::string& file) {
    int calls = 0;
    bool done = false;
    host->StartTask(Tracked(CUtils::LoadPicture(url, file,
                                                [&](std::shared_ptr<engine::Texture> t) {
                                                  EXPECT_EQ(t->width(), 8);
                                                  ++calls;
                                                }),
                            done));
    RunUntil([&] { return done; });
    // Separates a load that ended without a callback from one that ran out of time; both would
    // return 0.
    EXPECT_TRUE(done);
    return calls;
  }

  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("hueville-pictures-" + std::to_string(::getpid()));
  // Downloads go to the cache folder, which a data folder of its own keeps inside it.
  fs::path cacheDir = dir / "cache";
  HttpTestServer server;
  engine::Scene scene;
  // Declared after the scene, so it is destroyed before the scene it is bound to.
  Platform::Binding binding = Platform::Bind(scene);
  engine::Device* device = nullptr;
  Host* host = nullptr;
};

TEST_F(PictureCacheTest, DownloadsOnceThenReadsTheFileWithoutARequest) {
  EXPECT_EQ(CUtils::GetLocalPath("colorImage_a.png"), (cacheDir / "colorImage_a.png").string());
  EXPECT_EQ(Load(server.Url("/red.png"), "colorImage_a.png"), 1);
  EXPECT_TRUE(fs::exists(cacheDir / "colorImage_a.png"));
  EXPECT_EQ(Load(server.Url("/red.png"), "colorImage_a.png"), 1);
  // Both loads called back, yet the server saw one request, so the second picture came from the
  // file.
  EXPECT_EQ(server.RequestCount("/red.png"), 1);
}

TEST_F(PictureCacheTest, NoNetworkOrNoPictureGivesNoCallbackAndNoFile) {
  auto* web = scene.GetService<engine::WebClient>();
  web->SetOffline(true);
  EXPECT_EQ(Load(server.Url("/red.png"), "offline.png"), 0);
  web->SetOffline(false);
  server.Serve("/noise", {.body = std::string(5000, '\x5a')});
  // This one is a valid PNG, so it is turned down for its size of 300 by 300 and not for its
  // content.
  server.Serve("/huge.png", {.body = Png(300, 300)});
  server.Serve("/missing", {.status = 404, .body = "no"});
  // The three cases share one file name, so a file left by any of them shows in the check below.
  for (std::string path : {"/noise", "/huge.png", "/missing"})
    EXPECT_EQ(Load(server.Url(path), "x.png"), 0) << path;
  EXPECT_FALSE(fs::exists(cacheDir / "offline.png"));
  EXPECT_FALSE(fs::exists(cacheDir / "x.png"));
  // The offline load was the one that asked for this path, so zero requests means it stopped
  // before reaching the server.
  EXPECT_EQ(server.RequestCount("/red.png"), 0);
}

TEST_F(PictureCacheTest, ADamagedFileIsMovedAsideAndDownloadedAgain) {
  fs::create_directories(cacheDir);
  // The bytes open with the genuine PNG signature and then turn to plain text, so a check of the
  // signature alone would accept the file.
  std::ofstream(cacheDir / "grayImage_b.png") << "\x89PNG\r\n\x1a\n half a picture";
  EXPECT_EQ(Load(server.Url("/red.png"), "grayImage_b.png"), 1);
  EXPECT_TRUE(fs::exists(cacheDir / "grayImage_b.png.damaged"));
  // Decoding the file again proves that the download replaced the damaged one under the same name.
  EXPECT_TRUE(engine::LoadImageFile((cacheDir / "grayImage_b.png").string()));
}

TEST_F(PictureCacheTest, FileNamesThatLeaveTheFolderAreRefused) {
  for (std::string name : {"../evil.png", "a/b.png", "", ".."}) {
    EXPECT_EQ(CUtils::GetLocalPath(name), "") << name;
    EXPECT_EQ(Load(server.Url("/red.png"), name), 0) << name;
  }
  // Refusal comes before the network: none of the four names led to a request.
  EXPECT_EQ(server.RequestCount("/red.png"), 0);
  // From the cache folder, "../evil.png" would land in the data folder; the next check covers the
  // folder above that.
  EXPECT_FALSE(fs::exists(dir / "evil.png"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.png"));
}

TEST_F(PictureCacheTest, CachePictureWritesTheBytesOrReportsFalse) {
  // An empty optional equals neither true nor false, so a call that never reports fails either
  // comparison below.
  std::optional<bool> result;
  auto cache = [&](const std::string& url, const std::string& file) {
    // Without the reset, the answer to the previous call would end the wait at once.
    result.reset();
    host->StartTask(CUtils::CachePicture(url, file, [&](bool ok) { result = ok; }));
    RunUntil([&] { return result.has_value(); });
  };
  cache(server.Url("/red.png"), "c.png");
  EXPECT_EQ(result, true);
  // The length matches what the server sent, as expected when the bytes are stored without
  // encoding them again.
  EXPECT_EQ(fs::file_size(cacheDir / "c.png"), Png(8, 8).size());

  // A port nothing listens on (the server's own, once it is gone, is not reused this soon).
  int deadPort = 0;
  {
    HttpTestServer gone;
    deadPort = gone.port();
  }
  cache("http://127.0.0.1:" + std::to_string(deadPort) + "/red.png", "d.png");
  EXPECT_EQ(result, false);
  EXPECT_FALSE(fs::exists(cacheDir / "d.png"));
  // An empty result is allowed.
  host->StartTask(CUtils::CachePicture(server.Url("/red.png"), "e.png", nullptr));
  // With no callback to wait for, the appearance of the file is the signal.
  RunUntil([&] { return fs::exists(cacheDir / "e.png"); });
  EXPECT_TRUE(fs::exists(cacheDir / "e.png"));
}

TEST_F(PictureCacheTest, SpritesAndStoreLinks) {
  // The sprite covers 16 by 8 of a 16 by 16 texture, so a swapped width and height would show.
  auto sprite = CUtils::CreateSprite(std::make_shared<engine::Texture>(16, 16), 16, 8);
  EXPECT_EQ(sprite.rect.width, 16);
  EXPECT_EQ(sprite.rect.height, 8);
  EXPECT_EQ(sprite.pixelsPerUnit, 100);
  EXPECT_EQ(sprite.pivot.x, 0.5f);

  auto& config = scene.CreateObject("GameConfig").AddComponent<GameConfig>();
  config.androidPackageID = "org.example.hueville";
  CUtils::OpenStore();
  CUtils::OpenStore("bad id&x=1");
  CUtils::LikeFacebookPage("12345");
  // Three calls leave one opened address: the id with a space and an ampersand is refused, and so
  // is the page link.
  ASSERT_EQ(device->openedUrls().size(), 1u);
  EXPECT_EQ(device->openedUrls()[0], "https://play.google.com/store/apps/details?id=org.example.hueville");
  // fb:// is refused on the desktop, but the like is stored.
  EXPECT_TRUE(CUtils::IsLikedFbPage("12345"));
}

}  // namespace
}  // namespace game
