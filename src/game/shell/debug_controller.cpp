/*
 * Gathers log lines into one string, copies it to a Text and shows the console object. The static
 * entry points do nothing without an instance or with isNeedLog off; otherwise they go through
 * Append, which trims, redraws and reactivates. The listener added in AfterAwake only hides the
 * console and leaves the text in place.
 */
#include "game/shell/debug_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

void DebugController::AfterAwake() {
  if (engine::Button* button = viewDebug.get()) {
    engine::Ref<DebugController> self(this);
    button->onClick.AddListener(*this, [self] {
      if (DebugController* controller = self.get())
        if (engine::GameObject* object = controller->ConsoleObject()) object->SetActive(false);
    });
  }
}

engine::GameObject* DebugController::ConsoleObject() const {
  if (engine::GameObject* object = console.get()) return object;
  engine::Button* button = viewDebug.get();
  return button ? &button->gameObject() : nullptr;
}

void DebugController::LogText(std::string_view mes) {
  // Quietly nothing without a console: a release build may have none.
  if (DebugController* controller = TryInstance(); controller && controller->isNeedLog)
    controller->Append(std::string(mes));
}

void DebugController::LogErrorText(std::string_view mes) {
  if (DebugController* controller = TryInstance(); controller && controller->isNeedLog)
    controller->Append("<color=red>" + std::string(mes) + "</color>");
}

void DebugController::Append(std::string line) {
  // The size includes an error's colour tags but not its "\n", which the trimming adds back as +
  // 1.
  lineLengths_.push_back(line.size());
  message += '\n';
  message += line;
  std::size_t drop = 0;
  while (lineLengths_.size() > MAX_LINES) {
    // With lines of 3 and 5 characters the message holds 10; dropping the first erases 4.
    drop += lineLengths_.front() + 1;
    lineLengths_.pop_front();
  }
  if (drop > 0) message.erase(0, drop);
  if (engine::Text* text = debugText.get()) text->text = message;
  if (engine::GameObject* object = ConsoleObject()) object->SetActive(true);
}

}  // namespace game
