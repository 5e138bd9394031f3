/*
 * Works a booster's stock and its armed and filling flags directly on the owning controller's
 * fields, through the references in f_. LoadStock reads the count; StartFill and AddStock then
 * change it and pass through UpdateCount, so the stored value and the label move together. Flag
 * changes that affect the art call ShowSprite. Once StartFill has raised isPaintNow, TrySelect
 * ignores taps until EndFill or CancelPaint lowers it.
 */
#include "game/economy/armed_booster.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/booster_button.h"
#include "game/economy/booster_label.h"
#include "game/economy/reward_window.h"

namespace game {

ArmedBooster::ArmedBooster(engine::Component& owner, Kind kind, Fields fields)
    : owner_(owner), kind_(std::move(kind)), f_(fields) {}

// A null action keeps the earlier one, which lets SetButton rebind without knowing it. The click
// reads action_ when it fires, so a button bound before the action is given still works
// afterwards.
void ArmedBooster::BindButton(std::function<void()> action) {
  if (action) action_ = std::move(action);
  booster::Bind(owner_, f_.button, boundButton_, clickId_, [this] {
    if (action_) action_();
  });
}

void ArmedBooster::SetButton(engine::Button* button, engine::Image* image, engine::Sprite normal,
                             engine::Sprite selected) {
  f_.button = button;
  f_.image = image;
  f_.sprite = std::move(normal);
  f_.selectedSprite = std::move(selected);
  BindButton(nullptr);
  ShowSprite(f_.isSelected);
  if (!f_.countText) f_.countText = booster::FirstTextIn(f_.button);
  // Redraws without saving: before LoadStock the count field may still hold its initial 0, and
  // UpdateCount would store that over the player's stock.
  BoosterLabel::Show(f_.countText.get(), f_.count);
}

void ArmedBooster::LoadStock() {
  f_.count = booster::LoadCount(owner_, kind_.key, kind_.defaultCount);
  if (!f_.countText) f_.countText = booster::FirstTextIn(f_.button);
  // Also writes back what was just read, so an absent key now holds the default count.
  UpdateCount();
}

void ArmedBooster::ShowSprite(bool selected) {
  booster::ShowSprite(booster::ImageOf(f_.image, f_.button), selected ? f_.selectedSprite : f_.sprite);
}

void ArmedBooster::SetButtonActive(bool active) {
  booster::SetButtonActive(f_.button, active);
}

void ArmedBooster::TrySelect(ArmedBooster* other) {
  // A tap during a fill would disarm the booster halfway: the spent booster would leave the rest
  // of its tiles unpainted, and a second fill could start beside the first.
  if (f_.isPaintNow || (other && other->f_.isPaintNow)) return;

  // Comes before the stock check, so a tap that only opens the offers disarms the other booster
  // too.
  if (other) other->CancelPaint();
  if (f_.isSelected) {
    CancelPaint();
    return;
  }
  if (f_.count <= 0) {
    if (auto* window = RewardWindow::TryInstance()) {
      window->OpenWindow(kind_.type);
    } else {
      engine::Log::Warning(kind_.controllerName + ": no reward window in the scene; the " +
                           kind_.boosterName + " offers cannot open");
    }
    return;
  }
  f_.isSelected = true;
  ShowSprite(true);
}

void ArmedBooster::CancelPaint() {
  f_.isSelected = false;
  f_.isPaintNow = false;
  ShowSprite(false);
}

void ArmedBooster::StartFill(bool spend) {
  f_.isPaintNow = true;
  if (spend) f_.count -= 1;
  UpdateCount();
}

// The last booster stays armed while its fill runs and is disarmed only here: a stock of 1 drops
// to 0 in StartFill and ends idle, a stock of 2 drops to 1 and stays armed.
void ArmedBooster::EndFill() {
  f_.isPaintNow = false;
  if (f_.count <= 0) {
    f_.isSelected = false;
    ShowSprite(false);
  }
}

void ArmedBooster::AddStock(int count) {
  f_.count += count;
  UpdateCount();
  if (count > 0) booster::Bump(f_.countText.get());
}

void ArmedBooster::UpdateCount() {
  booster::SaveCount(owner_, kind_.key, f_.count);
  BoosterLabel::Show(f_.countText.get(), f_.count);
}

}  // namespace game
