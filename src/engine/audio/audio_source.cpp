/*
 * Keeps one main voice and a list of one-shot voices, and turns requests into calls on the scene's
 * Audio service, looked up anew each time. A stored handle can outlive its sound: it stays until
 * it is replaced, pruned or stopped, and the service is asked whether it still runs.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Audio* AudioSource::audio() const {
  Audio* service = scene().GetService<Audio>();
  if (!service) Log::Warning("audio: \"" + gameObject().name() + "\" plays sound in a scene without Audio");
  return service;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  // Without a stored voice there is nothing to update, so volume and mute can be set up in a scene
  // without Audio and log no warning.
  if (!voice_ && oneShots_.empty()) return;
  Audio* a = audio();
  if (!a) return;
  const float level = mute_ ? 0.0f : volume_;
  a->SetVolume(voice_, level);
  for (const auto& shot : oneShots_) a->SetVolume(shot.voice, level * shot.scale);
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("audio: \"" + gameObject().name() + "\" has no clip to play");
    return;
  }
  Audio* a = audio();
  if (!a) return;
  a->Stop(voice_);
  voice_ = a->Play(clip_, volume_, loop_, mute_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  Audio* a = audio();
  if (!a) return;
  // Finished shots are dropped here, or the list would grow with every call. IsPlaying is false
  // for a paused shot, so IsPaused is asked too; otherwise UnPause could no longer reach it.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !a->IsPlaying(s.voice) && !a->IsPaused(s.voice); });
  volumeScale = std::max(0.0f, volumeScale);
  float level = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  AudioVoice voice = a->Play(clip, level, false, mute_, true);
  if (!voice) return;
  // The scale is kept apart from the level so that ApplyVolume can recompute it: volume 0.5 with
  // scale 1.5 starts at 0.75, and a later volume of 0.2 gives 0.3.
  oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  if (!voice_ && oneShots_.empty()) return;
  if (Audio* a = scene().GetService<Audio>()) {
    a->Stop(voice_);
    for (const auto& shot : oneShots_) a->Stop(shot.voice);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  Audio* a = scene().GetService<Audio>();
  if (!a) return;
  a->Pause(voice_);
  for (const auto& shot : oneShots_) a->Pause(shot.voice);
}

void AudioSource::UnPause() {
  Audio* a = scene().GetService<Audio>();
  if (!a) return;
  a->Resume(voice_);
  for (const auto& shot : oneShots_) a->Resume(shot.voice);
}

bool AudioSource::isPlaying() const {
  Audio* a = scene().GetService<Audio>();
  return a && voice_ && a->IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
  Audio* a = scene().GetService<Audio>();
  return a && voice_ && a->IsPaused(voice_);
}

}  // namespace engine
