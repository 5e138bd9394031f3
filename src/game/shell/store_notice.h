#pragma once

#include "engine/core/component.h"

namespace game {

// Tells the player, once per session, that the progress is not reaching the disk (a full disk, a
// read-only data folder, a store file that cannot be opened): a toast with the store's reason.
// The store keeps trying at every save point; the notice does not repeat while it fails.
class StoreNotice : public engine::Component {
 public:
  static constexpr const char* MESSAGE = "Your progress cannot be saved: ";
  static constexpr float SECONDS = 4.0f;

  bool shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  bool shown_ = false;
};

}  // namespace game
