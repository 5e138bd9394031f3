#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/task/task.h"
#include "game/shell/singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The one looping background track. A change of track fades the old one out first; the stored
// "music_enabled" setting (off by default) decides whether a set track is heard at all.
class Music : public Singleton<Music, SingletonPolicy::Latest> {
 public:
  enum class Type { None = 0, MainMusic1 = 1, MainMusic2 = 2, MainMusic3 = 3 };

  // Volume taken off per fade step, and the wait between steps.
  static constexpr float FADE_STEP = 0.2f;
  static constexpr float FADE_INTERVAL = 0.1f;

  // Scene data: the source (its loop flag is set by the scene) and the clips indexed by Type.
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  Type currentType = Type::None;

  Music() { DisableUpdates(); }

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  // Stores the setting (not saved); with updateMusic the track starts or stops at once.
  void SetEnabled(bool enabled, bool updateMusic);

  // Nothing for None, or for the track that is already playing; otherwise fades to `type`.
  void Play(Type type);
  void Play() { Play(currentType); }
  void Stop();
  // Plays the current track when enabled, stops the source otherwise.
  void UpdateSetting();

  // A fade is under way (towards the type given).
  bool IsFading() const { return fading_; }

 protected:
  void OnDisable() override;

 private:
  engine::Task Fade(Type type);

  bool fading_ = false;
  Type fadingTo_ = Type::None;
  engine::TaskId fadeTask_;
};

}  // namespace game
