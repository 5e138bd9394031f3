#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// An on-screen log for testers: lines the game writes through LogText (errors in red through
// LogErrorText) show over the screen while isNeedLog is set; a tap on the console hides it until
// the next line.
class DebugController : public Singleton<DebugController> {
 public:
  // Only the newest lines are kept, so a long session neither grows the text nor its layout
  // without bound.
  static constexpr std::size_t MAX_LINES = 500;

  // Scene data.
  bool isNeedLog = false;
  // Covers the console; a tap on it hides the console.
  engine::Ref<engine::Button> viewDebug;
  // The console object shown by a new line (viewDebug's object when not set).
  engine::Ref<engine::GameObject> console;
  engine::Ref<engine::Text> debugText;

  // Everything shown: each line after a "\n", an error as "<color=red>" ... "</color>".
  std::string message;

  DebugController() { DisableUpdates(); }

  static void LogText(std::string_view mes);
  static void LogErrorText(std::string_view mes);

 protected:
  void AfterAwake() override;

 private:
  void Append(std::string line);
  engine::GameObject* ConsoleObject() const;

  // Lengths of the kept lines, oldest first; their sum (with one "\n" each) is message's size.
  std::deque<std::size_t> lineLengths_;
};

}  // namespace game
