/*
 * Adds two script commands, one that resizes the app and one that opens a window chosen by name.
 * The arguments are checked while the script is read, and each prepare function returns a step
 * that holds the parsed values. Only when the step runs does it look for the window in the scene,
 * so an absent window fails that line and not the reading of the script. After a successful
 * opening or resize one frame is stepped, so the next line meets a scene that has already moved on
 * with the change.
 */
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/command_line.h"
#include "app/scene/board_screen_builder.h"
#include "app/scene/built_in_picture.h"
#include "app/scene/picture_opener.h"
#include "app/script/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/pref_keys.h"
#include "game/economy/daily_controller.h"
#include "game/economy/random_present_window.h"
#include "game/economy/reward_window.h"
#include "game/economy/unlock_gold_leve_window.h"
#include "game/economy/unlock_target.h"
#include "game/library/game_controller.h"
#include "game/library/game_rate_window.h"
#include "game/library/library_item.h"
#include "game/library/map_link.h"

namespace app {
namespace {

using Result = std::optional<std::string>;

// A priced built-in picture the unlock window can be opened on before the library exists: the
// video stores it as bought and opens it on the board, as the library's own item does.
class ScriptedPricedPicture : public game::UnlockTarget {
 public:
  // The strings and the sprite are taken by value and moved in, so the component does not depend
  // on the step that made it. It has no work to do per frame, hence the updates are turned off.
  ScriptedPricedPicture(std::string assetDir, std::string level, int number, engine::Sprite preview)
      : assetDir_(std::move(assetDir)),
        level_(std::move(level)),
        number_(number),
        preview_(std::move(preview)) {
    DisableUpdates();
  }

  engine::Sprite Preview() const override { return preview_; }

  // The purchase is stored before the picture is opened, so a picture that does not open still
  // counts as bought and leaves only a warning in the log.
  void UnlockPriceItem() override {
    engine::Prefs& prefs = *scene().GetService<engine::Prefs>();
    prefs.SetInt(game::keys::IsBuy(level_, std::to_string(number_)), 1);
    prefs.Save();
    std::string error;
    if (!OpenBuiltInPicture(scene(), assetDir_, level_, number_, error))
      engine::Log::Warning("unlocked picture " + level_ + " " + std::to_string(number_) +
                           " does not open: " + error);
  }

