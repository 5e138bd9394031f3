#pragma once

#include <string>

#include "engine/task/task.h"

namespace engine {
class Component;
}

namespace game {

// GTil: the silent start-up report (the name is the design's).
// One plain GET of a small JSON text whose "reportId" is kept under "ri". Nothing is shown,
// retried or waited for; nothing in the game reads the result.
class GTil {
 public:
  static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;

  // Starts PushInfo(url) hosted by `behaviour`; nothing when the address is empty.
  static void Init(engine::Component* behaviour, const std::string& url);
  static engine::Task PushInfo(std::string url);
};

}  // namespace game
