#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/sdl_handles.h"
#include "engine/image/texture.h"
#include "engine/render/texture_entries.h"

namespace engine {

// One SDL texture per engine Texture, uploaded on first use and again whenever the texture's
// version changes. Entries are keyed by address and carry the texture's liveness token, so a dead
// texture's upload is freed at the next Sweep and never shown for a new texture at that address.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Null when the texture is empty or cannot be uploaded (the failure is logged once per texture).
  SDL_Texture* Get(const Texture* texture);
  // Frees the uploads of textures that are gone.
  void Sweep();
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.Clear(); }

 private:
  struct Entry {
    std::weak_ptr<const void> liveness;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool linear = false;
    bool failed = false;
    SdlTexturePtr sdl;
  };

  SDL_Texture* Refresh(Entry& entry, const Texture& texture);

  SDL_Renderer* renderer_;
  TextureEntries<Entry> entries_;
  std::vector<std::uint8_t> flipped_;
};

}  // namespace engine
