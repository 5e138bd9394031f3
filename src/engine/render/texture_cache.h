#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/image/texture.h"
#include "engine/render/sdl_handles.h"

namespace engine {

// One SDL texture per engine Texture, uploaded on first use and again whenever the texture's
// version changes. Uploads made through a shared_ptr live until the texture is gone; uploads made
// through a bare pointer cannot tell a freed texture from a new one at the same address, so they
// last only until the next Sweep (the next frame's Clear).
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Null when the texture is empty or cannot be uploaded (the failure is logged once per texture).
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  SDL_Texture* Get(const Texture* texture);
  // Frees uploads whose texture is gone, and the bare-pointer uploads.
  void Sweep();
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> owner;  // expired: the texture is gone; empty: a bare-pointer upload
    bool shared = false;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool linear = false;
    bool failed = false;
    SdlTexturePtr sdl;
  };

  SDL_Texture* Refresh(Entry& entry, const Texture& texture);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<std::uint8_t> flipped_;
};

}  // namespace engine
