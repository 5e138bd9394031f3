#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_test_support.h"

namespace {

using app::testing::ReadText;
using app::testing::TempDir;
using app::testing::WriteText;

constexpr const char* APP_ID = "org.hueville.hueville";

// Runs a shell line with its output in `log`; the exit status, or -1 when it did not run.
int Shell(const std::string& line, const std::string& log) {
  const int status = std::system((line + " >'" + log + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The game installed into a fresh prefix lists itself to a desktop and runs from there: from
// another working folder, on the installed assets, with its data in the XDG folders.
TEST(InstallTest, InstalledGameRunsFromItsPrefix) {
  TempDir root;
  const std::string prefix = root / "prefix";
  ASSERT_EQ(Shell(std::string("'") + HUEVILLE_CMAKE_COMMAND + "' --install '" + HUEVILLE_BINARY_DIR +
                      "' --prefix '" + prefix + "'",
                  root / "install.log"),
            0)
      << ReadText(root / "install.log");

  namespace fs = std::filesystem;
  const std::string share = prefix + "/share";
  for (const std::string& file :
       {prefix + "/bin/hueville", share + "/hueville/hueville-assets.json",
        share + "/hueville/fonts/Quicksand-Bold.ttf", share + "/hueville/pictures/JapanHome/4.png",
        share + "/applications/" + APP_ID + ".desktop", share + "/metainfo/" + APP_ID + ".metainfo.xml",
        share + "/man/man6/hueville.6", prefix + "/bin/hueville-catalogue-build",
        prefix + "/bin/hueville-catalogue-server", share + "/man/man1/hueville-catalogue-build.1",
        share + "/man/man1/hueville-catalogue-server.1"})
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  // Debian's layout is installed only when asked for.
  EXPECT_FALSE(fs::exists(prefix + "/games"));
  EXPECT_FALSE(fs::exists(share + "/games"));
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    EXPECT_TRUE(fs::is_regular_file(share + "/icons/hicolor/" + size + "/apps/" + APP_ID + ".png")) << size;
  }
  EXPECT_FALSE(fs::exists(share + "/hueville/icons")) << "the icons go to the icon theme only";

  if (OnPath("appstreamcli")) {
    // Not even a pedantic note: "Validation was successful: pedantic: 1" counts as a failure.
    EXPECT_EQ(Shell("appstreamcli validate --pedantic --no-net '" + share + "/metainfo/" + APP_ID +
                        ".metainfo.xml'",
                    root / "validate.log"),
              0);
    const std::string validated = ReadText(root / "validate.log");
    EXPECT_NE(validated.find("Validation was successful."), std::string::npos) << validated;
  }
  if (OnPath("desktop-file-validate")) {
    EXPECT_EQ(Shell("desktop-file-validate '" + share + "/applications/" + APP_ID + ".desktop'",
                    root / "desktop.log"),
              0);
    EXPECT_EQ(ReadText(root / "desktop.log"), "") << "hints count too";
  }

  // From an unrelated folder, with no --assets and no --data-dir: the XDG folders of a fresh user.
  const std::string elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere);
  WriteText(root / "script.txt",
            "expect HomeScreen active\nopen-picture JapanHome 4\nexpect BoardScreen active\n"
            "screenshot board.png\nquit\n");
  const std::string env = "env -u HUEVILLE_ASSET_DIR HOME='" + (root / "home") + "' XDG_DATA_HOME='" +
                          (root / "data") + "' XDG_CONFIG_HOME='" + (root / "config") + "' XDG_CACHE_HOME='" +
                          (root / "cache") + "' XDG_STATE_HOME='" + (root / "state") + "' ";
  ASSERT_EQ(Shell("cd '" + elsewhere + "' && " + env + "'" + prefix +
                      "/bin/hueville' --headless --screen 360x640 --script '" + (root / "script.txt") + "'",
                  root / "run.log"),
            0)
      << ReadText(root / "run.log");
  const std::string log = ReadText(root / "state/hueville/log.txt");
  EXPECT_NE(log.find("assets from " + share + "/hueville"), std::string::npos) << log;
  EXPECT_TRUE(fs::is_regular_file(root / "data/hueville/prefs.db"));
  EXPECT_FALSE(fs::exists(root / "data/hueville/log.txt")) << "the log belongs to the state folder";
  EXPECT_TRUE(fs::is_regular_file(root / "board.png"));
  // Nothing was downloaded or configured, so neither folder was made.
  EXPECT_FALSE(fs::exists(root / "cache/hueville"));
  EXPECT_FALSE(fs::exists(root / "config/hueville"));

  EXPECT_EQ(Shell("'" + prefix + "/bin/hueville' --version", root / "version.log"), 0);
  EXPECT_EQ(ReadText(root / "version.log"), std::string("hueville ") + HUEVILLE_VERSION + "\n");
}

}  // namespace