 private:
  std::string assetDir_;
  std::string level_;
  int number_;
  engine::Sprite preview_;
};

// This window is found through its parent's path, unlike the others here, which use TryInstance. A
// missing parent and a missing component give the same reason.
Result OpenPresent(ScriptContext& c) {
  engine::GameObject* root = c.scene().FindByPath("/EconomyWindows");
  auto* window = root ? root->GetComponent<game::RandomPresentWindow>() : nullptr;
  if (!window) return "the scene has no random present window";
  window->OpenWindow();
  c.Frames(1);
  return std::nullopt;
}

Result OpenReward(ScriptContext& c, game::TypeBooster type) {
  // Looked up each time the step runs and not kept, since the scene can be built again between two
  // lines.
  game::RewardWindow* window = game::RewardWindow::TryInstance();
  if (!window) return "the scene has no reward window";
  window->OpenWindow(type);
  c.Frames(1);
  return std::nullopt;
}

// Tries two sources in order: the library's own item when `level` is the current level and the
// number is listed, otherwise a built-in picture loaded from the assets and wrapped in a
// ScriptedPricedPicture.
Result OpenUnlock(ScriptContext& c, const std::string& level, int number) {
  // A null window is not refused yet. It only skips the library search, and the later check
  // reports it once the picture has loaded, so a bad picture number is reported ahead of a missing
  // window.
  game::UnlockGoldLeveWindow* unlockWindow = game::UnlockGoldLeveWindow::TryInstance();
  // The library's own thumbnail when it is listed: the video unlocks that item.
  if (game::GameController* controller = game::GameController::TryInstance();
      unlockWindow && controller && level == game::map_link::CurrentLevelName()) {
    // Entries may be null and are passed over. The number is compared as text, so 7 matches an
    // item named "7" but not "07", and the first match ends the search.
    for (auto& ref : controller->allItems) {
      if (game::LibraryItem* item = ref.get(); item && item->itemName == std::to_string(number)) {
        unlockWindow->OpenWindow(item);
        c.Frames(1);
        return std::nullopt;
      }
    }
  }
  std::string error;
  auto shown = LoadBuiltInPicture(c.app().assetDir(), level, number, error);
  if (!shown) return error;
  game::UnlockGoldLeveWindow* window = game::UnlockGoldLeveWindow::TryInstance();
  if (!window) return "the scene has no unlock window";
  engine::GameObject& holder = window->gameObject();
  // One stand-in at a time: a new opening replaces the last one.
  if (engine::GameObject* old = holder.FindChild("ScriptedPicture")) c.scene().Destroy(*old);
  // Placed under the window's own object, where the next opening finds it by name and destroys it.
  // The name here must stay equal to the one in that search.
  engine::GameObject& picture = c.scene().CreateObject("ScriptedPicture", &holder);
  // The window receives a pointer to the component, which is why the component belongs to a scene
  // object and is not a local variable of this function.
  window->OpenWindow(
      &picture.AddComponent<ScriptedPricedPicture>(c.app().assetDir(), level, number, shown->gray));
  c.Frames(1);
  return std::nullopt;
}

// The rate prompt as the picture flow opens it; it opens nothing once the player rated or declined.
Result OpenRate(ScriptContext& c) {
  game::GameRateWindow* window = game::GameRateWindow::TryInstance();
  if (!window) return "the scene has no rate window";
  // The line passes once the window has been asked to open; nothing here checks that the prompt is
  // showing.
  window->OpenWindow();
  c.Frames(1);
  return std::nullopt;
}

// The daily calendar on its current day, whatever the clock says.
Result OpenDaily(ScriptContext& c) {
  game::DailyController* daily = game::DailyController::TryInstance();
  if (!daily) return "the scene has no daily bonus";
  daily->ShowDaily();
  c.Frames(1);
  return std::nullopt;
}

}  // namespace

// open-window: the windows that no screen opens yet; resize: a new screen size mid-run.
void AddWindowCommands(ScriptRunner& runner) {
  runner.AddCommand({"resize", "resize WxH", 1, 1, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
                       auto size = CommandLine::ParseScreenSize(a[0].text);
                       if (!size) {
                         error = "wants WIDTHxHEIGHT in pixels, such as 1920x1080, not \"" + a[0].text + "\"";
                         return nullptr;
                       }
                       return [w = size->first, h = size->second](ScriptContext& c) -> Result {
                         std::string reason;
                         // A refused size ends the line with the app's reason, and no frame is
                         // stepped.
                         if (!c.app().Resize(w, h, reason)) return reason;
                         // The scene lays itself out again in the next frame, as after a real resize.
                         c.Frames(1);
                         return std::nullopt;
                       };
                     }});
  // The runner only checks for one to three arguments, so each branch tests its own exact count.
  // "open-window unlock" followed by a level alone has two arguments, fits no branch and ends at
  // the last error.
  runner.AddCommand(
      {"open-window",
       "open-window present|rate|daily | open-window unlock LEVEL N | open-window reward bucket|bomb|help", 1,
       3, [](const ScriptArgs& a, std::string& error) -> ScriptStep {
         const std::string& which = a[0].text;
         if (which == "present" && a.size() == 1) return [](ScriptContext& c) { return OpenPresent(c); };
         if (which == "rate" && a.size() == 1) return [](ScriptContext& c) { return OpenRate(c); };
         if (which == "daily" && a.size() == 1) return [](ScriptContext& c) { return OpenDaily(c); };
         if (which == "reward" && a.size() == 2) {
           const std::string& booster = a[1].text;
           // Bucket is the starting value, so the word "bucket" passes through the tests below
           // without changing it, and any other unknown word is refused.
           game::TypeBooster type = game::TypeBooster::Bucket;
           if (booster == "bomb") {
             type = game::TypeBooster::Bomb;
           } else if (booster == "help") {
             type = game::TypeBooster::Help;
           } else if (booster != "bucket") {
             error = "the reward window offers bucket, bomb or help, not \"" + booster + "\"";
             return nullptr;
           }
           return [type](ScriptContext& c) { return OpenReward(c, type); };
         }
         if (which == "unlock" && a.size() == 3) {
           std::string level = a[1].text;
           if (!IsLevelName(level)) {
             error = "\"" + level + "\" is not a level (" + LevelNames() + ")";
             return nullptr;
           }
           auto number = ParseScriptInteger(a[2].text);
           if (!number || *number < 1) {
             error = "N must be a picture number from 1, not \"" + a[2].text + "\"";
             return nullptr;
           }
           // Checked before the cast to int below: 2147483647 is accepted and 2147483648 is
           // refused instead of being narrowed to another number.
           if (*number > INT32_MAX) {
             error = "N must be a picture number from 1, not \"" + a[2].text + "\"";
             return nullptr;
           }
           // The step keeps its own copies of the level and number, because the argument list is
           // gone by the time it runs.
           return
               [level, n = static_cast<int>(*number)](ScriptContext& c) { return OpenUnlock(c, level, n); };
         }
         error = "open which window?";
         return nullptr;
       }});
}

}  // namespace app
