/*
 * Runs the chosen answer's callback, if one is set, before closing the dialog.
 */
#include "game/dialogs/yes_no_dialog.h"

namespace game {

void YesNoDialog::OnYesClick() {
  if (onYesClick) onYesClick();
  PlayButton();
  Close();
}

void YesNoDialog::OnNoClick() {
  if (onNoClick) onNoClick();
  PlayButton();
  Close();
}

}  // namespace game
