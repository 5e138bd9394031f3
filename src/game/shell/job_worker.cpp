/*
 * Hooks run from the list as it stood when the raise began, so one added or removed meanwhile
 * counts from the next raise; empty hooks are skipped.
 */
#include "game/shell/job_worker.h"

namespace game {

void JobWorker::RaiseEnterScene(const std::string& sceneName) {
  auto hooks = onEnterScene;
  for (auto& hook : hooks)
    if (hook) hook(sceneName);
}

void JobWorker::Raise(const std::vector<Hook>& hooks) {
  auto copy = hooks;
  for (auto& hook : copy)
    if (hook) hook();
}

}  // namespace game
