// Every text a player meets fits its box, at the phone size, on a landscape screen and on a small
// phone: the game is walked through its screens and windows, and at each stop every label shown is
// laid out in its own rectangle. A label that still overflows (at its floor, wrapped) is listed
// with its path, its words and its box.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/i18n/translator.h"
#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/create/create_flow.h"
#include "game/create/create_manager.h"
#include "game/dialogs/store_notice.h"
#include "game/dialogs/toast.h"

namespace {

using app::testing::HeadlessApp;
using app::testing::TempDir;

std::string PathOf(const engine::GameObject& o) {
  return (o.parent() ? PathOf(*o.parent()) : std::string()) + "/" + o.name();
}

void Overflows(engine::GameObject& o, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  // Laid out now, as the next draw would: a window opened this frame has not been yet.
  if (auto* canvas = o.GetComponent<engine::Canvas>()) canvas->ForceUpdate();
  if (auto* text = o.GetComponent<engine::Text>();
      text && text->isActiveAndEnabled() && !text->text.empty()) {
    if (!text->fits()) {
      const engine::Rect r = engine::RectTransform::Of(o).rect();
      std::ostringstream line;
      line << PathOf(o) << " \"" << text->text << "\" in " << r.width << " x " << r.height << " at "
           << text->usedFontSize() << " in " << text->lines().size() << " lines";
      out.push_back(line.str());
    }
  }
  for (const auto& child : o.children()) Overflows(*child, out);
}

enum class Player { Returning, TutorialPending, New };

struct Tour {
  Tour(int width, int height, Player player) {
    std::filesystem::create_directories(dir / "data");
    if (player != Player::New) app::testing::ReturningPlayer(dir / "data");
    auto prefs = engine::Prefs::Open(dir / "data/prefs.db");
    if (player == Player::TutorialPending) prefs->DeleteKey("TutorialEnd");
    // Picture 2 all painted: opening it finishes it on the spot.
    prefs->SetString("game_progress_JapanHome_2", std::string(65536, '1'));
    prefs->SetString("item_status_JapanHome_2", "painting");
    prefs->Save();
    prefs.reset();
    std::filesystem::create_directories(dir / "photos");
    // Exports go to the test's own pictures folder.
    setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    engine::Texture photo(300, 200);
    photo.Fill(engine::Color::FromBytes(90, 160, 220));
    EXPECT_TRUE(engine::SavePngFile(dir / "photos/photo.png", photo));
    std::string error;
    auto settings = app::Settings::Parse(R"({"gallery": {"folder": ")" + (dir / "photos") +
                                             R"("}, "ads": {"loadSeconds": 0.1, "rewardedSeconds": 1}})",
                                         error);
    EXPECT_TRUE(settings) << error;
    headless =
        std::make_unique<HeadlessApp>(dir / "data", settings ? *settings : app::Settings{}, width, height);
    EXPECT_TRUE(headless->started()) << headless->startError();
  }
  void Run(const std::string& script) {
    ASSERT_EQ(headless->Run(script, dir.path()), 0) << headless->lastError();
  }
  // Game time on the real scene without drawing each frame.
  void Pass(double seconds) {
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      headless->app().scene().Step(app::App::FRAME_SECONDS);
      headless->app().scene().EndFrame();
    }
  }
  // After `script`, every label shown fits.
  void Stop(const std::string& where, const std::string& script) {
    Run(script);
    std::vector<std::string> out;
    for (const auto& root : headless->app().scene().roots()) Overflows(*root, out);
    for (const std::string& line : out) ADD_FAILURE() << where << ": " << line;
  }
  void CloseAdvert() {
    if (headless->Run("expect Interstitial active\n") == 0) Run("tap Interstitial/CloseButton\nwait 0.2\n");
  }

  ~Tour() { unsetenv("XDG_PICTURES_DIR"); }

  TempDir dir;
  std::unique_ptr<HeadlessApp> headless;
};

struct Size {
  int width, height;
};
constexpr Size SIZES[] = {{1080, 1920}, {1440, 1080}, {360, 640}};

