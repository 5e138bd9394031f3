/*
 * Turns engine textures into GL names, sending pixels only when the GL copy is out of date. Get
 * looks up the texture's entry, and Refresh compares its version, size and format with the texture
 * to choose between reuse, an in-place update and a new image. The GL context must be current for
 * these calls, and uploads of dead textures stay until Sweep runs.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

void SetFilter(bool linear) {
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

GLuint GlTextureCache::Get(const Texture* texture) {
  if (!texture) return 0;
  return Refresh(entries_.For(*texture), *texture);
}

void GlTextureCache::Sweep() {
  entries_.Sweep();
}

GLuint GlTextureCache::Refresh(Entry& entry, const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return 0;
  const bool sameShape =
      entry.gl && entry.width == w && entry.height == h && entry.format == texture.format();
  // Unchanged pixels cost at most a filter change. The texture is bound only when that happens, so
  // a caller must bind the returned name itself.
  if (sameShape && entry.version == texture.version()) {
    if (entry.linear != texture.linearFilter) {
      entry.linear = texture.linearFilter;
      glBindTexture(GL_TEXTURE_2D, entry.gl.get());
      SetFilter(entry.linear);
    }
    return entry.gl.get();
  }
  if (entry.failed && entry.version == texture.version()) return 0;

  const GLenum format = texture.format() == TextureFormat::Alpha ? GL_ALPHA : GL_RGBA;
  if (!entry.gl) entry.gl = GlObject::NewTexture();
  glBindTexture(GL_TEXTURE_2D, entry.gl.get());
  // Rows are read as tightly packed. With GL's default alignment of 4, an alpha row 5 pixels wide
  // would be taken as 8 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Errors left by earlier GL calls are drained first, or the check after the upload would blame
  // this texture for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  if (sameShape) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, texture.data());
  } else {
    // Sizes that are not powers of two need clamping and no mipmaps in GL ES 2.0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE,
                 texture.data());
    entry.linear = texture.linearFilter;
    SetFilter(entry.linear);
  }
  entry.version = texture.version();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    entry.failed = true;
    // Without a name sameShape is false, so the next version goes through glTexImage2D again.
    entry.gl.Reset();
    Log::Error("Graphics: cannot upload texture '" + texture.name() + "' (" + std::to_string(w) + "x" +
               std::to_string(h) + "): GL error " + std::to_string(error));
    return 0;
  }
  entry.failed = false;
  entry.width = w;
  entry.height = h;
  entry.format = texture.format();
  // Needed after an in-place update, which leaves the filter alone although it may have changed
  // along with the version.
  if (entry.linear != texture.linearFilter) {
    entry.linear = texture.linearFilter;
    SetFilter(entry.linear);
  }
  return entry.gl.get();
}

}  // namespace engine
