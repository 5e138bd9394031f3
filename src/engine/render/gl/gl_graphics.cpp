/*
 * Implements the engine's drawing on an OpenGL ES 2.0 context, from setting it up to reading
 * pixels back. A frame starts at Clear, which refreshes the cached output size that the clip-space
 * maps and the scissor rest on. DrawGeometry then checks its batch, has Prepare select program,
 * texture and blending, and sends the vertices through DrawStreamed; cell grids come in through
 * UseCellProgram instead. current_ and blending_ mirror GL state to spare repeated calls, so code
 * that changes that state must update them too.
 */
#include "engine/render/gl/gl_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/gl/gl_retained_mesh.h"

namespace engine {

GlGraphics::GlGraphics(Key, SDL_Window* window, void* context) : window_(window), context_(context) {}

// Runs while the context still exists. context_ is declared before the members that hold GL
// objects, so it is destroyed after them.
GlGraphics::~GlGraphics() {
  textures_.Clear();
}

Result<std::unique_ptr<GlGraphics>> GlGraphics::Create(SDL_Window* window, const Options& options) {
  if (!window) return Error("no window");
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0)
    return Error("the window was not made for OpenGL");
  // SDL reads these attributes when it creates a context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return Error(std::string("no OpenGL ES 2.0 context (") + SDL_GetError() + ")");
  auto graphics = std::make_unique<GlGraphics>(Key{}, window, context);
  // A failure drops the context here, leaving the window as it was.
  if (auto ready = graphics->Init(options); !ready) return Error(ready.error());
  return graphics;
}

Result<void> GlGraphics::Init(const Options& options) {
  // Every GL call below acts on the current context, so this comes before them.
  if (SDL_GL_MakeCurrent(window_, context_.get()) != 0)
    return Error(std::string("cannot make the OpenGL context current (") + SDL_GetError() + ")");
  if (gl::IsDesktopGl() || gl::Version() < 20)
    return Error("the context is not OpenGL ES 2.0 or later (version " + std::to_string(gl::Version()) + ")");
  // 32-bit indices are core from ES 3.0 on; ES 2.0 needs the extension. Without them DrawStreamed
  // has to narrow the indices or unroll the triangles.
  uintIndices_ =
      !options.shortIndicesOnly && (gl::Version() >= 30 || gl::HasExtension("GL_OES_element_index_uint"));
  auto color = GlProgram::Build(false);
  if (!color) return Error(color.error());
  auto textured = GlProgram::Build(true);
  if (!textured) return Error(textured.error());
  colorProgram_ = std::move(*color);
  texturedProgram_ = std::move(*textured);
  streamVertices_ = GlObject::NewBuffer();
  streamIndices_ = GlObject::NewBuffer();
  if (const auto* name = glGetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(name);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  // SDL_BLENDMODE_BLEND: colour over with the source's alpha, alpha added over what is left.
  glEnable(GL_BLEND);
  // Over an opaque target a source alpha of 0.25 gives 0.25 + 1 * 0.75 = 1, so the output stays
  // opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  // These stay enabled, so each draw must first have PointAttributes point them into a live
  // buffer.
  for (GLuint a : {ATTRIB_POSITION, ATTRIB_COLOR, ATTRIB_UV}) glEnableVertexAttribArray(a);
  // Missing vsync is worth a log line but does not fail the setup.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    Log::Info(std::string("Graphics: no vsync on this OpenGL context (") + SDL_GetError() + ")");
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  glViewport(0, 0, width_, height_);
  // GL holds an error until it is read, so this one check covers the calls above.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR)
    return Error("GL error " + std::to_string(e) + " while setting up");
  return {};
}

Vec2 GlGraphics::outputSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlGraphics::Clear(Color color) {
  // A new frame: let go of the uploads of textures freed since the last one.
  textures_.Sweep();
  if (!rasterizing_) return;
  int w = 0, h = 0;
  // A resize is picked up here, so the draws up to the next Clear share one size.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    glViewport(0, 0, w, h);
  }
  // Clearing covers the whole output, whatever the clip, as SDL_RenderClear does.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  // Switches the scissor back on if a clip is active, now measured from the current height.
  ApplyClip();
}

// The size test also keeps the divisions by width_ and height_ in Prepare and UseCellProgram from
// meeting zero.
bool GlGraphics::CanDraw() const {
  if (!rasterizing_ || width_ <= 0 || height_ <= 0) return false;
  return clips_.empty() || (clips_.back().w > 0 && clips_.back().h > 0);
}

