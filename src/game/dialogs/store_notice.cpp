/*
 * Polls the store's unsaved reason each frame and shows one toast when it is first non-empty.
 */
#include "game/dialogs/store_notice.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/core/scene_store.h"
#include "game/dialogs/toast.h"

namespace game {

void StoreNotice::Update() {
  if (shown_) return;
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs || prefs->unsavedReason().empty()) return;
  shown_ = true;
  Toast::Show(MESSAGE.Arg(Reason(prefs->unsavedReason())), SECONDS);
}

engine::Message StoreNotice::Reason(const std::string& reason) {
  // Reasons are matched against the message ids: "the disk is full" returns its translatable
  // message, while other words come back verbatim.
  for (engine::MessageText plain :
       {engine::MsgC("store", "the disk is full"), engine::MsgC("store", "the data folder is read-only"),
        engine::MsgC("store", "the store file may not be changed")})
    if (plain.id == reason) return plain;
  return engine::Message::Verbatim(reason);
}

}  // namespace game
