#include "app/program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_test_support.h"
#include "engine/files/atomic_file.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"

namespace app {
namespace {

using testing::CountLines;
using testing::ReadText;
using testing::RunHueville;
using testing::TempDir;
using testing::WriteText;

// Planted in settings files and then searched for in the program's output; the text is
// distinctive, so a match means the key leaked.
constexpr const char* SECRET = "catalogue-key-must-stay-hidden";

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A run that never touches the user's real folders.
class ProgramTest : public ::testing::Test {
 protected:
  // These entries replace inherited ones of the same name, so the default settings and data
  // lookups land in the temporary home.
  std::vector<std::string> Env() const {
    return {"XDG_CONFIG_HOME=" + (home_ / "config"), "XDG_DATA_HOME=" + (home_ / "data")};
  }
  // Overwrites the script of the previous call but keeps the data folder, so consecutive calls act
  // as restarts of one installation.
  testing::ProcessResult Headless(const std::string& script, std::vector<std::string> extra = {}) {
    WriteText(home_ / "script.txt", script);
    std::vector<std::string> args{"--headless",         "--data-dir", dataDir(), "--script",
                                  home_ / "script.txt", "--screen",   "360x640"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHueville(args, Env());
  }
  std::string dataDir() const { return home_ / "run"; }

  TempDir home_;
};

TEST_F(ProgramTest, HelpAndVersion) {
  auto help = RunHueville({"--help"}, Env());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: hueville"), std::string::npos);
  EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);

  auto version = RunHueville({"--version"}, Env());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("hueville ") + HUEVILLE_VERSION + "\n");
}

TEST_F(ProgramTest, UsageErrorsAreOneLineAndExitTwo) {
  WriteText(home_ / "broken.json", std::string("{\"game\": {\"jsonBinSecretKey\": \"") + SECRET + "\",}");
  WriteText(home_ / "typed.json", R"({"game": {"adPeriod": "often"}})");
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--data-dir"},
      {"--headless"},
      {"--config", home_ / "absent.json"},
      {"--config", home_ / "broken.json"},
      {"--config", home_ / "typed.json"},
      {"--headless", "--script", home_ / "no-such-script.txt"},
      {"--watchdog", "0.5"},
      {"--watchdog", "ten"},
      {"--watchdog-fail"},
  };
  for (const auto& args : cases) {
    auto r = RunHueville(args, Env());
    EXPECT_EQ(r.exitCode, 2) << args.back();
    EXPECT_EQ(CountLines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.find(SECRET), std::string::npos) << r.err;
  }
}

