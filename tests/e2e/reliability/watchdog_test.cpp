// The main thread's watchdog through the real program: a frame or a script line that runs past the
// limit is logged once with what the main thread was in, and ends a headless run with exit code 3
// under --watchdog-fail; a frozen game still ends on SIGTERM, with its painting kept by the journal.

#include <signal.h>
#include <unistd.h>

#include "e2e/board/board_scene.h"

namespace board_e2e {
namespace {

using app::testing::HuevilleProcess;
using app::testing::ReadText;
using app::testing::WriteText;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Watchdog : public BoardScene {
 protected:
  void SetUp() override {
    MakeAssets(dir_ / "assets");
    app::testing::ReturningPlayer(dataDir());
  }
  HuevilleProcess Launch(const std::string& script, std::vector<std::string> extra = {}) {
    WriteText(dir_ / "play.txt", script);
    std::vector<std::string> args = {"--headless", "--data-dir",      dataDir(),
                                     "--script",   dir_ / "play.txt", "--screen",
                                     "360x640",    "--assets",        dir_ / "assets"};
    args.insert(args.end(), extra.begin(), extra.end());
    return HuevilleProcess(args, {"XDG_CONFIG_HOME=" + (dir_ / "config")});
  }
  std::string Log() const { return ReadText(dataDir() + "/log.txt"); }
};

TEST_F(Watchdog, AHangIsLoggedOnceAndEndsARunUnderWatchdogFailWithExitCodeThree) {
  const std::string line = "watchdog: the main thread has been busy for over 1 s in script line 2: stall ";
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> args;
    int exitCode;
  } const cases[] = {
      // The stall ends by itself: the run goes on and quits normally.
      {"logged", "frames 1\nstall 5\nquit\n", {"--watchdog", "1"}, 0},
      // Far longer than the limit: only the watchdog ends it.
      {"fails", "frames 1\nstall 600\nquit\n", {"--watchdog", "1", "--watchdog-fail"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dataDir() + "/log.txt");
    HuevilleProcess process = Launch(c.script, c.args);
    const auto result = process.Wait();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(Count(Log(), line), 1) << Log();
  }
}

TEST_F(Watchdog, AFrozenGameStillEndsOnSigtermAndItsJournalKeepsThePainting) {
  HuevilleProcess process = Launch(
      "open-picture JapanHome 1\ntile 0 0\ntile 0 1\nwait 0.6\nstall 600\nquit\n", {"--watchdog-fail"});
  // The bound only catches a run that never gets there.
  for (int i = 0; i < 12'000 && Log().find("script: stall") == std::string::npos; ++i) usleep(10'000);
  ASSERT_NE(Log().find("script: stall"), std::string::npos) << "the run never reached its stall";
  process.Signal(SIGTERM);
  EXPECT_EQ(process.Wait().exitCode, 128 + SIGTERM);
  EXPECT_NE(
      Log().find("asked to end by SIGTERM and its main loop has not answered in 3 s (it is in script line "
                 "5: stall 600); ending now"),
      std::string::npos)
      << Log();

  Start(360, 640);
  Script("open-picture JapanHome 1\nexpect-count painted 2\n");
}

}  // namespace
}  // namespace board_e2e
