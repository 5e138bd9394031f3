#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/shell/singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The short sound effects: clicks and the win sound on a one-shot source, one looping effect on a
// second source. The stored "sound_enabled" setting (on by default) mutes both.
class Sound : public Singleton<Sound, SingletonPolicy::Latest> {
 public:
  enum class Button { Default = 0 };
  enum class Others { Win = 0 };

  // Scene data: the two sources and the clips indexed by Button and by Others.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> buttonClips;
  std::vector<std::shared_ptr<engine::AudioClip>> otherClips;

  Sound() { DisableUpdates(); }

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  // Stores the setting (not saved) and applies it.
  void SetEnabled(bool enabled);
  // Mutes both sources when disabled, unmutes them when enabled.
  void UpdateSetting();

  void PlayButton(Button type);
  // Sets the one-shot source's volume, then plays the clip once on it.
  void Play(Others type, float volume);
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  // Starts that source, only when sound is enabled.
  void Play(engine::AudioSource& source);
  void PlayLooping(Others type, float volume);
  void StopLooping();

 protected:
  void Start() override;

 private:
  // Null (with one log line) for an index without a clip.
  static std::shared_ptr<engine::AudioClip> ClipAt(
      const std::vector<std::shared_ptr<engine::AudioClip>>& clips, int index, const char* list);
};

}  // namespace game
