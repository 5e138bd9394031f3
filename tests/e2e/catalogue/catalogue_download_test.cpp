// The catalogue and its pictures over real HTTP: the server's gate, the download into the store,
// the offline restart, the documents that must add nothing, and the picture cache.
#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "catalogue_app.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/web/web_client.h"
#include "game/library/catalogue.h"

namespace catalogue_e2e {
namespace {

using game::Catalogue;
using game::LItem;

// Order and duplicates are kept, so comparing two results also checks that records were neither
// reordered nor merged.
std::vector<std::string> Names(const std::vector<LItem>& items) {
  std::vector<std::string> names;
  for (const LItem& item : items) names.push_back(item.itemName);
  return names;
}

// The requests go straight to the server through an HTTP client, with no game running, so each
// status is the server's own answer. `StartServer({})` fills in `KEY` and a copy of the bundled
// folder.
TEST_F(CatalogueScene, ServerAnswersTheDocumentOnlyToAGetWithTheKey) {
  auto& server = StartServer({});
  httplib::Client client("127.0.0.1", server.port());
  auto withKey = client.Get("/catalogue.json", {{"secret-key", KEY}});
  ASSERT_TRUE(withKey);
  EXPECT_EQ(withKey->status, 200);
  EXPECT_EQ(Catalogue::Parse(withKey->body, server.Url())->items.size(), BundledNames().size());

  struct Case {
    const char* what;
    httplib::Result result;
    int status;
  };
  // Each request is sent while this array is being built, in the order written; the loop below
  // only looks at the finished results.
  Case cases[] = {
      {"no key", client.Get("/catalogue.json"), 401},
      {"wrong key", client.Get("/catalogue.json", {{"secret-key", KEY + "x"}}), 401},
      {"empty key", client.Get("/catalogue.json", {{"secret-key", ""}}), 401},
      {"POST with key", client.Post("/catalogue.json", {{"secret-key", KEY}}, "", "text/plain"), 401},
      {"an image", client.Get("/images/fox.png"), 200},
      {"a missing image", client.Get("/images/nothing.png"), 404},
      {"out of the images folder", client.Get("/images/..%2fcatalogue.json"), 404},
      {"anything else", client.Get("/etc/passwd"), 404},
  };
  for (Case& c : cases) {
    // A result holds no response when the connection itself failed, so this has to stop the test
    // before `status` and `body` are read through it.
    ASSERT_TRUE(c.result) << c.what;
    EXPECT_EQ(c.result->status, c.status) << c.what;
    if (c.status != 200) {
      // A refusal must not carry the document in its body: the status alone would still look right
      // if the server sent 401 together with the item list.
      EXPECT_EQ(c.result->body.find("items"), std::string::npos) << c.what;
    }
  }
}

// A public catalogue (a page's own, say) is served to any GET; the server will not take a key it
// would then ignore, and without either it does not start.
TEST_F(CatalogueScene, APublicServerGivesTheDocumentToAnyGetAndTakesNoKey) {
  // `publicDocument` also keeps `StartServer` from filling in `KEY`, a combination the server
  // refuses, as the end of this test shows.
  auto& server = StartServer({.publicDocument = true});
  httplib::Client client("127.0.0.1", server.port());
  struct Case {
    const char* what;
    httplib::Result result;
    int status;
  };
  Case cases[] = {
      {"no key", client.Get("/catalogue.json"), 200},
      {"any key", client.Get("/catalogue.json", {{"secret-key", "whatever"}}), 200},
      {"POST", client.Post("/catalogue.json", "", "text/plain"), 401},
      {"an image", client.Get("/images/fox.png"), 200},
      {"anything else", client.Get("/etc/passwd"), 404},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.result) << c.what;
    EXPECT_EQ(c.result->status, c.status) << c.what;
  }
  // `Run` needs a started game, because the task is hosted on an object that `StartGame` creates
  // in the scene.
  StartGame(server.Url(), "");
  std::vector<LItem> records;
  Run(Catalogue::Fetch(server.Url(), "", [&](std::vector<LItem> r) { records = std::move(r); }));
  EXPECT_EQ(records.size(), BundledNames().size());

