#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace game {

// JobWorker: the app-wide hook lists (the name is the design's: it runs no jobs; the job queue is
// engine::JobQueue). Other code may subscribe to them. Only onEnterScene is raised (by
// BaseController, with the scene's name); the others are there for subscribers to come.
class JobWorker : public Singleton<JobWorker, SingletonPolicy::Latest> {
 public:
  JobWorker() { DisableUpdates(); }

  using Hook = std::function<void()>;
  std::vector<std::function<void(const std::string&)>> onEnterScene;
  std::vector<Hook> onLink2Store;
  std::vector<Hook> onDailyGiftReceived;
  std::vector<Hook> onShowBanner;
  std::vector<Hook> onCloseBanner;
  std::vector<Hook> onShowFixedBanner;
  std::vector<Hook> onShowInterstitial;

  // Calls every subscriber (a copy of the list, so subscribers may subscribe or leave).
  void RaiseEnterScene(const std::string& sceneName);
  static void Raise(const std::vector<Hook>& hooks);
};

}  // namespace game
