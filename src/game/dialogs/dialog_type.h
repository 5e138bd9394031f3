#pragma once

namespace game {

// The index of a dialog template in DialogController::baseDialogs.
enum class DialogType {
  QuitGame = 0,
  Pause = 1,
  Settings = 2,
  YesNo = 3,
  Ok = 4,
  Shop = 5,
  Win = 6,
  RateGame = 7
};

// What ShowDialog does with the dialog already on top:
//   DONT_SHOW_IF_OTHERS_SHOWING  keep it; the new dialog is dropped
//   REPLACE_CURRENT              close it
//   STACK                        hide it; it comes back when the new one closes
//   SHOW_PREVIOUS                (the controller's own) show a dialog already on the stack again
//   OVER_CURRENT                 leave it shown under the new one
enum class DialogShow {
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  REPLACE_CURRENT = 1,
  STACK = 2,
  SHOW_PREVIOUS = 3,
  OVER_CURRENT = 4
};

}  // namespace game
