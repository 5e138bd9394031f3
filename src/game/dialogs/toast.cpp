/*
 * Shows queued messages one at a time on a banner. ShowMessage queues a record and ShowOldest
 * takes the next when the banner is free; ShowRecord then schedules HideStep, which schedules
 * CompleteHiding, and that returns to ShowOldest until the queue is empty. EnterScreen can cut
 * this short when the screen changes. The timers are not cancelled: each keeps the showing_ number
 * it began with and does nothing once that has moved on.
 */
#include "game/dialogs/toast.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/i18n/translator.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shell/timer.h"

namespace game {

void Toast::AfterAwake() {
  if (!anim) anim = engine::Ref<WindowAnimator>(gameObject().GetComponent<WindowAnimator>());
  SetChildrenActive(false);
}

void Toast::Show(engine::Message msg, float time) {
  ShowOn({}, std::move(msg), time);
}

void Toast::ShowOn(std::string screen, engine::Message msg, float time) {
  if (Toast* toast = TryInstance()) {
    toast->ShowMessage(std::move(msg), time, std::move(screen));
    return;
  }
  engine::Log::Warning("Toast: no banner in the scene for \"" + engine::Translator().Translate(msg) + "\"");
}

void Toast::EnterScreen(std::string screen) {
  Toast* toast = TryInstance();
  if (!toast || toast->screen_ == screen) return;
  toast->screen_ = std::move(screen);
  // Queued records that do not belong to the new screen go first, before CompleteHiding below can
  // pick the next one.
  std::erase_if(toast->queue, [toast](const AToast& record) { return !toast->BelongsHere(record); });
  if (toast->isShowing && !toast->BelongsHere(toast->shown_)) {
    // Makes the timers of this showing stale. If it was number 3, showing_ becomes 4, and timers
    // holding 3 do nothing to the message that follows as number 5.
    ++toast->showing_;
    toast->CompleteHiding();
  }
}

void Toast::ShowMessage(engine::Message msg, float time, std::string screen) {
  AToast record{std::move(msg), time, std::move(screen)};
  // Log lines stay English, whatever the player reads.
  const std::string english = engine::Translator().Translate(record.msg);
  if (!BelongsHere(record)) {
    engine::Log::Info("Toast: " + english + " (left out: its screen is gone)");
    return;
  }
  engine::Log::Info("Toast: " + english);
  queue.push_back(std::move(record));
  ShowOldest();
}

void Toast::ShowOldest() {
  // The message stays queued; CompleteHiding comes back here once the banner is free.
  if (isShowing) return;
  while (!queue.empty() && !BelongsHere(queue.front())) queue.pop_front();
  if (queue.empty()) return;
  AToast record = std::move(queue.front());
  queue.pop_front();
  ShowRecord(record);
}

engine::Text* Toast::MessageText() const {
  engine::RectTransform* holder = messageTransform.get();
  if (!holder) return nullptr;
  return holder->gameObject().GetComponentInChildren<engine::Text>(true);
}

void Toast::ShowRecord(const AToast& record) {
  if (engine::Text* text = MessageText()) text->message = record.msg;
  SetChildrenActive(true);
  // Sized at once, so the banner never shows the last message's size, and again once the layout
  // has settled.
  if (engine::RectTransform* holder = messageTransform.get())
    if (engine::Canvas* canvas = holder->canvas()) canvas->ForceUpdate();
  FitBackground();
  const int showing = ++showing_;
  shown_ = record;
  Timer::Schedule(this, LAYOUT_DELAY, [this, showing] {
    if (showing == showing_) FitBackground();
  });
  if (WindowAnimator* a = anim.get()) a->SetBool(WindowAnimator::SHOW_PARAMETER, true);
  Timer::Schedule(this, record.time, [this, showing] {
    if (showing == showing_) HideStep();
  });
  isShowing = true;
}

void Toast::FitBackground() {
  engine::Text* text = MessageText();
  engine::RectTransform* background = backgroundTransform.get();
  if (!text || !background) return;
  // Without a usable font only the padding remains as height. Two lines at line height 40, font
  // pixel size 32 and used size 24 give 2 * 40 * 24 / 32 = 60 before padding.
  float height = 0;
  if (const auto& font = text->font; font && font->pixelSize() > 0)
    height = static_cast<float>(text->lines().size()) * font->lineHeight() * text->usedFontSize() /
             static_cast<float>(font->pixelSize());
  background->SetSize({text->preferredWidth() + PADDING_WIDTH, height + PADDING_HEIGHT});
}

// isShowing stays true through the hide animation, so a message that arrives now waits in the
// queue.
void Toast::HideStep() {
  if (WindowAnimator* a = anim.get()) a->SetBool(WindowAnimator::SHOW_PARAMETER, false);
  const int showing = showing_;
  Timer::Schedule(this, HIDE_SECONDS, [this, showing] {
    if (showing == showing_) CompleteHiding();
  });
}

void Toast::CompleteHiding() {
  // Repeated for EnterScreen, which comes here without HideStep.
  if (WindowAnimator* a = anim.get()) a->SetBool(WindowAnimator::SHOW_PARAMETER, false);
  SetChildrenActive(false);
  isShowing = false;
  ShowOldest();
}

void Toast::SetChildrenActive(bool active) {
  for (const auto& child : gameObject().children()) child->SetActive(active);
}

}  // namespace game
