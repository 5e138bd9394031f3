/*
 * FadeOut and FadeIn switch the state through SetTrigger, Update turns the time since that switch
 * into the cover's alpha, and a Timer of the same DURATION runs the callback. GotoScene uses that
 * callback to load the scene once the fade-out time is over.
 */
#include "game/shell/screen_fader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/shell/c_utils_scenes.h"
#include "game/shell/g_til.h"
#include "game/shell/timer.h"

namespace game {

void ScreenFader::AfterAwake() {
  state_ = startCovered ? STATE_OUT : STATE_IN;
  // Set before Start runs, so a covered scene begins opaque.
  SetAlpha(startCovered ? 1.0f : 0.0f);
  if (engine::Image* cover = Cover()) cover->SetEnabled(startCovered);
}

void ScreenFader::Start() {
  // The scene has loaded: a covered screen is uncovered.
  if (state_ == STATE_OUT) FadeIn(nullptr);
  GTil::Init(this, reportUrl);
}

engine::Image* ScreenFader::Cover() {
  if (!image) image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
  return image.get();
}

void ScreenFader::SetAlpha(float alpha) {
  if (engine::Image* cover = Cover()) cover->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

void ScreenFader::SetTrigger(std::string_view name) {
  if (name == "fade_out") {
    state_ = STATE_FADE_OUT;
  } else if (name == "fade_in") {
    state_ = STATE_FADE_IN;
  } else {
    return;
  }
  stateStart_ = scene().time().time();
}

void ScreenFader::Update() {
  if (state_ != STATE_FADE_OUT && state_ != STATE_FADE_IN) return;
  const float t = static_cast<float>((scene().time().time() - stateStart_) / DURATION);
  const bool out = state_ == STATE_FADE_OUT;
  // The last step usually has t above 1; SetAlpha clamps it, so the cover ends at exactly 0 or 1
  // before the state settles.
  SetAlpha(out ? t : 1 - t);
  if (t >= 1) state_ = out ? STATE_OUT : STATE_IN;
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
  SetTrigger("fade_out");
  // A completed FadeIn leaves the image disabled, and its alpha would not show.
  if (engine::Image* cover = Cover()) cover->SetEnabled(true);
  Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
  SetTrigger("fade_in");
  Timer::Schedule(this, DURATION, [this, onComplete = std::move(onComplete)] {
    if (engine::Image* cover = Cover()) cover->SetEnabled(false);
    if (onComplete) onComplete();
  });
}

void ScreenFader::GotoScene(int sceneIndex) {
  FadeOut([sceneIndex] { CUtils::LoadScene(sceneIndex, false); });
}

}  // namespace game
