#include "engine/render/sdl_graphics.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Batches go to SDL_RenderGeometry as they are, so our vertex must be SDL's vertex.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(alignof(Vertex) == alignof(SDL_Vertex));

SdlGraphics::SdlGraphics(SdlRendererPtr renderer, SdlSurfacePtr surface)
    : surface_(std::move(surface)), renderer_(std::move(renderer)), textures_(renderer_.get()) {
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphics::~SdlGraphics() {
  textures_.Clear();
}

Vec2 SdlGraphics::outputSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 && surface_) {
    w = surface_->w;
    h = surface_->h;
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlGraphics::Clear(Color color) {
  // A new frame: let go of the uploads of textures freed since the last one.
  textures_.Sweep();
  if (!rasterizing_) return;
  SDL_SetRenderDrawColor(renderer_.get(), Color::ToByte(color.r), Color::ToByte(color.g),
                         Color::ToByte(color.b), Color::ToByte(color.a));
  SDL_RenderClear(renderer_.get());
}

void SdlGraphics::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  if (!rasterizing_) return;
  SDL_Texture* sdl = texture ? textures_.Get(texture) : nullptr;
  if (texture && texture->pixelUv && sdl) vertices = NormalisedUv(*texture, vertices, vertexCount);
  Submit(sdl, texture != nullptr, vertices, vertexCount, indices, indexCount);
}

void SdlGraphics::DrawGeometry(const std::shared_ptr<Texture>& texture, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
  DrawGeometry(texture.get(), vertices, vertexCount, indices, indexCount);
}

const Vertex* SdlGraphics::NormalisedUv(const Texture& texture, const Vertex* vertices, int vertexCount) {
  if (!vertices || vertexCount <= 0) return vertices;
  const float su = 1.0f / static_cast<float>(texture.width()),
              sv = 1.0f / static_cast<float>(texture.height());
  scratch_.assign(vertices, vertices + vertexCount);
  for (Vertex& v : scratch_) {
    v.u *= su;
    v.v *= sv;
  }
  return scratch_.data();
}

void SdlGraphics::Submit(SDL_Texture* texture, bool wantedTexture, const Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
  if (!vertices || vertexCount <= 0) return;
  // A texture that failed to upload draws nothing rather than flat white quads.
  if (wantedTexture && !texture) return;
  // Blended geometry whose every corner has alpha 0 leaves each pixel as it was (textures blend
  // too, and their texels are scaled by that alpha), yet SDL's software renderer would still
  // rasterise its whole rectangle: faded-out art cost a home screen a third of its frame.
  if ((texture || !opaque_) && Invisible(vertices, vertexCount)) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  if (software_) vertices = Snapped(vertices, vertexCount);
  if (SDL_RenderGeometry(renderer_.get(), texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                         indices, indices ? indexCount : 0) != 0 &&
      !warnedGeometry_) {
    warnedGeometry_ = true;
    Log::Error(std::string("Graphics: SDL_RenderGeometry failed: ") + SDL_GetError());
  }
}

bool SdlGraphics::Invisible(const Vertex* vertices, int vertexCount) {
  for (int i = 0; i < vertexCount; ++i)
    if (vertices[i].a != 0) return false;
  return true;
}

// SDL's software renderer draws an axis-aligned quad of one colour as a filled rectangle whose
// corner and size it truncates apart: a quad from 10.5 to 21 covers pixels 10 .. 19, the next one
// from 21 starts at 21, and pixel 20 stays empty. Two quads sharing an edge both leave its pixels
// out wherever that happens (painted tiles showed lines of paper between them). With every corner
// moved to the whole pixel that the pixel-centre rule gives (a pixel is covered when its centre is
// inside; a centre on the left or top edge counts), both that shortcut and SDL's triangle fill
// cover each pixel of a shared edge exactly once. GPU renderers follow the rule by themselves.
const Vertex* SdlGraphics::Snapped(const Vertex* vertices, int vertexCount) {
  snapped_.assign(vertices, vertices + vertexCount);
  for (Vertex& v : snapped_) {
    v.x = std::ceil(v.x - 0.5f);
    v.y = std::ceil(v.y - 0.5f);
  }
  return snapped_.data();
}

void SdlGraphics::SetOpaqueGeometry(bool opaque) {
  if (opaque == opaque_) return;
  opaque_ = opaque;
  SDL_SetRenderDrawBlendMode(renderer_.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlGraphics::PushClip(Rect r) {
  // Whole pixels that the rectangle touches.
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
  if (!clips_.empty()) {
    const SDL_Rect& top = clips_.back();
    x0 = std::max(x0, top.x);
    y0 = std::max(y0, top.y);
    x1 = std::min(x1, top.x + top.w);
    y1 = std::min(y1, top.y + top.h);
  }
  clips_.push_back(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  ApplyClip();
}

void SdlGraphics::PopClip() {
  if (clips_.empty()) {
    Log::Warning("Graphics: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void SdlGraphics::ApplyClip() {
  if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0) {
    // An empty clip is handled by drawing nothing (see Submit); SDL would treat it as "no clip".
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  SDL_RenderSetClipRect(renderer_.get(), &clips_.back());
}

void SdlGraphics::Present() {
  if (!rasterizing_) return;
  SDL_RenderPresent(renderer_.get());
}

std::shared_ptr<Texture> SdlGraphics::ReadPixels() {
  Vec2 size = outputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0) return std::make_shared<Texture>(w, h);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // SDL's rows (top-down) land in a buffer kept from one read to the next: a fresh one per
  // screenshot cost more in zeroing and page faults than the copy itself.
  readBuffer_.resize(row * static_cast<std::size_t>(h));
  // Reading is not clipped: it covers the whole output.
  SDL_Rect* clip = nullptr;
  SDL_Rect saved{};
  if (SDL_RenderIsClipEnabled(renderer_.get())) {
    SDL_RenderGetClipRect(renderer_.get(), &saved);
    clip = &saved;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
  }
  std::shared_ptr<Texture> texture;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, readBuffer_.data(),
                           static_cast<int>(row)) != 0) {
    Log::Error(std::string("Graphics: reading pixels failed: ") + SDL_GetError());
    texture = std::make_shared<Texture>(w, h);
  } else {
    // Bottom row first, copied straight into memory that is not zeroed first.
    std::vector<std::uint8_t> bottomUp;
    bottomUp.reserve(readBuffer_.size());
    for (int y = h - 1; y >= 0; --y) {
      const auto first = readBuffer_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
      bottomUp.insert(bottomUp.end(), first, first + static_cast<std::ptrdiff_t>(row));
    }
    texture = std::make_shared<Texture>(w, h, std::move(bottomUp));
  }
  if (clip) SDL_RenderSetClipRect(renderer_.get(), clip);
  return texture;
}

}  // namespace engine