bool GlGraphics::Prepare(const Texture* texture, const Affine& m, float alpha, bool opaque) {
  GLuint name = 0;
  if (texture) {
    name = textures_.Get(texture);
    // A texture that failed to upload draws nothing rather than flat white triangles.
    if (name == 0) return false;
  }
  const GlProgram& p = name ? texturedProgram_ : colorProgram_;
  if (current_ != &p) {
    glUseProgram(p.program.get());
    current_ = &p;
  }
  // Local positions to screen pixels (y down), then to clip space (y up).
  const float sx = 2.0f / static_cast<float>(width_), sy = -2.0f / static_cast<float>(height_);
  // At 800 x 600, pixel (400, 0) maps to 400 * 2 / 800 - 1 = 0 and 0 * -2 / 600 + 1 = 1, the
  // middle of the top edge.
  glUniform3f(p.x, m.a * sx, m.c * sx, m.tx * sx - 1.0f);
  glUniform3f(p.y, m.b * sy, m.d * sy, m.ty * sy + 1.0f);
  glUniform1f(p.alpha, alpha);
  if (name) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Vertices give v from the top; the rows went up bottom first.
    if (texture->pixelUv)
      glUniform4f(p.uv, 1.0f / static_cast<float>(texture->width()),
                  -1.0f / static_cast<float>(texture->height()), 0, 1);
    else
      glUniform4f(p.uv, 1, -1, 0, 1);
    // An alpha texture contributes just its alpha: factor 0 and offset 1 make red, green and blue
    // white whatever the texel holds. Other formats pass through with factor 1 and offset 0.
    if (texture->format() == TextureFormat::Alpha) {
      glUniform4f(p.texMul, 0, 0, 0, 1);
      glUniform4f(p.texAdd, 1, 1, 1, 0);
    } else {
      glUniform4f(p.texMul, 1, 1, 1, 1);
      glUniform4f(p.texAdd, 0, 0, 0, 0);
    }
  }
  // Equal flags mean GL is in the wrong state for this draw: blending on for an opaque one, or off
  // for a blended one.
  if (blending_ == opaque) {
    blending_ = !opaque;
    if (blending_)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  return true;
}

// `base` is an offset into the buffer bound to GL_ARRAY_BUFFER, which GL records with each
// attribute, so bind that buffer first. Colour bytes are normalised: 255 reaches the shader as
// 1.0.
void GlGraphics::PointAttributes(const void* base) {
  const auto* bytes = static_cast<const std::uint8_t*>(base);
  constexpr GLsizei stride = sizeof(Vertex);
  glVertexAttribPointer(ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, x));
  glVertexAttribPointer(ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bytes + offsetof(Vertex, r));
  glVertexAttribPointer(ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, u));
}

void GlGraphics::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
  if (!vertices || vertexCount <= 0 || !CanDraw()) return;
  // Null indices mean the vertices are taken in order, three to a triangle; an index list without
  // entries draws nothing.
  if (indices && indexCount <= 0) return;
  // A triangle naming a vertex that is not there would read outside the buffer: the whole batch
  // is refused, as SDL_RenderGeometry refuses it.
  if (indices) {
    for (int i = 0; i < indexCount; ++i)
      if (indices[i] < 0 || indices[i] >= vertexCount) {
        // Logged for the first bad batch, since the same one may come back each frame; later ones
        // are refused silently.
        if (!warnedIndices_) {
          warnedIndices_ = true;
          Log::Error("Graphics: a batch names vertex " + std::to_string(indices[i]) + " of " +
                     std::to_string(vertexCount) + "; not drawn");
        }
        return;
      }
  }
  // The vertices are already in screen pixels, hence the identity map. Textured batches blend even
  // in opaque mode, so transparent texels stay transparent.
  if (!Prepare(texture, Affine{}, 1.0f, opaque_ && !texture)) return;
  DrawStreamed(vertices, vertexCount, indices, indexCount);
}

void GlGraphics::DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
  DrawGeometry(texture.get(), vertices, vertexCount, indices, indexCount);
}

// Prepare must have run, and the indices must have been range-checked, because the last path reads
// vertices through them. Each glBufferData call replaces the buffer's whole contents, so nothing
// carries over between batches.
void GlGraphics::DrawStreamed(const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  const auto vertexBytes = [](int n) {
    return static_cast<GLsizeiptr>(static_cast<std::size_t>(n) * sizeof(Vertex));
  };
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_.get());
  if (!indices) {
    glBufferData(GL_ARRAY_BUFFER, vertexBytes(vertexCount), vertices, GL_STREAM_DRAW);
    PointAttributes(nullptr);
    // An incomplete last triangle is left off: 8 vertices draw 6.
    glDrawArrays(GL_TRIANGLES, 0, vertexCount - vertexCount % 3);
    return;
  }
  const int count = indexCount - indexCount % 3;
  if (count <= 0) return;
  // 65536 vertices still fit 16-bit indices, as the highest index is then 65535.
  if (uintIndices_ || vertexCount <= 65536) {
    glBufferData(GL_ARRAY_BUFFER, vertexBytes(vertexCount), vertices, GL_STREAM_DRAW);
    PointAttributes(nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_.get());
    if (uintIndices_) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(sizeof(int) * static_cast<std::size_t>(count)), indices,
                   GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    } else {
      shortIndices_.assign(indices, indices + count);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(sizeof(std::uint16_t) * shortIndices_.size()),
                   shortIndices_.data(), GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    }
    return;
  }
  // More vertices than 16-bit indices reach: the triangles go as a plain list.
  unindexed_.resize(static_cast<std::size_t>(count));
  // Each index becomes a vertex of its own, so shared corners are repeated: 90000 indices send
  // 90000 vertices.
  for (int i = 0; i < count; ++i) unindexed_[static_cast<std::size_t>(i)] = vertices[indices[i]];
  glBufferData(GL_ARRAY_BUFFER, vertexBytes(count), unindexed_.data(), GL_STREAM_DRAW);
  PointAttributes(nullptr);
  glDrawArrays(GL_TRIANGLES, 0, count);
}

