/*
 * Builds sound clips from a file or from bytes in memory. Loading reads the file, names the clip
 * after it and passes the bytes on; their length is probed before the clip is made, so bytes with
 * no readable length give an error instead of a clip.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include "engine/audio/clip_length.h"
#include "engine/audio/mixer_clip_data.h"
#include "engine/files/asset_reader.h"

namespace engine {
namespace {

// Sound files of a game are small; anything past this is not one of ours.
constexpr Sint64 MAX_CLIP_BYTES = 256LL << 20;

// Only the last extension is cut and a leading dot stays: "music/a.b.ogg" gives "a.b", and ".ogg"
// stays ".ogg".
std::string ClipName(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::vector<std::uint8_t> bytes, Mode mode, double length)
    : name_(std::move(name)), bytes_(std::move(bytes)), mode_(mode), length_(length) {}

// Defined here because the header only forward-declares MixerClipData, which the unique_ptr must
// see whole to delete.
AudioClip::~AudioClip() = default;

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                        Mode mode) {
  auto length = ProbeClipLength(bytes);
  if (!length) return Error(name + ": " + length.error());
  return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(bytes), mode, *length);
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::string& path, Mode mode) {
  auto bytes = ReadThroughSdl(path, MAX_CLIP_BYTES);
  if (!bytes) return Error(path + ": " + bytes.error());
  return FromBytes(ClipName(path), std::move(*bytes), mode);
}

}  // namespace engine
