// Hostile catalogue servers: each one's document and pictures are fetched at the same time, and
// none of them may stop the frames, grow memory without bound, or write anything anywhere.
#include <string>
#include <vector>

#include "catalogue_app.h"
#include "game/library/catalogue.h"
#include "support/http_test_server.h"

namespace catalogue_e2e {
namespace {

using game::Catalogue;
using game::LItem;

TEST_F(CatalogueScene, HostileServersLeaveTheGameRunningAndWriteNothing) {
  // "Another host": a different origin on the loopback, which records what it was sent.
  test_support::HttpTestServer otherHost;
  // It wants the key as the real server does, so what it answers a bare request adds nothing.
  otherHost.Handle("/catalogue.json",
                   [](const test_support::HttpRequest& request, test_support::HttpResponse& out) {
                     out.status = request.Header("secret-key").empty() ? 401 : 200;
                     out.body = R"({"items": [{"itemName": "stolen"}]})";
                   });
  otherHost.Serve("/images/fox.png", {.body = "not a picture"});

  struct Hostile {
    const char* name;
    catalogue::Fault fault;
    catalogue::FaultScope scope = catalogue::FaultScope::All;
  };
  const std::vector<Hostile> hostiles = {
      {"stall", catalogue::Fault::Stall},
      {"1 GB without length", catalogue::Fault::Huge},
      {"redirect to file://", catalogue::Fault::RedirectFile},
      {"redirect to another host", catalogue::Fault::RedirectHost},
      {"16000 x 16000 PNG", catalogue::Fault::GiantPng, catalogue::FaultScope::Images},
      {"random bytes", catalogue::Fault::Random},
      {"slow drip", catalogue::Fault::Drip},
  };
  std::vector<catalogue::CatalogueServer*> servers;
  for (const Hostile& h : hostiles)
    servers.push_back(&StartServer({.fault = h.fault,
                                    .faultScope = h.scope,
                                    .redirectTo = "http://127.0.0.1:" + std::to_string(otherHost.port())}));
  StartGame(servers[0]->Url());
  const auto outsideBefore = FilesUnder(tmp());
  const long rssBefore = PeakRssKiB();

  struct Outcome {
    bool records = false, pictures = false;
  };
  std::vector<Outcome> outcomes(hostiles.size());
  auto pending = std::make_shared<int>(0);
  for (std::size_t i = 0; i < hostiles.size(); ++i) {
    const std::string url = servers[i]->Url();
    // The giant picture's server sends a sound document; only its pictures are hostile.
    if (hostiles[i].fault != catalogue::Fault::GiantPng) {
      auto done = std::make_shared<bool>(false);
      host_->StartTask(Tracked(
          Catalogue::Fetch(url, KEY, [&, i](std::vector<LItem>) { outcomes[i].records = true; }), done));
      ++*pending;
      host_->StartTask(Tracked(
          [](std::shared_ptr<bool> d, std::shared_ptr<int> p) -> engine::Task {
            while (!*d) co_await engine::NextFrame();
            --*p;
          }(done, pending),
          std::make_shared<bool>()));
    }
    LItem item{"fox" + std::to_string(i), servers[i]->Url("/images/fox.png"),
               servers[i]->Url("/images/fox_gray.png")};
    auto done = std::make_shared<bool>(false);
    host_->StartTask(Tracked(Catalogue::LoadPictures(item, "colorImage_" + item.itemName + ".png",
                                                     "grayImage_" + item.itemName + ".png",
                                                     [&, i](auto, auto) { outcomes[i].pictures = true; }),
                             done));
    ++*pending;
    host_->StartTask(Tracked(
        [](std::shared_ptr<bool> d, std::shared_ptr<int> p) -> engine::Task {
          while (!*d) co_await engine::NextFrame();
          --*p;
        }(done, pending),
        std::make_shared<bool>()));
  }
  RunUntil([&] { return *pending == 0; }, 30s);
  EXPECT_EQ(*pending, 0) << "some downloads never ended";

  for (std::size_t i = 0; i < hostiles.size(); ++i) {
    EXPECT_FALSE(outcomes[i].records) << hostiles[i].name;
    EXPECT_FALSE(outcomes[i].pictures) << hostiles[i].name;
  }
  EXPECT_FALSE(prefs().HasKey("library_items"));
  // The other host was asked, but never given the key.
  EXPECT_GT(otherHost.requests().size(), 0u);
  for (const auto& request : otherHost.requests())
    EXPECT_EQ(request.Header("secret-key"), "") << request.path;

  // No picture file in the data folder (a refused pair leaves only a note of its addresses, so it
  // is not fetched again), and nothing new anywhere else.
  for (const std::string& file : FilesUnder(dataDir())) {
    if (file.ends_with(".refused")) continue;
    EXPECT_EQ(file.find("Image_"), std::string::npos) << file;
  }
  auto outsideAfter = FilesUnder(tmp());
  std::erase_if(outsideAfter, [](const std::string& f) { return f.starts_with("data/"); });
  std::vector<std::string> expected = outsideBefore;
  std::erase_if(expected, [](const std::string& f) { return f.starts_with("data/"); });
  EXPECT_EQ(outsideAfter, expected);

  // Bounds that only a fault would cross: a body kept whole would add a gigabyte; a blocked main
  // thread would stop the frames. Speed itself is measured in bench/.
  EXPECT_LT(PeakRssKiB() - rssBefore, 256 * 1024);
  EXPECT_LT(longestFrame_, 1s);
  EXPECT_GT(frames_, 60);
  std::printf("hostile servers: %ld frames, longest %.1f ms, peak memory +%ld KiB\n", frames_,
              std::chrono::duration<double, std::milli>(longestFrame_).count(), PeakRssKiB() - rssBefore);
}

}  // namespace
}  // namespace catalogue_e2e
