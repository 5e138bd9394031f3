#pragma once

#include <functional>

#include "game/dialogs/dialog.h"

namespace game {

// A dialog with a question and two answers; either answer closes it.
class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;

  virtual void OnYesClick();
  virtual void OnNoClick();
};

}  // namespace game
