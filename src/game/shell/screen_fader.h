#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class Image;
}

namespace game {

// A full-screen cover that hides the screen while a scene loads and uncovers it afterwards; the
// scene changes of CUtils go through it. Its animator on layer 0:
//   ScreenFader_In (uncovered) --"fade_out"--> ScreenFader_FadeOut --DURATION--> ScreenFader_Out
//   ScreenFader_Out (covered)  --"fade_in"---> ScreenFader_FadeIn  --DURATION--> ScreenFader_In
// The cover's alpha follows the fades. A scene whose fader starts covered is uncovered as soon as
// it has loaded (the fader's start). The fader also starts the start-up report (GTil).
class ScreenFader : public Singleton<ScreenFader, SingletonPolicy::Latest> {
 public:
  static constexpr float DURATION = 0.37f;
  static constexpr std::string_view STATE_IN = "ScreenFader_In";
  static constexpr std::string_view STATE_FADE_OUT = "ScreenFader_FadeOut";
  static constexpr std::string_view STATE_OUT = "ScreenFader_Out";
  static constexpr std::string_view STATE_FADE_IN = "ScreenFader_FadeIn";

  // Scene data: the cover (the Image on this object when unset), the animator's first state, and
  // the start-up report's address (none: no report).
  engine::Ref<engine::Image> image;
  bool startCovered = true;
  std::string reportUrl;

  ScreenFader() = default;

  void FadeOut(std::function<void()> onComplete);
  void FadeIn(std::function<void()> onComplete);
  // Covers the screen, then loads the scene with that build index.
  void GotoScene(int sceneIndex);

  // "fade_out" and "fade_in"; other names are ignored.
  void SetTrigger(std::string_view name);
  const std::string& currentStateName() const { return state_; }

 protected:
  void AfterAwake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Image* Cover();
  void SetAlpha(float alpha);

  std::string state_;
  double stateStart_ = 0;
};

}  // namespace game