  // Two opposite mistakes: a public document together with a key, and a private one without a key.
  // The folder `site0` is the one `StartServer` made for the first server, so it exists and the
  // refusal is about the key, not a missing root.
  for (const catalogue::ServerOptions& wrong :
       {catalogue::ServerOptions{
            .root = (tmp() / "site0").string(), .secretKey = KEY, .publicDocument = true},
        catalogue::ServerOptions{.root = (tmp() / "site0").string()}}) {
    // Built directly because `StartServer` would add `KEY` to the second set of options and
    // expects every start to succeed.
    catalogue::CatalogueServer refused(wrong);
    std::string error;
    EXPECT_FALSE(refused.Start(error));
    EXPECT_NE(error.find(wrong.publicDocument ? "checks no key" : "no access key"), std::string::npos)
        << error;
  }
}

// Both games run on the same data folder, so the second can list only what the first one left on
// disk. The server stays up throughout, which lets its request count show that the offline game
// did not reach it.
TEST_F(CatalogueScene, DownloadIsStoredAndARestartWithoutNetworkListsIt) {
  auto& server = StartServer({});
  StartGame(server.Url());
  std::vector<LItem> records;
  Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem> r) { records = std::move(r); }));
  ASSERT_EQ(records.size(), BundledNames().size());
  EXPECT_EQ(records[0].colorImageUrl, server.Url("/images/fox.png"));
  EXPECT_EQ(records[0].category, "animals");
  EXPECT_EQ(records[0].displayName, "Fox");
  EXPECT_TRUE(prefs().HasKey("library_items"));
  // The restart below reads what this run leaves behind, so a failed quit ends the test here
  // instead of showing up later as a wrong list.
  ASSERT_TRUE(game_->app().Quit());

  StartGame(server.Url());
  scene().GetService<engine::WebClient>()->SetOffline(true);
  // Read after going offline, so a request made earlier does not count against the offline fetch.
  const long before = server.requestCount();
  EXPECT_EQ(Names(Catalogue::GetDownloadedItems()), Names(records));
  bool called = false;
  // Offline, the fetch still has to end, or `Run` reports a task that did not finish; it just
  // never calls back, and the stored list stays complete.
  Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem>) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(server.requestCount(), before);
  EXPECT_EQ(Catalogue::GetDownloadedItems().size(), BundledNames().size());
}

TEST_F(CatalogueScene, AWrongOrMissingKeyAddsNothing) {
  auto& server = StartServer({});
  // Both rounds share the server and the player's data folder, so the second also shows that the
  // first stored nothing.
  for (std::string key : {"wrong", ""}) {
    StartGame(server.Url(), key);
    std::vector<std::string> lines;
    // The guard lives for one round and is declared after `lines`, so it is destroyed before the
    // vector it writes to, and each key is judged by its own log lines.
    auto guard = engine::Log::Listen([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    bool called = false;
    Run(Catalogue::Fetch(server.Url(), key, [&](std::vector<LItem>) { called = true; }));
    EXPECT_FALSE(called) << key;
    EXPECT_FALSE(prefs().HasKey("library_items")) << key;
    bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("Error: GetDataFromServer - ") && l.find("401") != std::string::npos;
    });
    EXPECT_TRUE(logged) << key;
    // The key the server expects must not turn up in the log, not even next to the 401.
    for (const std::string& line : lines) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
  }
}

TEST_F(CatalogueScene, DocumentsThatAddNothingLeaveTheStoredCopy) {
  const std::string stored = R"({"items": [{"itemName": "kept"}]})";
  struct Case {
    const char* what;
    std::string document;
    // Stays empty in every case here, so it cannot tell an empty answer from a rejected one;
    // `called` does that.
    std::vector<std::string> names;  // handed to the library
    bool called;
  };
  // A document that parses calls back even if no record survives: `a/b` and `..` are dropped and
  // an empty list is handed over. One that does not parse never calls back, and a single field of
  // the wrong type rejects the whole document, although the name `a` is fine.
  const std::vector<Case> cases = {
      {"empty items", R"({"items": []})", {}, true},
      {"not JSON", "<html>sorry</html>", {}, false},
      {"no items", R"({"pictures": []})", {}, false},
      {"a wrong type", R"({"items": [{"itemName": "a", "videoToUnlock": "yes"}]})", {}, false},
      {"only names that are not plain", R"({"items": [{"itemName": "a/b"}, {"itemName": ".."}]})", {}, true},
  };
  for (const Case& c : cases) {
    // The number of servers so far names the folder (`doc0`, `doc1`, ...), so each case has its
    // own document while the earlier servers keep running until `TearDown`.
    auto& server = StartServer(
        {.root = MakeCatalogueFolder(tmp() / ("doc" + std::to_string(servers_.size())), c.document)});
    StartGame(server.Url());
    // Set after `StartGame`, because `prefs()` belongs to the running game and each round creates
    // a new one.
    prefs().SetString("library_items", stored);
    bool called = false;
    std::vector<LItem> records;
    Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem> r) {
      called = true;
      records = std::move(r);
    }));
    EXPECT_EQ(called, c.called) << c.what;
    EXPECT_EQ(Names(records), c.names) << c.what;
    // Compared as text, so even rewriting the same records in another form would fail.
    EXPECT_EQ(prefs().GetString("library_items"), stored) << c.what;
  }
}

