/*
 * Reads the options from the scene's store once, when the service is built, and answers from
 * memory afterwards. Each setter changes the member first, then writes and saves it, and raises
 * the version last, so whoever sees a new version also finds the new value.
 */
#include "game/core/play_options.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "engine/ui/text_settings.h"
#include "game/core/pref_keys.h"

namespace game {

namespace {

engine::Prefs* StoreOf(engine::Scene& scene) {
  return scene.GetService<engine::Prefs>();
}

}  // namespace

PlayOptions::PlayOptions(engine::Scene& scene) : scene_(scene) {
  if (const engine::Prefs* prefs = StoreOf(scene)) {
    // Only a stored 1 turns a flag on; an absent key or another number reads as off.
    largeNumbers_ = prefs->GetInt(keys::LARGE_NUMBERS, 0) == 1;
    highContrast_ = prefs->GetInt(keys::HIGH_CONTRAST, 0) == 1;
    reducedMotion_ = prefs->GetInt(keys::REDUCED_MOTION, 0) == 1;
    // A stored size outside the range is pulled in: 2.0 becomes 1.3.
    textSize_ = std::clamp(prefs->GetFloat(keys::TEXT_SIZE, 1.0f), TEXT_SIZE_MIN, TEXT_SIZE_MAX);
  }
  // Applied without a store too, with the default of 1.
  engine::TextSettings::Of(scene).SetScale(textSize_);
}

PlayOptions& PlayOptions::Of(engine::Scene& scene) {
  if (PlayOptions* existing = scene.GetService<PlayOptions>()) return *existing;
  return scene.AddService(std::make_unique<PlayOptions>(scene));
}

void PlayOptions::Store(std::string_view key, int value) {
  if (engine::Prefs* prefs = StoreOf(scene_)) {
    prefs->SetInt(key, value);
    prefs->Save();
  }
  // Grows even when the value is unchanged or no store exists.
  ++version_;
}

void PlayOptions::SetLargeNumbers(bool on) {
  largeNumbers_ = on;
  Store(keys::LARGE_NUMBERS, on ? 1 : 0);
}

void PlayOptions::SetHighContrast(bool on) {
  highContrast_ = on;
  Store(keys::HIGH_CONTRAST, on ? 1 : 0);
}

void PlayOptions::SetReducedMotion(bool on) {
  reducedMotion_ = on;
  Store(keys::REDUCED_MOTION, on ? 1 : 0);
}

void PlayOptions::SetTextSize(float size) {
  textSize_ = std::clamp(size, TEXT_SIZE_MIN, TEXT_SIZE_MAX);
  engine::TextSettings::Of(scene_).SetScale(textSize_);
  // Store() takes an int and would cut 1.15 to 1, so the float is written here.
  if (engine::Prefs* prefs = StoreOf(scene_)) {
    prefs->SetFloat(keys::TEXT_SIZE, textSize_);
    prefs->Save();
  }
  ++version_;
}

}  // namespace game
