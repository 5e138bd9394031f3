/*
 * Keeps SDL textures in step with engine textures. Get looks up the entry, and Refresh picks the
 * cheapest way to bring it up to date: reuse it, switch its filter, upload new pixels into it, or
 * create it again at another size. The entries own the SDL textures, so a returned pointer must
 * not outlive a Sweep, a Clear or a resize that drops its texture.
 */
#include "engine/render/texture_cache.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

SDL_Texture* TextureCache::Get(const Texture* texture) {
  if (!texture) return nullptr;
  return Refresh(entries_.For(*texture), *texture);
}

void TextureCache::Sweep() {
  entries_.Sweep();
}

SDL_Texture* TextureCache::Refresh(Entry& entry, const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return nullptr;
  if (entry.sdl && entry.version == texture.version() && entry.width == w && entry.height == h) {
    // The filter is compared apart from the version, so switching it on an unchanged texture needs
    // no upload.
    if (entry.linear != texture.linearFilter) {
      entry.linear = texture.linearFilter;
      SDL_SetTextureScaleMode(entry.sdl.get(), entry.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return entry.sdl.get();
  }
  // A version that failed is not tried again, which keeps a texture SDL refuses from logging on
  // every draw. A new version gets another attempt.
  if (entry.failed && entry.version == texture.version()) return nullptr;

  if (!entry.sdl || entry.width != w || entry.height != h) {
    entry.sdl.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!entry.sdl) {
      entry.failed = true;
      entry.version = texture.version();
      Log::Error("Graphics: cannot upload texture '" + texture.name() + "' (" + std::to_string(w) + "x" +
                 std::to_string(h) + "): " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.sdl.get(), SDL_BLENDMODE_BLEND);
    entry.width = w;
    entry.height = h;
    entry.linear = texture.linearFilter;
    SDL_SetTextureScaleMode(entry.sdl.get(), entry.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }

  // Engine textures keep the bottom row first; SDL wants the top row first. SDL's renderers have no
  // alpha-only format, so an alpha texture goes up as white with its alpha.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // The buffer is shared by all uploads and keeps its capacity, so later ones of the same size or
  // smaller allocate nothing.
  flipped_.resize(row * static_cast<std::size_t>(h));
  const std::uint8_t* src = texture.data();
  if (texture.format() == TextureFormat::Alpha) {
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* in = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      // With h = 4, source row 0 goes to output row 3 and source row 3 to output row 0.
      std::uint8_t* out = &flipped_[static_cast<std::size_t>(h - 1 - y) * row];
      for (int x = 0; x < w; ++x, out += 4) {
        out[0] = out[1] = out[2] = 255;
        out[3] = in[x];
      }
    }
  } else {
    for (int y = 0; y < h; ++y)
      std::memcpy(&flipped_[static_cast<std::size_t>(h - 1 - y) * row],
                  src + static_cast<std::size_t>(y) * row, row);
  }
  if (SDL_UpdateTexture(entry.sdl.get(), nullptr, flipped_.data(), static_cast<int>(row)) != 0)
    Log::Error(std::string("Graphics: texture update failed: ") + SDL_GetError());
  entry.failed = false;
  entry.version = texture.version();
  return entry.sdl.get();
}

}  // namespace engine