TEST_F(CatalogueScene, RecordsKeepTheirOrderAndDuplicatesWhilePlainNamesAreChecked) {
  auto& server = StartServer({.root = MakeCatalogueFolder(tmp() / "odd", R"({"items": [
      {"itemName": "fox", "colorImageUrl": "images/fox.png", "grayImageUrl": "images/fox_gray.png"},
      {"itemName": "sub/fox"}, {"itemName": "../../etc"}, {"itemName": "3"},
      {"itemName": "fox", "colorImageUrl": "images/owl.png"}]})")});
  StartGame(server.Url());
  std::vector<LItem> records;
  Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem> r) { records = std::move(r); }));
  // Telling duplicates and built-in names apart is the library's job; the document keeps them.
  EXPECT_EQ(Names(records), (std::vector<std::string>{"fox", "3", "fox"}));
  // The document leaves `videoToUnlock` out, and a missing field reads as false; only a value of
  // the wrong type is an error.
  EXPECT_FALSE(records[0].videoToUnlock);
  EXPECT_EQ(Names(Catalogue::GetDownloadedItems()), Names(records));
}

TEST_F(CatalogueScene, PicturesAreDownloadedOnceAndADamagedPairIsFetchedAgain) {
  auto& server = StartServer({});
  // The game itself looks elsewhere (a closed port), so its own library downloads neither add to the
  // server's count nor write the files this test damages.
  StartGame("http://127.0.0.1:1/catalogue.json");
  std::vector<LItem> records;
  Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem> r) { records = std::move(r); }));
  ASSERT_FALSE(records.empty());
  const LItem fox =
      *std::find_if(records.begin(), records.end(), [](auto& r) { return r.itemName == "fox"; });
  int pairs = 0;
  // `pairs` grows only when the callback delivers both pictures, so a load that fails ends
  // normally but leaves the count behind.
  auto load = [&] {
    Run(Catalogue::LoadPictures(fox, "colorImage_JapanHome_fox.png", "grayImage_JapanHome_fox.png",
                                [&](auto color, auto gray) {
                                  EXPECT_EQ(color->width(), 32);
                                  EXPECT_EQ(gray->width(), 32);
                                  ++pairs;
                                }));
  };
  load();
  const long afterFirst = server.requestCount();
  load();
  EXPECT_EQ(pairs, 2);
  // The second load delivered its pair without a request, so it came from the files in the cache
  // folder.
  EXPECT_EQ(server.requestCount(), afterFirst);

  // A gray file of another size: both are moved aside and fetched again.
  fs::copy_file(fs::path(HUEVILLE_SOURCE_DIR) / "assets/catalogue/images/tiger_gray.png",
                cacheDir() / "grayImage_JapanHome_fox.png", fs::copy_options::overwrite_existing);
  load();
  EXPECT_EQ(pairs, 3);
  // Two more requests, although only the gray file was replaced: the pair is fetched as a whole,
  // so colour and gray always come from the same download.
  EXPECT_EQ(server.requestCount(), afterFirst + 2);
  EXPECT_TRUE(fs::exists(cacheDir() / "grayImage_JapanHome_fox.png.damaged"));
}

