#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/texture.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_object.h"
#include "engine/render/texture_entries.h"

namespace engine {

// One GL texture per engine Texture, uploaded on first use and again whenever the texture's version
// changes; keyed by address with the texture's liveness token, so a dead texture's upload is freed
// at the next Sweep and never shown for a new texture at that address. Rows go up as they are
// stored (bottom first), which is GL's own order: the shaders flip v instead of the CPU flipping rows.
class GlTextureCache {
 public:
  // 0 when the texture is empty or cannot be uploaded (the failure is logged once per version).
  GLuint Get(const Texture* texture);
  // Frees the uploads of textures that are gone.
  void Sweep();
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.Clear(); }
  // The context is gone: forget every name without a GL call.
  void Abandon();

 private:
  struct Entry {
    std::weak_ptr<const void> liveness;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::Rgba;
    bool linear = false;
    bool failed = false;
    GlObject gl;
  };

  GLuint Refresh(Entry& entry, const Texture& texture);

  TextureEntries<Entry> entries_;
};

}  // namespace engine