TEST_F(ProgramTest, DefaultSettingsComeFromTheConfigFolder) {
  // adPeriod gets a value of the wrong type, so the refusal proves that the default file was read
  // without --config.
  WriteText(home_ / "config/hueville/settings.json", R"({"game": {"adPeriod": true}})");
  auto bad = Headless("frames 1\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("game.adPeriod"), std::string::npos) << bad.err;

  std::filesystem::remove(home_ / "config/hueville/settings.json");
  EXPECT_EQ(Headless("frames 1\n").exitCode, 0) << "an absent default file means built-in defaults";
}

TEST_F(ProgramTest, HostileSettingsStopTheStartWithOneLineNamingTheKey) {
  const std::string path = home_ / "config/hueville/settings.json";
  struct Case {
    std::string text, key;
  } const cases[] = {
      {R"({"ads": {"loadSeconds": 1e400}})", "ads.loadSeconds"},
      {"{\"ads\": {\"rewardedSeconds\": " + std::string(900000, '9') + "}}", "ads.rewardedSeconds"},
      {"{\"report\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper"},
      // A misspelt key fails a script run at once.
      {R"({"game": {"jsonBinSecretKy": "x"}})", "game.jsonBinSecretKy"},
      // Control characters in names are written out: the message is whole and the terminal safe.
      {R"({"game": {"a\u0000b": 1}})", "game.a\\x00b"},
      {R"({"\u001b[31mred": {}})", "\\x1b[31mred"},
  };
  for (const Case& c : cases) {
    WriteText(path, c.text);
    auto r = Headless("frames 1\n");
    EXPECT_EQ(r.exitCode, 2) << c.key << ": " << r.err.substr(0, 300);
    EXPECT_EQ(CountLines(r.err), 1) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(c.key), std::string::npos) << r.err.substr(0, 300);
    EXPECT_EQ(
        std::count_if(r.err.begin(), r.err.end(), [](char ch) { return ch != '\n' && (ch & 0xE0) == 0; }), 0)
        << r.err.substr(0, 300);
  }
}

TEST_F(ProgramTest, LogsGoToStderrAndLogFileButSecretsGoNowhere) {
  WriteText(home_ / "settings.json",
            std::string(R"({"game": {"jsonUrl": "http://127.0.0.1:9/list", "jsonBinSecretKey": ")") + SECRET +
                "\"}}");
  // The script's relative file names land beside the script, which is why the dump and the picture
  // are read from the home folder and not the data folder.
  auto r = Headless("dump dump.json\nscreenshot shot.png\nquit\n", {"--config", home_ / "settings.json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string log = ReadText(dataDir() + "/log.txt");
  EXPECT_NE(log.find("starting headless"), std::string::npos) << log;
  EXPECT_NE(r.err.find("starting headless"), std::string::npos);
  EXPECT_NE(log.find("quit: store saved"), std::string::npos);
  for (const std::string& text :
       {log, r.err, r.out, ReadText(home_ / "dump.json"), ReadText(home_ / "shot.png")})
    EXPECT_EQ(text.find(SECRET), std::string::npos);
  // The dump still says that a key is set without giving it, so the search above cannot pass
  // merely because the dump is missing.
  EXPECT_NE(ReadText(home_ / "dump.json").find("\"jsonBinSecretKey\": \"<set>\""), std::string::npos);
}

TEST_F(ProgramTest, ALongLogMovesAsideInsteadOfGrowingForEver) {
  // 2 << 20 is 2097152 bytes. The next start must move the whole file to log.1.txt, at its exact
  // size, and begin a short new log.
  WriteText(dataDir() + "/log.txt", std::string(2 << 20, 'o'));
  ASSERT_EQ(Headless("frames 1\n").exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(dataDir() + "/log.1.txt"), 2u << 20);
  EXPECT_LT(std::filesystem::file_size(dataDir() + "/log.txt"), 4096u);
}

TEST_F(ProgramTest, AFailingLineNamesItselfAndFailsTheRun) {
  auto r = Headless("frames 2\n\n# a comment\nexpect NoSuchThing active\nquit\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("line 4: expect: no object matches \"NoSuchThing\""), std::string::npos) << r.err;
  EXPECT_EQ(CountLines(r.err.substr(r.err.find("line 4"))), 1);
}

// The stocks are read as the scene starts, so a run that starts from a state gives it with --pref.
TEST_F(ProgramTest, PrefsOnTheCommandLineAreInTheStoreBeforeTheSceneStarts) {
  // Gold falling from 100 to 10 shows a price of 90, and the button reaching 6 from a stock of 0
  // shows that the purchase arrived.
  auto r = Headless(
      "open-picture JapanHome 4\n"
      "tap BucketButton\n"
      "wait 0.4\n"
      "tap RewardWindow/BuyRow_2/GoldButton\n"
      "wait 0.4\n"
      "expect-pref Gold 10\n"
      "expect BucketButton text \"6\"\n",
      {"--pref", "Gold", "int", "100", "--pref", "Buckets", "int", "0", "--pref", "Note", "string", "a b"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(ProgramTest, QuitSavesTheStoreAndAnEndWithoutQuitDoesNot) {
  ASSERT_EQ(Headless("set-pref Gold int 77\nset-pref Name string \"two words\"\nquit\n").exitCode, 0);
  // This run first checks that 77 and the quoted name with its space survived, then sets 5 and
  // ends without quit.
  auto second = Headless("expect-pref Gold 77\nexpect-pref Name \"two words\"\nset-pref Gold int 5\n");
  EXPECT_EQ(second.exitCode, 0) << second.err;
  // The second run ended without quit, like a killed process: its change never reached the disk.
  auto third = Headless("expect-pref Gold 77\n");
  EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST_F(ProgramTest, ADamagedStoreIsMovedAsideAndTheGameStarts) {
  // A file of 4096 x characters cannot be opened as a store; the same bytes must turn up again
  // under the new name.
  WriteText(dataDir() + "/prefs.db", std::string(4096, 'x'));
  auto r = Headless("expect HomeScreen active\nset-pref Fresh int 1\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool movedAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    if (entry.path().filename().string().starts_with("prefs.db.damaged")) {
      movedAside = true;
      EXPECT_EQ(ReadText(entry.path().string()), std::string(4096, 'x')) << "kept, never deleted";
    }
  EXPECT_TRUE(movedAside);
  EXPECT_EQ(Headless("expect-pref Fresh 1\n").exitCode, 0);
}

TEST_F(ProgramTest, TemporariesOfWritesThatNeverFinishedAreRemovedAtStart) {
  // The first two have the leading dot and the .tmp- part of a temporary; the plain picture and
  // the hidden file must survive, hence the count of 2 in the log.
  for (const char* name : {".prefs.db.tmp-Ab12Cd", ".JapanHome_1.png.tmp-x9Y8z7", "JapanHome_2.png", ".keep"})
    WriteText(dataDir() + "/" + name, "x");
  auto r = Headless("frames 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/.prefs.db.tmp-Ab12Cd"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() + "/.JapanHome_1.png.tmp-x9Y8z7"));
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/JapanHome_2.png"));
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/.keep"));
  EXPECT_NE(ReadText(dataDir() + "/log.txt").find("removed 2 temporary file(s)"), std::string::npos);
}

TEST_F(ProgramTest, TheWindowRunsUntilClosedAndSavesOnTheWayOut) {
  // SDL turns SIGTERM into the same quit event that closing the window sends.
  testing::HuevilleProcess window({"--data-dir", dataDir()},
                                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", Env()[0], Env()[1]});
  std::string log;
  // The bound only catches a window that never opens; a slow start on a loaded machine waits longer.
  for (int i = 0; i < 6000 && log.find("first frame drawn") == std::string::npos; ++i) {
    usleep(20'000);
    log = ReadText(dataDir() + "/log.txt");
  }
  window.Signal(SIGTERM);
  auto r = window.Wait();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  log = ReadText(dataDir() + "/log.txt");
  EXPECT_NE(log.find("starting in a window"), std::string::npos) << log;
  EXPECT_NE(log.find("store saved"), std::string::npos) << log;
}

// A headless run reads no window events; a termination signal still ends it, as a killed app:
// at the line it reached, with a failure and without saving.
TEST_F(ProgramTest, AHeadlessRunStopsOnSigterm) {
  for (const char* longLine : {"wait 600", "drag 10 10 300 600 3600", "pinch 180 320 10 300 3600"}) {
    SCOPED_TRACE(longLine);
    std::filesystem::remove_all(dataDir());
    // The stall of no time marks in the log that the script runs.
    WriteText(home_ / "long.txt", std::string("set-pref Gold int 7\nstall 0\n") + longLine + "\nquit\n");
    testing::HuevilleProcess run(
        {"--headless", "--data-dir", dataDir(), "--script", home_ / "long.txt", "--screen", "360x640"});
    std::string log;
    for (int i = 0; i < 6000 && log.find("script: stall") == std::string::npos; ++i) {
      usleep(20'000);
      log = ReadText(dataDir() + "/log.txt");
    }
    run.Signal(SIGTERM);
    auto r = run.Wait();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(": stopped: the program was asked to end by a signal"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(dataDir() + "/log.txt").find("store saved"), std::string::npos);
  }
}

// A player of an earlier version kept the catalogue's pictures and the log in the data folder.
// The first start moves the downloads to the cache folder and the log to the state folder, where
// the game then finds them: the catalogue picture of the player's works shows without the network.
// Pictures made from photos and thumbnails stay; the next start moves nothing.
TEST_F(ProgramTest, AnEarlierVersionsDownloadsAndLogMoveToTheXdgFoldersOnce) {
  namespace fs = std::filesystem;
  const std::string data = testing::ReturningPlayer(home_ / "data/hueville");
  engine::Texture art(8, 8);
  art.Fill(engine::Color::FromBytes(10, 150, 90));
  const std::vector<std::string> downloads = {"colorImage_JapanHome_fox.png", "grayImage_JapanHome_fox.png",
                                              "grayImage_BeachClub_owl.png.damaged"};
  const std::vector<std::string> kept = {"colorImage_JapanHomec1.png", "grayImage_JapanHomec1.png",
                                         "JapanHome_JapanHome_fox.png"};
  for (const std::string& name : downloads) ASSERT_TRUE(engine::SavePngFile(data + "/" + name, art));
  for (const std::string& name : kept) ASSERT_TRUE(engine::SavePngFile(data + "/" + name, art));
  WriteText(data + "/log.txt", "a line of the earlier version\n");
  WriteText(home_ / "settings.json", R"({"ads": {"fill": "never"}})");
  WriteText(home_ / "script.txt",
            "tap FooterButton_1\nframes 2\nexpect MyWorkGrid/LibraryItem_JapanHome_JapanHome_fox active\n"
            "expect MyWorkGrid/LibraryItem_JapanHomec1 active\nquit\n");
  std::vector<std::string> env = Env();
  env.push_back("XDG_CACHE_HOME=" + (home_ / "cache"));
  env.push_back("XDG_STATE_HOME=" + (home_ / "state"));
  const std::vector<std::string> args = {"--headless",
                                         "--script",
                                         home_ / "script.txt",
                                         "--config",
                                         home_ / "settings.json",
                                         "--screen",
                                         "360x640",
                                         "--pref",
                                         "mywork_items",
                                         "string",
                                         "JapanHome_JapanHome_fox|JapanHomec1"};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto r = RunHueville(args, env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& name : downloads) {
      EXPECT_TRUE(fs::is_regular_file(home_ / "cache/hueville/" + name)) << name;
      EXPECT_FALSE(fs::exists(data + "/" + name)) << name;
    }
    for (const std::string& name : kept) EXPECT_TRUE(fs::is_regular_file(data + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(data + "/log.txt"));
    const std::string log = ReadText(home_ / "state/hueville/log.txt");
    EXPECT_TRUE(log.starts_with("a line of the earlier version\n")) << log;
    EXPECT_EQ(CountOf(log, "moved 4 file(s) of an earlier version"), 1) << log;
  }
}

// Start-up refuses an asset folder that is not the game's with one line naming it (exit 2), and a
// binary copied out of its prefix does not fall back to the folder it was built in: it finds the
// assets beside itself or names where it looked.
TEST_F(ProgramTest, AnAssetFolderThatIsNotTheGamesStopsTheStart) {
  namespace fs = std::filesystem;
  fs::create_directories(home_ / "empty");
  fs::create_directories(home_ / "old");
  WriteText(home_ / "old/hueville-assets.json", R"({"game": "hueville", "version": 999})");
  fs::create_directories(home_ / "other");
  WriteText(home_ / "other/hueville-assets.json", R"({"game": "something else", "version": 1})");
  fs::create_directories(home_ / "copy/bin");
  fs::copy_file(std::string(HUEVILLE_BINARY_DIR) + "/hueville", home_ / "copy/bin/hueville");
  WriteText(home_ / "quit.txt", "quit\n");
  const std::vector<std::string> headless = {"--headless", "--data-dir", dataDir(),         "--screen",
                                             "360x640",    "--script",   home_ / "quit.txt"};
  struct Case {
    std::string what;
    std::string binary;
    std::string assets;
    std::string expected;
  } const cases[] = {
      {"no such folder", "", "/nonexistent", "asset folder /nonexistent is not Hueville's: no such folder"},
      {"no manifest", "", home_ / "empty",
       "asset folder " + (home_ / "empty") + " is not Hueville's: it has no"},
      {"another version", "", home_ / "old",
       "holds assets of version 999; this build of Hueville reads version 1"},
      {"someone else's", "", home_ / "other",
       "is not Hueville's: its hueville-assets.json is not the game's"},
      {"a copied binary", home_ / "copy/bin/hueville", "",
       "no asset folder beside " + (home_ / "copy/bin/hueville") + " (looked in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = headless;
    if (!c.assets.empty()) args.insert(args.end(), {"--assets", c.assets});
    auto r = RunHueville(args, Env(), c.binary);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(CountLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
  // Given a prefix's layout, the copy runs on the assets there.
  fs::create_directories(home_ / "copy/share");
  fs::create_directory_symlink(std::string(HUEVILLE_SOURCE_DIR) + "/assets", home_ / "copy/share/hueville");
  auto r = RunHueville(headless, Env(), home_ / "copy/bin/hueville");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(ReadText(dataDir() + "/log.txt").find("assets from " + (home_ / "copy/share/hueville")),
            std::string::npos);
}

// What is compiled names no folder of the build: two builds of the same source in different
// folders give the same binary (the debug information and __FILE__ name files relative to them).
TEST_F(ProgramTest, TheBinaryHoldsNoBuildPath) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "the sanitizers' own records of source places keep the paths (such a build is never shipped)";
#endif
  auto bytes = engine::ReadFileBytes(std::string(HUEVILLE_BINARY_DIR) + "/hueville");
  ASSERT_TRUE(bytes);
  const std::string_view binary(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (const char* folder : {HUEVILLE_SOURCE_DIR, HUEVILLE_BINARY_DIR})
    EXPECT_EQ(binary.find(std::string(folder) + "/"), std::string_view::npos) << folder;
}

}  // namespace
}  // namespace app
