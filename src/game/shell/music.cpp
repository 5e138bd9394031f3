/*
 * Play picks a track and starts Fade, which lowers the old volume step by step, stops the source,
 * swaps the clip and plays it only if the setting is on. While that runs, fading_ and fadingTo_
 * tell Play what change is under way. UpdateSetting goes back through Play with currentType, or
 * stops the source.
 */
#include "game/shell/music.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"

namespace game {

bool Music::IsEnabled() {
  engine::Prefs* prefs = Platform::prefs();
  // Without a prefs store, music reads as off.
  return prefs && prefs->GetInt(keys::MUSIC_ENABLED, keys::MUSIC_ENABLED_DEFAULT) == 1;
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->SetInt(keys::MUSIC_ENABLED, enabled ? 1 : 0);
  if (updateMusic) UpdateSetting();
}

void Music::Play(Type type) {
  if (type == Type::None) return;
  if (fading_) {
    if (fadingTo_ == type) return;
    // A newer choice wins; the fade goes on from the volume the old one reached.
    StopTask(fadeTask_);
    fading_ = false;
  }
  engine::AudioSource* source = audioSource.get();
  if (type == currentType && source && source->isPlaying()) return;
  if (!source) {
    engine::Log::Warning("Music: no audio source; track " + std::to_string(static_cast<int>(type)) +
                         " kept for later");
    currentType = type;
    return;
  }
  fading_ = true;
  fadingTo_ = type;
  fadeTask_ = StartTask(Fade(type));
}

engine::Task Music::Fade(Type type) {
  // The source is looked up again after each wait, since it can be destroyed meanwhile. From
  // volume 1, five steps of 0.2 take about half a second; the 0.1 threshold absorbs rounding left
  // over from the subtractions.
  while (engine::AudioSource* source = audioSource.get()) {
    if (source->volume() < 0.1f) break;
    source->SetVolume(source->volume() - FADE_STEP);
    co_await engine::Seconds(FADE_INTERVAL);
  }
  fading_ = false;
  engine::AudioSource* source = audioSource.get();
  if (!source) co_return;
  source->Stop();
  currentType = type;
  const auto index = static_cast<std::size_t>(type);
  if (index < musicClips.size() && musicClips[index]) {
    source->SetClip(musicClips[index]);
    if (IsEnabled()) source->Play();
  } else {
    engine::Log::Warning("Music: no clip for track " + std::to_string(static_cast<int>(type)));
  }
  // Needed on both branches, because the fade left the volume near zero.
  source->SetVolume(1);
}

void Music::Stop() {
  if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

void Music::UpdateSetting() {
  if (!audioSource) return;
  if (IsEnabled()) {
    Play(currentType);
  } else {
    Stop();
  }
}

void Music::OnDisable() {
  // Deactivation ends the fade task for good; a later Play must not wait on it.
  fading_ = false;
}

}  // namespace game
