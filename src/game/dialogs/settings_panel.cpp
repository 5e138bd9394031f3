/*
 * Slides a settings window in over its backdrop and out again. Open and Close keep isOpen_, the
 * back key's window stack and the slide in step.
 */
#include "game/dialogs/settings_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/shell/sound.h"

namespace game {

void SettingsPanel::Start() {
  if (engine::Button* close = closeButton.get())
    close->onClick.AddListener(*this, [this] {
      if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
      Close();
    });
}

void SettingsPanel::Open() {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("SettingsPanel: no panel in the scene");
    return;
  }
  isOpen_ = true;
  backdrop->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
  WindowStack::Of(scene()).Push(*this, [this] { Close(); });
}

void SettingsPanel::Close() {
  // The close button and the back key both come here; a repeat leaves the slide and its timer
  // alone.
  if (!isOpen_) return;
  // Cleared before the slide out, whose timer hides the backdrop only if the flag is still false.
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

}  // namespace game
