/*
 * Draws a mesh while redoing only the work that its changes call for. If the backend keeps
 * geometry, Draw hands over to DrawRetained, which stores vertices in local space and passes the
 * matrix and alpha with the draw. Otherwise a slot per camera and pass holds vertices already in
 * screen space with alpha multiplied in, and big meshes are culled through a shared grid. Both
 * paths compare the mesh's geometry version, colour epoch and log position with what they last
 * applied, and count translucent vertices to know when blending can be skipped.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/rect_bounds.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

// Exact comparison is intended: the slightest difference means that the cached screen positions
// are stale.
bool SameMap(const Affine& x, const Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool MeshRenderer::WorldBounds(Rect& bounds) const {
  if (!mesh || mesh->vertexCount() == 0) {
    bounds = {};
    return true;
  }
  bounds = TransformRect(transform().WorldMatrix(), mesh->localBounds());
  return true;
}

// Writes the colours of a vertex range with the renderer's alpha multiplied in, so a new alpha
// means rewriting the whole slot. The range must lie within both the mesh and the slot.
void MeshRenderer::WriteColors(Slot& slot, int first, int count) {
  const std::vector<Color>& colors = mesh->colors();
  const float a = alpha();
  for (int i = first; i < first + count; ++i) {
    const Color& c = colors[static_cast<std::size_t>(i)];
    Vertex& v = slot.vertices[static_cast<std::size_t>(i)];
    const std::uint8_t before = v.a;
    v.r = Color::ToByte(c.r);
    v.g = Color::ToByte(c.g);
    v.b = Color::ToByte(c.b);
    v.a = Color::ToByte(c.a * a);
    // Keeps the count current without a rescan: alpha going from 255 to 128 adds 1, from 128 to
    // 255 takes 1 away, and from 128 to 64 changes nothing. It holds only if the count matched the
    // vertices beforehand.
    slot.translucent += (v.a < 255) - (before < 255);
  }
  lastDraw_.verticesRecoloured += count;
}

// Decides which triangles the slot draws. slot.matrix must already be the current one, since its
// inverse maps the screen back into the mesh's space.
void MeshRenderer::ChooseTriangles(Slot& slot, const Mesh& m, const Rect& pixels) {
  slot.pixels = pixels;
  slot.culled = false;
  // Below this size the full list is drawn; culled is already false.
  if (m.triangles().size() / 3 < CULL_MIN_TRIANGLES) return;
  // One grid serves all slots because it is built in local space, independent of camera and
  // matrix.
  if (gridMesh_.lock() != mesh || gridVersion_ != m.geometryVersion()) {
    grid_.Build(m.vertices(), m.triangles(), m.localBounds());
    gridMesh_ = mesh;
    gridVersion_ = m.geometryVersion();
  }
  // The camera's pixels in the mesh's space, a little wider so that edge triangles are never lost.
  const Rect wide{pixels.x - 2, pixels.y - 2, pixels.width + 4, pixels.height + 4};
  const Rect area = TransformRect(slot.matrix.Inverse(), wide);
  // When Query returns false, Draw ignores slot.visible and uses the mesh's full list.
  slot.culled = grid_.Query(area, m.triangles(), slot.visible);
}

RetainedMesh* MeshRenderer::RetainedFor(Graphics& graphics) {
  // The kept mesh belongs to one backend, so another Graphics starts over. A null result is
  // remembered too, and CreateRetainedMesh is not asked again on each draw.
  if (retained_.graphics != &graphics) {
    retained_ = Retained{};
    retained_.graphics = &graphics;
    retained_.kept = graphics.CreateRetainedMesh();
  }
  return retained_.kept.get();
}

// Unlike WriteColors, this leaves the renderer's alpha out. Alpha goes to the backend with each
// draw, so a fade uploads no vertices.
void MeshRenderer::CopyColors(int first, int count) {
  const std::vector<Color>& colors = mesh->colors();
  for (int i = first; i < first + count; ++i) {
    const Color& c = colors[static_cast<std::size_t>(i)];
    Vertex& v = retained_.vertices[static_cast<std::size_t>(i)];
    const std::uint8_t before = v.a;
    v.r = Color::ToByte(c.r);
    v.g = Color::ToByte(c.g);
    v.b = Color::ToByte(c.b);
    v.a = Color::ToByte(c.a);
    retained_.translucent += (v.a < 255) - (before < 255);
  }
  lastDraw_.verticesRecoloured += count;
}

void MeshRenderer::DrawRetained(DrawContext& context, RetainedMesh& kept) {
  Retained& r = retained_;
  const Mesh& m = *mesh;
  const int count = m.vertexCount();
  const auto& log = m.colorLog();
  // A full upload, also taken when the backend holds a different number of vertices than the mesh.
  if (r.mesh.lock() != mesh || r.geometryVersion != m.geometryVersion() || kept.vertexCount() != count) {
    // New vertices are opaque white until their colours are written.
    r.vertices.assign(static_cast<std::size_t>(count), Vertex{});
    r.translucent = 0;
    const std::vector<Vec3>& positions = m.vertices();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      r.vertices[i].x = positions[i].x;
      r.vertices[i].y = positions[i].y;
    }
    CopyColors(0, count);
    // Indices are never negative here (trianglesValid), so they read the same as unsigned.
    const std::vector<int>& triangles = m.triangles();
    kept.SetGeometry(r.vertices,
                     std::span<const std::uint32_t>(reinterpret_cast<const std::uint32_t*>(triangles.data()),
                                                    triangles.size()));
    r.mesh = mesh;
    r.geometryVersion = m.geometryVersion();
    r.colorEpoch = m.colorEpoch();
    r.logApplied = log.size();
    lastDraw_.verticesTransformed = count;
  } else if (r.colorEpoch != m.colorEpoch()) {
    CopyColors(0, count);
    kept.UpdateVertices(0, r.vertices);
    r.colorEpoch = m.colorEpoch();
    r.logApplied = log.size();
  } else {
    // Ranges that touch or nearly touch go up as one write.
    constexpr int MERGE_GAP = 16;
    int first = 0, end = -1;
    // Does nothing for the initial empty range, where end is below first.
    const auto send = [&] {
      if (end > first)
        kept.UpdateVertices(
            first, std::span<const Vertex>(r.vertices)
                       .subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)));
    };
    for (std::size_t i = r.logApplied; i < log.size(); ++i) {
      const Mesh::ColorRange& range = log[i];
      CopyColors(range.first, range.count);
      // Ranges 0..3 and 10..13 merge, since 10 <= 4 + 16, and go up as 0..13. Vertices 4..9 are
      // sent again unchanged, which is harmless because r.vertices is current. A range that starts
      // before the pending one is sent separately.
      if (end >= first && range.first >= first && range.first <= end + MERGE_GAP) {
        end = std::max(end, range.first + range.count);
        continue;
      }
      send();
      first = range.first;
      end = range.first + range.count;
    }
    send();
    r.logApplied = log.size();
  }
  lastDraw_.trianglesDrawn = static_cast<int>(m.triangles().size() / 3);
  const float a = alpha();
  // The opaque flag needs both opaque vertices and an alpha that rounds to 255, as alpha is not
  // part of the stored colours.
  kept.Draw(context.worldToScreen() * transform().WorldMatrix(), nullptr, a,
            r.translucent == 0 && Color::ToByte(a) == 255);
  ++context.stats().geometryCalls;
}

void MeshRenderer::Draw(DrawContext& context) {
  // Cleared before the early returns so that a skipped draw reports zero work.
  lastDraw_ = {};
  if (!mesh || mesh->vertexCount() == 0 || mesh->triangles().empty()) return;
  if (!mesh->trianglesValid()) {
    if (!warnedInvalid_) {
      warnedInvalid_ = true;
      Log::Warning("MeshRenderer: '" + gameObject().name() +
                   "' has triangles naming missing vertices; not drawn");
    }
    return;
  }
  // A mesh that becomes valid and later breaks again is reported again.
  warnedInvalid_ = false;
  if (RetainedMesh* kept = RetainedFor(context.graphics())) {
    DrawRetained(context, *kept);
    return;
  }

  // Slots hold screen positions, so each camera and pass needs its own.
  Slot& slot = slots_.For(context.camera(), context.pass());
  const Mesh& m = *mesh;
  const int count = m.vertexCount();
  const Affine matrix = context.worldToScreen() * transform().WorldMatrix();

  const bool newGeometry = slot.mesh.lock() != mesh || slot.geometryVersion != m.geometryVersion() ||
                           slot.vertices.size() != static_cast<std::size_t>(count);
  if (newGeometry) {
    // New vertices are opaque white until their colours are written.
    slot.vertices.assign(static_cast<std::size_t>(count), Vertex{});
    slot.translucent = 0;
    slot.mesh = mesh;
    slot.geometryVersion = m.geometryVersion();
    // Mesh epochs start at 1 and only grow, so 0 never matches and forces a full colour write
    // below.
    slot.colorEpoch = 0;
  }
  const Rect pixels = context.camera().ScreenPixelRect();
  const bool moved = newGeometry || !SameMap(slot.matrix, matrix);
  if (moved) {
    const std::vector<Vec3>& positions = m.vertices();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      Vec2 p = matrix.Apply(positions[i].xy());
      slot.vertices[i].x = p.x;
      slot.vertices[i].y = p.y;
    }
    // Must be stored before ChooseTriangles, which inverts it.
    slot.matrix = matrix;
    lastDraw_.verticesTransformed = count;
  }
  // The visible set depends on the matrix and on the camera's pixel rectangle, so a change of
  // either one selects again.
  if (moved || !(slot.pixels == pixels)) ChooseTriangles(slot, m, pixels);
  if (slot.colorEpoch != m.colorEpoch() || slot.alpha != alpha()) {
    WriteColors(slot, 0, count);
    slot.colorEpoch = m.colorEpoch();
    slot.alpha = alpha();
    // The full write already covers the logged ranges, so they are marked as applied.
    slot.logApplied = m.colorLog().size();
  } else {
    const auto& log = m.colorLog();
    // Within one epoch the log only grows, so logApplied remains a valid starting point.
    for (std::size_t i = slot.logApplied; i < log.size(); ++i) WriteColors(slot, log[i].first, log[i].count);
    slot.logApplied = log.size();
  }

  const std::vector<int>& triangles = slot.culled ? slot.visible : m.triangles();
  lastDraw_.trianglesDrawn = static_cast<int>(triangles.size() / 3);
  // Vertex alpha already includes the renderer's alpha here, so the translucent count alone
  // decides whether the draw is opaque.
  context.DrawGeometry(nullptr, slot.vertices.data(), count, triangles.data(),
                       static_cast<int>(triangles.size()), slot.translucent == 0);
}

}  // namespace engine
