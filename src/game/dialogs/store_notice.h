#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/i18n/message.h"

namespace game {

// Tells the player, once per session, that the progress is not reaching the disk (a full disk, a
// read-only data folder, a store file that cannot be opened): a toast with the store's reason.
// The store keeps trying at every save point; the notice does not repeat while it fails.
class StoreNotice : public engine::Component {
 public:
  static constexpr engine::MessageText MESSAGE = engine::Msg("Your progress cannot be saved: {0}");

  // The store's reason in the player's language (its own words, untranslated, when it is none of
  // the plain ones).
  static engine::Message Reason(const std::string& reason);
  static constexpr float SECONDS = 4.0f;

  bool shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  bool shown_ = false;
};

}  // namespace game