// A download the game refuses (a PNG whose chunk claims a gigabyte, or a pair that is not square)
// is never kept as the picture, is logged once with the true reason, and is not fetched again at
// every start, only once the catalogue gives the record other addresses.
TEST_F(CatalogueScene, ARefusedDownloadIsKeptAsideAndNotFetchedAgainUntilTheCatalogueChangesIt) {
  const fs::path site = MakeCatalogueFolder(tmp() / "refusing");
  fs::copy_file(fs::path(HUEVILLE_SOURCE_DIR) / "fuzz/corpus/image/huge_text_chunk_1x1.png",
                site / "images/hostile.png");
  // A valid PNG that decodes but is not square. Its gray partner has the same 256 x 1 size, so a
  // size mismatch cannot be the reason for the refusal.
  ASSERT_TRUE(engine::SavePngFile((site / "images/thin.png").string(), engine::Texture(256, 1)));
  ASSERT_TRUE(engine::SavePngFile((site / "images/thin_gray.png").string(), engine::Texture(256, 1)));
  auto& server = StartServer({.root = site.string()});
  StartGame("http://127.0.0.1:1/catalogue.json");
  std::vector<std::string> log;
  // Guards `log` between the listener and `logged`, so a line written from another thread cannot
  // change the vector while it is being counted.
  std::mutex logMutex;
  auto listening = engine::Log::Listen([&](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(logMutex);
    log.emplace_back(line);
  });
  // Counts over the whole test, not per case, so the expected count of 1 relies on each case
  // having a reason text of its own.
  auto logged = [&](const std::string& text) {
    std::lock_guard lock(logMutex);
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& l) { return l.find(text) != l.npos; });
  };
  struct Case {
    const char* name;
    std::string color, gray;
    const char* reason;
  } const cases[] = {
      {"hostile", "images/hostile.png", "images/fox_gray.png", "past the end of the file"},
      {"thin", "images/thin.png", "images/thin_gray.png", "the colour picture is not square (256 x 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LItem item{.itemName = c.name,
               .colorImageUrl = server.Url("/" + c.color),
               .grayImageUrl = server.Url("/" + c.gray)};
    // The case name is part of both file names, so the two cases share no cache files and no
    // refusal.
    const std::string color = std::string("colorImage_JapanHome_") + c.name + ".png";
    const std::string gray = std::string("grayImage_JapanHome_") + c.name + ".png";
    int pairs = 0;
    auto load = [&](const LItem& record) {
      Run(Catalogue::LoadPictures(record, color, gray, [&](auto, auto) { ++pairs; }));
    };
    load(item);
    EXPECT_EQ(pairs, 0);
    EXPECT_EQ(logged(c.reason), 1);
    EXPECT_FALSE(fs::exists(cacheDir() / color));
    // The refused file is kept under another name, so nothing can pick it up as the picture.
    EXPECT_TRUE(fs::exists(cacheDir() / (color + ".refused")));
    const long requests = server.requestCount();
    // Again, as at the next start: nothing is fetched.
    load(item);
    EXPECT_EQ(server.requestCount(), requests);
    // Still 1: the second load does not judge the file again but logs its own line, which names
    // both files.
    EXPECT_EQ(logged(c.reason), 1);
    EXPECT_EQ(logged(color + " and " + gray + " were refused before"), 1);
    // The catalogue changes the record: it is fetched again, and this time it is sound.
    LItem fixed = item;
    fixed.colorImageUrl = server.Url("/images/fox.png");
    fixed.grayImageUrl = server.Url("/images/fox_gray.png");
    // The file names are the same as before and only the addresses differ, so a refusal holds for
    // the addresses it was made for, not for the cache name.
    load(fixed);
    EXPECT_EQ(pairs, 1);
    EXPECT_GT(server.requestCount(), requests);
  }
}

TEST_F(CatalogueScene, AnEmptyAnswerIsLoggedAndChangesNothing) {
  const fs::path site = MakeCatalogueFolder(tmp() / "empty");
  // Written over the bundled document afterwards, because `MakeCatalogueFolder` takes an empty
  // `document` to mean the bundled one.
  app::testing::WriteText((site / "catalogue.json").string(), "");
  auto& server = StartServer({.root = site.string()});
  // The game's own download at start looks elsewhere (a closed port): only the fetch below is heard.
  StartGame("http://127.0.0.1:1/catalogue.json");
  prefs().SetString("library_items", R"({"items": [{"itemName": "kept"}]})");
  int lines = 0;
  auto listening = engine::Log::Listen([&](engine::LogLevel, std::string_view line) {
    if (line.find("is empty; the library keeps what it has") != line.npos) ++lines;
  });
  bool called = false;
  Run(Catalogue::Fetch(server.Url(), KEY, [&](std::vector<LItem>) { called = true; }));
  // Unlike a document with an empty `items` list, an empty body does not call back at all.
  EXPECT_FALSE(called);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(prefs().GetString("library_items"), R"({"items": [{"itemName": "kept"}]})");
}

}  // namespace
}  // namespace catalogue_e2e
