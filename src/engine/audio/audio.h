#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class Scene;

// One sound that was started, as kept in the play log.
struct AudioPlay {
  std::string clip;
  double time = 0;   // scene time at the start
  float volume = 0;  // as asked for, 0..1
  bool loop = false;
  bool muted = false;  // started on a muted source: it runs but is not heard
  bool oneShot = false;
};

// Handle of one sound playing; 0 is none.
using AudioVoice = std::uint64_t;

// The scene's sound output on SDL2_mixer. When no device can be opened, or the caller asks
// for silence (headless runs, tests), it runs silent: every sound is still started, logged
// and timed on the scene clock, so `IsPlaying` ends exactly when the clip would have.
// Sources (AudioSource) play through it; it also logs every start for tests and scripts.
class Audio {
 public:
  static constexpr std::size_t PLAY_LOG_LIMIT = 4096;

  struct Options {
    bool silent = false;
    int frequency = 44100;
    int mixChannels = 32;
  };

  explicit Audio(Scene& scene) : Audio(scene, Options{}) {}
  Audio(Scene& scene, Options options);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;
  ~Audio();

  bool silent() const { return !deviceOpen_; }

  // Starts `clip` at `volume` (0..1, the effective level: 0 for a muted source). A streamed
  // clip takes the single music stream and ends the one that held it. 0 when nothing started.
  AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool muted, bool oneShot);
  void Stop(AudioVoice voice);
  void Pause(AudioVoice voice);
  void Resume(AudioVoice voice);
  void SetVolume(AudioVoice voice, float volume);
  // Started, not paused, not stopped and not yet at its end.
  bool IsPlaying(AudioVoice voice) const;
  bool IsPaused(AudioVoice voice) const;
  void StopAll();

  // The most recent starts, oldest first (the oldest are dropped past PLAY_LOG_LIMIT).
  const std::vector<AudioPlay>& playLog() const { return playLog_; }
  // The last start of a clip of this name; null when it never played.
  const AudioPlay* LastPlay(std::string_view clip) const;
  void ClearPlayLog() { playLog_.clear(); }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    double startedAt = 0;
    double pausedAt = 0;
    double pausedFor = 0;
    bool paused = false;
    int channel = -1;  // mixer channel of a sound; -1 for the music stream or a silent voice
    bool music = false;
  };

  bool Decode(const std::shared_ptr<AudioClip>& clip);
  void Forget();
  double Now() const;

  Scene& scene_;
  bool sdlAudio_ = false;
  bool deviceOpen_ = false;
  std::unordered_map<AudioVoice, Voice> voices_;
  std::vector<AudioVoice> channelOwner_;  // which voice holds each mixer channel
  AudioVoice musicOwner_ = 0;
  AudioVoice nextVoice_ = 1;
  std::vector<std::weak_ptr<AudioClip>> decoded_;
  std::vector<AudioPlay> playLog_;
};

}  // namespace engine
