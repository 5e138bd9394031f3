#pragma once

#include <SDL_mixer.h>

#include <memory>

namespace engine {

struct MixChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MixMusicDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// What the mixer made of a clip: a decoded chunk for a sound, a stream for music.
struct MixerClipData {
  std::unique_ptr<Mix_Chunk, MixChunkDeleter> chunk;
  std::unique_ptr<Mix_Music, MixMusicDeleter> music;
  // Set when the mixer could not decode it, so it is not tried (and logged) on every play.
  bool failed = false;
};

}  // namespace engine
