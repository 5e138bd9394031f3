#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips through the scene's Audio service. The clip started by Play() is the source's
// own (isPlaying, Pause, Stop); PlayOneShot() layers extra sounds on the source that follow its
// volume and mute but never change isPlaying. Disabling or destroying the source stops it all.
//
//   mute    the sounds run on (and isPlaying stays true) but are not heard
//   loop    read by Play(); a clip already playing keeps the loop it started with
//   volume  0..1, applied at once to everything the source is playing
class AudioSource : public Component {
 public:
  AudioSource() { DisableUpdates(); }

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip takes effect at the next Play().
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from its beginning (restarting it when it plays).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const;

  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

 protected:
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    AudioVoice voice;
    float scale;
  };

  Audio* audio() const;
  void ApplyVolume();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  AudioVoice voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
