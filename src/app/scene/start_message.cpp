/*
 * Runs a countdown in game time: Show refills it and activates the object, Update drains it and
 * deactivates the object at zero.
 */
#include "app/scene/start_message.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace app {

void StartMessage::Show(const std::string& text) {
  if (label) label->text = text;
  // A repeated Show restarts the full time.
  remaining_ = seconds;
  gameObject().SetActive(true);
}

void StartMessage::Update() {
  remaining_ -= scene().time().deltaTime();
  if (remaining_ <= 0) gameObject().SetActive(false);
}

}  // namespace app
