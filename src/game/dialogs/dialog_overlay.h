#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// The dimming image behind dialogs: on while any dialog is shown, off when the last one closed.
class DialogOverlay : public engine::Component {
 public:
  // Defaults to the Image on the same object.
  engine::Ref<engine::Image> overlay;

  DialogOverlay() { DisableUpdates(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetShown(bool shown);

  engine::UiEvent<>::Id openedId_ = 0;
  engine::UiEvent<>::Id closedId_ = 0;
};

}  // namespace game
