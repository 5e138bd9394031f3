#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class Audio;
struct MixerClipData;

// A sound loaded from a WAV or Ogg file. Its length is read from the file's headers, so it is
// known even on a silent device. A `Stream` clip is decoded while it plays (long music tracks);
// only one streamed clip plays at a time. A `Sound` clip is decoded once, on first play.
class AudioClip {
  class Token {
    Token() = default;
    friend class AudioClip;
  };

 public:
  enum class Mode { Sound, Stream };

  // Reads through SDL_RWops, so bundled assets on phones work too. Fails with the reason when
  // the file is missing or not a WAV / Ogg file. The clip is named after the file, without
  // folder and extension.
  static Result<std::shared_ptr<AudioClip>> Load(const std::string& path, Mode mode = Mode::Sound);
  static Result<std::shared_ptr<AudioClip>> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                      Mode mode = Mode::Sound);

  AudioClip(Token, std::string name, std::vector<std::uint8_t> bytes, Mode mode, double length);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& name() const { return name_; }
  // Seconds.
  double length() const { return length_; }
  Mode mode() const { return mode_; }
  bool streamed() const { return mode_ == Mode::Stream; }

 private:
  friend class Audio;

  std::string name_;
  // Declared before the mixer data: a streamed track reads these bytes for as long as it lives.
  std::vector<std::uint8_t> bytes_;
  Mode mode_;
  double length_;
  std::unique_ptr<MixerClipData> mixer_;
};

}  // namespace engine
