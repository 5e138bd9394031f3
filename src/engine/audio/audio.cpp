/*
 * Plays clips through SDL_mixer and tracks each one as a voice with its own id. Streamed clips
 * share the single music stream; the others take a free mixing channel. When no device is open,
 * voices are still tracked and end by the scene clock, so callers can go on asking whether a clip
 * plays. Channels and the music stream are reused, so each records its current owner and an old id
 * cannot touch a newer sound. A late step in the frame drops the voices that have ended.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_clip_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

int MixVolume(float volume) {
  // Input out of range is clamped and the result rounded: 0.5 gives 64 of the mixer's 128, and 1.7
  // gives the full 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Audio::Audio(Scene& scene, Options options) : scene_(scene) {
  if (!options.silent) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("audio: no audio system (") + SDL_GetError() + "); running silent");
    } else {
      sdlAudio_ = true;
      Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
      if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no audio device (") + Mix_GetError() + "); running silent");
      } else {
        deviceOpen_ = true;
        channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, options.mixChannels))), 0);
      }
    }
  }
  scene.AddSystem(FramePhase::Late, [this] { Forget(); });
}

Audio::~Audio() {
  if (deviceOpen_) {
    // Sound stops first, so nothing is still playing from the clip data dropped below.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // The mixer's decoders go with it: clips that outlive this service drop their mixer data now.
  for (auto& weak : decoded_)
    if (auto clip = weak.lock()) clip->mixer_.reset();
  if (deviceOpen_) Mix_CloseAudio();
  if (sdlAudio_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

double Audio::Now() const {
  return scene_.time().time();
}

// Decodes on first use and keeps the result with the clip for later plays. A failure is kept too,
// so a broken clip is not decoded and logged again at every play.
bool Audio::Decode(const std::shared_ptr<AudioClip>& clip) {
  if (!clip->mixer_) {
    clip->mixer_ = std::make_unique<MixerClipData>();
    // Remembered so that the clip drops its decoders before the mixer closes.
    decoded_.erase(std::remove_if(decoded_.begin(), decoded_.end(), [](auto& w) { return w.expired(); }),
                   decoded_.end());
    decoded_.push_back(clip);
  }
  MixerClipData& data = *clip->mixer_;
  if (data.failed) return false;
  if (data.chunk || data.music) return true;
  // The source reads the clip's bytes in place without copying them, and a music stream goes on
  // reading while it plays; the clip pointer held by the voice keeps them alive for that long.
  SDL_RWops* source = SDL_RWFromConstMem(clip->bytes_.data(), static_cast<int>(clip->bytes_.size()));
  if (clip->streamed())
    data.music.reset(source ? Mix_LoadMUS_RW(source, 1) : nullptr);
  else
    data.chunk.reset(source ? Mix_LoadWAV_RW(source, 1) : nullptr);
  if (!data.chunk && !data.music) {
    data.failed = true;
    Log::Warning("audio: cannot decode clip \"" + clip->name() + "\": " + Mix_GetError());
    return false;
  }
  return true;
}

AudioVoice Audio::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool muted,
                       bool oneShot) {
  if (!clip) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  Voice voice;
  voice.clip = clip;
  voice.loop = loop;
  voice.startedAt = Now();
  voice.music = clip->streamed();
  AudioVoice id = nextVoice_++;

  if (deviceOpen_) {
    if (!Decode(clip)) return 0;
    const int level = MixVolume(muted ? 0.0f : volume);
    if (voice.music) {
      Mix_VolumeMusic(level);
      if (Mix_PlayMusic(clip->mixer_->music.get(), loop ? -1 : 0) != 0) {
        Log::Warning("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
        return 0;
      }
    } else {
      // A free channel is picked here so that its volume is right from the first sample.
      int channel = -1;
      for (int c = 0; c < static_cast<int>(channelOwner_.size()); ++c)
        if (!Mix_Playing(c)) {
          channel = c;
          break;
        }
      if (channel < 0) {
        Log::Warning("audio: every channel is busy; \"" + clip->name() + "\" is dropped");
        return 0;
      }
      Mix_Volume(channel, level);
      if (Mix_PlayChannel(channel, clip->mixer_->chunk.get(), loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
        return 0;
      }
      voice.channel = channel;
      channelOwner_[static_cast<size_t>(channel)] = id;
    }
  }
  if (voice.music) {
    // One music stream: the voice that held it has ended.
    voices_.erase(musicOwner_);
    musicOwner_ = id;
  }
  voices_.emplace(id, std::move(voice));
  // A long session clicks thousands of buttons; the log keeps the recent past only.
  if (playLog_.size() >= PLAY_LOG_LIMIT)
    playLog_.erase(playLog_.begin(), playLog_.begin() + static_cast<long>(PLAY_LOG_LIMIT / 4));
  playLog_.push_back({clip->name(), Now(), volume, loop, muted, oneShot});
  return id;
}

// Searches from the newest play back. The pointer leads into playLog_, so it should not be kept
// across the next Play, which can move or drop entries.
const AudioPlay* Audio::LastPlay(std::string_view clip) const {
  for (auto it = playLog_.rbegin(); it != playLog_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

// The owner tests matter for an id whose sound has already ended: if voice 5 finished on channel 2
// and voice 9 now plays there, stopping 5 leaves the channel alone and only forgets the voice.
void Audio::Stop(AudioVoice id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const Voice& v = it->second;
  if (v.music && musicOwner_ == id) {
    if (deviceOpen_) Mix_HaltMusic();
    musicOwner_ = 0;
  } else if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == id) {
    Mix_HaltChannel(v.channel);
    channelOwner_[static_cast<size_t>(v.channel)] = 0;
  }
  voices_.erase(it);
}

void Audio::Pause(AudioVoice id) {
  auto it = voices_.find(id);
  // IsPlaying also confirms that this voice still owns its channel or the music, so the mixer
  // calls below need no owner test.
  if (it == voices_.end() || it->second.paused || !IsPlaying(id)) return;
  Voice& v = it->second;
  v.paused = true;
  v.pausedAt = Now();
  if (!deviceOpen_) return;
  if (v.music)
    Mix_PauseMusic();
  else
    Mix_Pause(v.channel);
}

void Audio::Resume(AudioVoice id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.paused) return;
  Voice& v = it->second;
  v.paused = false;
  // Paused time is taken off the clock that IsPlaying uses without a device: started at 10 and
  // paused from 12 to 15, a 4 second clip ends at 17, as 17 - 10 - 3 = 4.
  v.pausedFor += Now() - v.pausedAt;
  if (!deviceOpen_) return;
  if (v.music && musicOwner_ == id)
    Mix_ResumeMusic();
  else if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == id)
    Mix_Resume(v.channel);
}

void Audio::SetVolume(AudioVoice id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !deviceOpen_) return;
  const Voice& v = it->second;
  if (v.music && musicOwner_ == id)
    Mix_VolumeMusic(MixVolume(volume));
  else if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == id)
    Mix_Volume(v.channel, MixVolume(volume));
}

bool Audio::IsPaused(AudioVoice id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.paused;
}

bool Audio::IsPlaying(AudioVoice id) const {
  auto it = voices_.find(id);
  // Pausing is tested first because the mixer counts a paused channel or stream as still playing.
  if (it == voices_.end() || it->second.paused) return false;
  const Voice& v = it->second;
  if (!deviceOpen_) return v.loop || Now() - v.startedAt - v.pausedFor < v.clip->length();
  if (v.music) return musicOwner_ == id && Mix_PlayingMusic();
  return channelOwner_[static_cast<size_t>(v.channel)] == id && Mix_Playing(v.channel);
}

// The voices go as well, so ids still held by callers become unknown and the other methods ignore
// them.
void Audio::StopAll() {
  if (deviceOpen_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
  musicOwner_ = 0;
  voices_.clear();
}

void Audio::Forget() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // IsPlaying is false for a paused voice, so pausing is tested apart; otherwise a paused sound
    // would be forgotten and could not be resumed.
    if (!it->second.paused && !IsPlaying(it->first)) {
      if (musicOwner_ == it->first) musicOwner_ = 0;
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
