/*
 * Start notes the scene time and launches a task that destroys the object after its lifetime.
 * Submit and Draw both rely on AppendDots, which derives every dot's place, size and alpha from
 * Progress and writes the quads. Submit hands it the shared batch, Draw a pair of local vectors,
 * and both do nothing more when it reports that nothing shows.
 */
#include "game/shell/paint_burst.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/affine.h"
#include "engine/render/draw_context.h"
#include "engine/render/vertex.h"
#include "engine/task/task.h"

namespace game {
namespace {

engine::Task RemoveAfter(engine::GameObject& object, double seconds) {
  co_await engine::Seconds(seconds);
  object.scene().Destroy(object);
}

}  // namespace

void PaintBurst::Start() {
  startTime_ = scene().time().time();
  started_ = true;
  StartTask(RemoveAfter(gameObject(), lifetime));
}

void PaintBurst::OnDisable() {
  RendererComponent::OnDisable();
  scene().Destroy(gameObject());
}

float PaintBurst::Progress() const {
  // Reads 0 before Start. After it, a flight time of zero or less counts as finished, which also
  // keeps the division below away from zero.
  if (!started_ || flightTime <= 0) return started_ ? 1.0f : 0.0f;
  return engine::Clamp01(static_cast<float>((scene().time().time() - startTime_) / flightTime));
}

bool PaintBurst::WorldBounds(engine::Rect& bounds) const {
  const engine::Vec3 p = transform().position();
  // Farthest travel plus a whole dot size, for dots whose reach and size shares stay within 1. The
  // defaults give 0.12 + 0.12 = 0.24, so a square of side 0.48.
  const float r = flightDistance + dotSize;
  bounds = {p.x - r, p.y - r, 2 * r, 2 * r};
  return true;
}

void PaintBurst::Submit(engine::DrawContext& context) {
  if (!sprite) return;
  engine::GeometryBatch& batch = context.Batch(sprite.texture, sortingOrder, transform().position().z);
  // Other bursts may already have filled the batch, so the piece closed below starts at the index
  // count found here.
  const std::size_t firstIndex = batch.indices.size();
  if (AppendDots(context.worldToScreen(), batch.vertices, batch.indices))
    batch.EndPiece(serial(), firstIndex);
}

void PaintBurst::Draw(engine::DrawContext& context) {
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  if (!AppendDots(context.worldToScreen(), vertices, indices)) return;
  context.DrawGeometry(sprite.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool PaintBurst::AppendDots(const engine::Affine& m, std::vector<engine::Vertex>& vertices,
                            std::vector<int>& indices) const {
  const float t = Progress();
  // A finished flight would only add fully transparent quads. The texture size checks protect the
  // divisions by w and h below.
  if (t >= 1 || dots.empty() || !sprite || sprite.texture->width() <= 0 || sprite.texture->height() <= 0)
    return false;
  // Out-quad: the dots leave fast and settle.
  const float travel = 1 - (1 - t) * (1 - t);
  engine::Color c = color;
  // Halfway through the flight (t = 0.5) a dot has covered 0.75 of its way, keeps half its alpha
  // and is drawn at 0.75 of its size.
  c.a *= alpha() * (1 - t);
  const float grow = 1 - 0.5f * t;

  const engine::Texture& tex = *sprite.texture;
  const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
  const float u0 = sprite.rect.x / w, u1 = (sprite.rect.x + sprite.rect.width) / w;
  // The sprite's rect counts y from the bottom while v runs from the top, hence the flip: y 0 and
  // height 16 in a texture 64 high give vTop 0.75 and vBottom 1.
  const float vTop = 1.0f - (sprite.rect.y + sprite.rect.height) / h, vBottom = 1.0f - sprite.rect.y / h;

  const engine::Vec3 origin = transform().position();
  // Bursts append to one shared batch: room for this one without giving up the vectors' doubling,
  // or a thousand bursts would copy the batch a thousand times.
  if (vertices.capacity() < vertices.size() + dots.size() * 4)
    vertices.reserve(std::max(vertices.size() + dots.size() * 4, vertices.capacity() * 2));
  if (indices.capacity() < indices.size() + dots.size() * 6)
    indices.reserve(std::max(indices.size() + dots.size() * 6, indices.capacity() * 2));
  // Written in place: four corners and two triangles a dot.
  const std::size_t firstVertex = vertices.size(), firstIndex = indices.size();
  vertices.resize(firstVertex + dots.size() * 4);
  indices.resize(firstIndex + dots.size() * 6);
  // Taken only after both resizes, which may move the storage.
  engine::Vertex* v = vertices.data() + firstVertex;
  int* out = indices.data() + firstIndex;
  int first = static_cast<int>(firstVertex);
  for (const Dot& dot : dots) {
    const float half = 0.5f * dotSize * dot.size * grow;
    const engine::Vec2 centre{origin.x + dot.direction.x * flightDistance * dot.reach * travel,
                              origin.y + dot.direction.y * flightDistance * dot.reach * travel};
    *v++ = engine::Vertex::Make(m.Apply(engine::Vec2{centre.x - half, centre.y + half}), c, {u0, vTop});
    *v++ = engine::Vertex::Make(m.Apply(engine::Vec2{centre.x + half, centre.y + half}), c, {u1, vTop});
    *v++ = engine::Vertex::Make(m.Apply(engine::Vec2{centre.x + half, centre.y - half}), c, {u1, vBottom});
    *v++ = engine::Vertex::Make(m.Apply(engine::Vec2{centre.x - half, centre.y - half}), c, {u0, vBottom});
    // Indices count from the start of the whole vertex list: a burst added after 8 vertices begins
    // with 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) *out++ = first + k;
    first += 4;
  }
  return true;
}

}  // namespace game
