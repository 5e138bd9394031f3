/*
 * Watches the store each frame until it gives a reason for unsaved progress, then shows that
 * reason in a toast.
 */
#include "game/shell/store_notice.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/dialogs/toast.h"

namespace game {

void StoreNotice::Update() {
  if (shown_) return;
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs || prefs->unsavedReason().empty()) return;
  // Later frames now stop at the first check.
  shown_ = true;
  Toast::Show(std::string(MESSAGE) + prefs->unsavedReason(), SECONDS);
}

}  // namespace game