TEST(TextsFitTest, EveryTextOfTheHomeScreenAndItsWindowsFitsItsBox) {
  for (Size size : SIZES) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    {
      Tour first(size.width, size.height, Player::New);
      first.Stop("loading picture", "frames 2\n");
    }
    Tour tour(size.width, size.height, Player::Returning);
    tour.Stop("own works", "ads nofill\nframes 2\n");
    tour.Stop("library", "tap StartGameButton\nwait 0.5\n");
    // The three house interstitials, one per tab switch.
    // Loads failed while nothing filled: the retry brings an advert within 5 s.
    tour.Run("ads fill\nwait 5.6\n");
    for (const char* tab : {"FooterButton_1", "FooterButton_2", "FooterButton_0"}) {
      tour.Stop(std::string("interstitial after ") + tab, std::string("tap ") + tab + "\nwait 0.4\n");
      tour.CloseAdvert();
    }
    tour.Stop("rewarded video",
              "open-window reward bucket\nwait 0.5\ntap AdButton\nwait 0.3\nexpect RewardedVideo active\n");
    tour.Run("wait 2\nads nofill\n");
    tour.Stop("map", "map open\nwait 0.5\nexpect MapWindow active\n");
    tour.Stop("locked-level notice", "tap LevelMapButton_SeaTower/LockButton\nwait 0.5\n");
    tour.Run("tap LockedLevelWindow/CloseButton\nwait 0.5\ntap MapWindow/Viewport/CloseButton\nwait 0.5\n");
    struct Window {
      const char* open;
      const char* close;
    };
    for (Window w : {Window{"rate", "GameRateWindow"},
                     {"daily", "DailyWindow"},
                     {"present", "RandomPresentWindow"},
                     {"reward bucket", "RewardWindow"},
                     {"unlock JapanHome 14", "UnlockGoldLeveWindow"}}) {
      tour.Stop(w.open, std::string("open-window ") + w.open + "\nwait 0.5\nexpect " + w.close + " active\n");
      tour.Run(std::string("tap ") + w.close + "/CloseButton\nwait 0.5\n");
    }
    tour.Stop("settings", "tap SettingsButton\nwait 0.5\n");
    tour.Run("tap SettingsPanel/CloseButton\nwait 0.5\n");
    // The game's toasts, each in the banner as it shows.
    for (const engine::Message& message : std::vector<engine::Message>{
             game::Toast::AD_NOT_AVAILABLE, game::Toast::AD_NOT_AVAILABLE_WAIT, game::CreateFlow::LOAD_FAILED,
             game::CreateManager::COULD_NOT_SAVE,
             engine::Msg("Sharing is not available in this version of the game"),
             engine::Msg("The time-lapse is being saved"),
             engine::Msg("Saved {0} to Pictures/{1}").Arg("FloatingMarket_38.gif").Arg("Hueville"),
             engine::Msg("Could not save the time-lapse: {0}").Arg("no room is left on the disk"),
             game::StoreNotice::MESSAGE.Arg(game::StoreNotice::Reason("the data folder is read-only"))}) {
      game::Toast::Show(message, 1);
      tour.Stop("toast " + engine::Translator().Translate(message), "wait 0.3\n");
      tour.Run("wait 2.2\n");
    }
    tour.Stop("gallery",
              "tap FooterButton_2\nwait 0.2\ntap CreateButton\nwait 0.3\nwait-thumbnails\nexpect "
              "GalleryWindow active\n");
    tour.Stop("edit view", "pick-image photos/photo.png\nwait 0.3\nexpect CreateScreen active\n");
    tour.Run("key back\nwait 0.3\n");
  }
}

TEST(TextsFitTest, EveryTextOfTheBoardAndItsWindowsFitsItsBox) {
  for (Size size : SIZES) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Tour tour(size.width, size.height, Player::TutorialPending);
    tour.Run("ads nofill\n");
    tour.Stop("tutorial page 1", "open-picture JapanHome 4\nwait 1.5\n");
    for (int page = 2; page <= 4; ++page)
      tour.Stop("tutorial page " + std::to_string(page), "tap TutorialWindow/NextButton\nwait 0.3\n");
    tour.Stop("board", "tap TutorialWindow/NextButton\nwait 0.5\n");
    tour.Stop("booster offer", "open-window reward help\nwait 0.5\nexpect RewardWindow active\n");
    tour.Run("key back\nwait 0.5\n");
    // The break-time notice waits for an advert to be ready.
    tour.Run("ads fill\n");
    tour.Pass(181);
    tour.Stop("break time", "frames 2\nexpect BreakTimeWindow active\n");
    tour.Pass(6);
    tour.CloseAdvert();
    tour.Run("ads nofill\nwait 0.5\nkey back\nwait 0.3\n");
    tour.Stop("completion", "open-picture JapanHome 2\nwait 1.5\nexpect CompleteDialog/WatchButton active\n");
    tour.Stop("share", "tap CompleteDialog/ShareButton\nwait 0.2\n");
    // Home from a finished picture: the daily bonus follows 2 s later.
    tour.Run(
        "key back\nwait 0.5\nkey back\nwait 2.5\nexpect DailyWindow active\ntap "
        "DailyWindow/CloseButton\nwait 0.5\n");
    tour.Stop("completion opened again",
              "open-picture JapanHome 2\nwait 1.5\nexpect RestartLevelButton active\n");
    tour.Run("tap BackFromCompleteButton\nwait 2.5\n");
    // The level's last picture: every other one finished, it all painted.
    std::string finished;
    for (int n = 1; n <= 52; ++n)
      finished += "set-pref item_status_JapanHome_" + std::to_string(n) + " string complete\n";
    tour.Run(
        finished +
        "set-pref item_status_JapanHome_53 string painting\nset-pref game_progress_JapanHome_53 string " +
        std::string(65536, '1') + "\nopen-picture JapanHome 53\nwait 1.5\ntap WinLevelButton\n");
    tour.Stop("level complete", "wait 4.5\nexpect NextLevelButton active\n");
  }
}

}  // namespace