// Rounds outwards: a span from 10.4 to 20.2 becomes pixels 10 up to 21, 11 wide.
void GlGraphics::PushClip(Rect r) {
  // Whole pixels that the rectangle touches.
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
  if (!clips_.empty()) {
    const ClipRect& top = clips_.back();
    x0 = std::max(x0, top.x);
    y0 = std::max(y0, top.y);
    x1 = std::min(x1, top.x + top.w);
    y1 = std::min(y1, top.y + top.h);
  }
  // Stored already cut to the clip beneath, so the top entry alone decides and popping it restores
  // the outer one. Where the two do not meet, as 120 to 150 inside 0 to 100, the negative width
  // becomes 0 and CanDraw refuses draws.
  clips_.push_back(ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  ApplyClip();
}

void GlGraphics::PopClip() {
  if (clips_.empty()) {
    Log::Warning("Graphics: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void GlGraphics::ApplyClip() {
  // An empty clip draws nothing (see CanDraw).
  if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // With height_ 600, a clip at y 100 and 50 high gets its lower edge at 600 - 150 = 450.
  const ClipRect& c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  // Screen pixels count y down from the top; the scissor counts it up from the bottom.
  glScissor(c.x, height_ - (c.y + c.h), c.w, c.h);
}

void GlGraphics::Present() {
  // With rasterising off Clear and the draws did nothing, so there is no new picture to show.
  if (!rasterizing_) return;
  SDL_GL_SwapWindow(window_);
}

std::shared_ptr<Texture> GlGraphics::ReadPixels() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  auto texture = std::make_shared<Texture>(w, h);
  if (w <= 0 || h <= 0) return texture;
  // GL reads the bottom row first, as engine textures store it; the scissor does not apply.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture->MutableData());
  // An error left unread by an earlier call is reported here as well. The texture is returned
  // either way.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR)
    Log::Error("Graphics: reading pixels failed: GL error " + std::to_string(e));
  return texture;
}

std::unique_ptr<RetainedMesh> GlGraphics::CreateRetainedMesh() {
  return std::make_unique<GlRetainedMesh>(*this, alive_);
}

std::unique_ptr<RetainedCellGrid> GlGraphics::CreateRetainedCellGrid() {
  // Built at the first request and tried once: the flag stops a failing build from being repeated
  // and logged for each grid.
  if (!cellProgram_ && !cellProgramFailed_) {
    auto built = GlCellProgram::Build();
    cellProgramFailed_ = !built;
    current_ = nullptr;  // building left no program bound
    if (built)
      cellProgram_ = std::move(*built);
    else
      Log::Error("Graphics: cell grids are drawn as quads: " + built.error());
  }
  if (!cellProgram_) return nullptr;
  return std::make_unique<GlCellGrid>(*this, alive_);
}

// Sets the map and the blending; GlCellGrid::Draw supplies the other uniforms, and has asked
// CanDraw first, so the size is not zero.
const GlCellProgram* GlGraphics::UseCellProgram(const Affine& m) {
  if (!cellProgram_) return nullptr;
  const GlCellProgram& p = *cellProgram_;
  glUseProgram(p.program.get());
  // The batch programs are bound again at their next draw.
  current_ = nullptr;
  const float sx = 2.0f / static_cast<float>(width_), sy = -2.0f / static_cast<float>(height_);
  glUniform3f(p.x, m.a * sx, m.c * sx, m.tx * sx - 1.0f);
  glUniform3f(p.y, m.b * sy, m.d * sy, m.ty * sy + 1.0f);
  // Cells need blending for their alpha whatever SetOpaqueGeometry says. Recording it in blending_
  // lets the next Prepare switch it off again for an opaque batch.
  if (!blending_) {
    blending_ = true;
    glEnable(GL_BLEND);
  }
  return &p;
}

}  // namespace engine
