/*
 * Opens and closes a sliding list of languages and passes a tapped entry's code to the language
 * controller. Pick applies the code, then Refresh moves the mark and Close slides the list away; a
 * refused code leaves it open. Open and Close keep isOpen_, the back key's window stack and the
 * slide in step.
 */
#include "game/dialogs/language_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/shell/language_controller.h"
#include "game/shell/sound.h"

namespace game {

void LanguageWindow::Start() {
  if (engine::Button* close = closeButton.get())
    close->onClick.AddListener(*this, [this] {
      if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
      Close();
    });
  // Each handler holds its own copy of the code, so it does not depend on the entries list later.
  for (const Entry& entry : entries)
    if (engine::Button* button = entry.button.get())
      button->onClick.AddListener(*this, [this, code = entry.code] {
        if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
        Pick(code);
      });
  Refresh();
}

void LanguageWindow::Open() {
  engine::GameObject* backdrop = background.get();
  if (!backdrop) {
    engine::Log::Error("LanguageWindow: no window in the scene");
    return;
  }
  Refresh();
  isOpen_ = true;
  backdrop->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
  WindowStack::Of(scene()).Push(*this, [this] { Close(); });
}

void LanguageWindow::Close() {
  // A pick, the close button and the back key all end here; a repeat during the slide out does
  // nothing.
  if (!isOpen_) return;
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  // isOpen_ goes by reference and is read when the slide ends, so reopening meanwhile keeps the
  // backdrop.
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

void LanguageWindow::Pick(const std::string& code) {
  LanguageController* languages = controller.get();
  if (!languages || !languages->Choose(code)) {
    engine::Log::Warning("LanguageWindow: cannot choose \"" + code + "\"");
    return;
  }
  Refresh();
  Close();
}

void LanguageWindow::Refresh() {
  LanguageController* languages = controller.get();
  if (!languages) return;
  const std::string chosen = languages->chosen();
  for (const Entry& entry : entries)
    if (engine::Image* card = entry.card.get()) card->color = entry.code == chosen ? markedColor : rowColor;
  if (engine::Text* name = currentName.get()) {
    // A code that Find does not know has no name to show, so the code itself stands in.
    const LanguageController::Language* shown = languages->Find(languages->current());
    name->message = engine::Message::Verbatim(shown ? shown->name : languages->current());
  }
}

}  // namespace game
