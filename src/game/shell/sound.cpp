/*
 * Plays sound effects through two scene sources and keeps both in step with the stored setting.
 * SetEnabled writes the setting, then UpdateSetting reads it back through IsEnabled to mute or
 * unmute the sources, so playing on them needs no check. Enum values serve as clip indexes,
 * resolved by ClipAt; a missing source or clip means nothing new is played.
 */
#include "game/shell/sound.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_store.h"

namespace game {

bool Sound::IsEnabled() {
  engine::Prefs* prefs = Platform::prefs();
  if (!prefs) return keys::SOUND_ENABLED_DEFAULT == 1;
  // Only a stored 1 counts as on; 0, 2 or -1 all read as off.
  return prefs->GetInt(keys::SOUND_ENABLED, keys::SOUND_ENABLED_DEFAULT) == 1;
}

void Sound::SetEnabled(bool enabled) {
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->SetInt(keys::SOUND_ENABLED, enabled ? 1 : 0);
  UpdateSetting();
}

void Sound::UpdateSetting() {
  const bool mute = !IsEnabled();
  if (engine::AudioSource* source = audioSource.get()) source->SetMute(mute);
  if (engine::AudioSource* source = loopAudioSource.get()) source->SetMute(mute);
}

std::shared_ptr<engine::AudioClip> Sound::ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                 int index, const char* list) {
  // The sign is tested before the cast, since -1 as std::size_t would become a huge number. An
  // empty slot counts as no clip.
  if (index >= 0 && static_cast<std::size_t>(index) < clips.size() && clips[static_cast<std::size_t>(index)])
    return clips[static_cast<std::size_t>(index)];
  engine::Log::Warning(std::string("Sound: no clip ") + std::to_string(index) + " in " + list);
  return nullptr;
}

void Sound::PlayButton(Button type) {
  engine::AudioSource* source = audioSource.get();
  auto clip = ClipAt(buttonClips, static_cast<int>(type), "buttonClips");
  if (source && clip) source->PlayOneShot(clip);
}

void Sound::Play(Others type, float volume) {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  source->SetVolume(volume);
  if (auto clip = ClipAt(otherClips, static_cast<int>(type), "otherClips")) source->PlayOneShot(clip);
}

void Sound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

// UpdateSetting does not reach a source from outside, so the setting is checked here, once:
// switching sound off later does not stop it.
void Sound::Play(engine::AudioSource& source) {
  if (IsEnabled()) source.Play();
}

void Sound::PlayLooping(Others type, float volume) {
  engine::AudioSource* source = loopAudioSource.get();
  if (!source) return;
  source->SetVolume(volume);
  auto clip = ClipAt(otherClips, static_cast<int>(type), "otherClips");
  // Returning before SetClip leaves the source's current clip in place, though the new volume is
  // already set.
  if (!clip) return;
  // The clip becomes the source's own, so that it repeats and StopLooping ends it; a one-shot
  // would play it once only.
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
}

void Sound::StopLooping() {
  if (engine::AudioSource* source = loopAudioSource.get()) source->Stop();
}

void Sound::Start() {
  UpdateSetting();
}

}  // namespace game
