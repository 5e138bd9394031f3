#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_event.h"
#include "game/core/pref_keys.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The help booster: a tap glides the board camera to a random unpainted tile of the selected
// number and spends one help, so the counter always shows the stock left. With none left the tap
// opens the reward window's help offers, the counter's only source.
class HelpController : public Singleton<HelpController> {
 public:
  static constexpr std::string_view HELP_KEY = keys::COUNT_FREE_HELPS;
  static constexpr int FREE_HELPS = keys::COUNT_FREE_HELPS_DEFAULT;
  static constexpr float SCALE_TEXT_PLUS = 2.5f;

  int freeHelps = 0;

  // Scene data. counterHelpText defaults to the first Text inside the button.
  engine::Ref<engine::Button> helpButton;
  engine::Ref<engine::Text> counterHelpText;
  // What the help asks of the board, which sits above the boosters and so connects these
  // (ConnectHelp in game/board): the world positions of the unpainted tiles of a number (none
  // while there is no board), and the board camera's glide to one of them.
  std::function<std::optional<std::vector<engine::Vec3>>(int number)> unpaintedTiles;
  std::function<void(engine::Vec3 position)> glideTo;

  HelpController() { DisableUpdates(); }

  // For the scene builder: sets the button and binds its click to the help, before or after awake.
  void SetButton(engine::Button* button);

  void ShowHelpButton();
  void HideHelpButton();
  // Adds to the counter (and stores it).
  void AddHelp(int value);
  // Stores and saves the counter and redraws the label.
  void ChangeCountHelp();
  // The button's action: nothing when the selected number has no unpainted tile left.
  void Help();

 protected:
  void AfterAwake() override;

 private:
  void BindButton();
  engine::Text* Label();

  engine::Ref<engine::Button> boundButton_;
  engine::UiEvent<>::Id clickId_ = 0;
};

}  // namespace game
