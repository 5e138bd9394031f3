/*
 * Keeps a triangle mesh in GPU buffers, so that drawing it again takes only a new map and the draw
 * calls. SetGeometry checks the indices and uploads one chunk, or several through SplitIntoChunks
 * when 16-bit indices cannot reach all the vertices. UpdateVertices writes changed vertices into
 * the chunks that hold them, and Draw walks the chunks after GlGraphics::Prepare. The mesh may
 * outlive the graphics object it refers to, so alive_ is checked before that object or GL is used.
 */
#include "engine/render/gl/gl_retained_mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_graphics.h"

namespace engine {

GlRetainedMesh::GlRetainedMesh(GlGraphics& graphics, std::weak_ptr<const void> alive)
    : graphics_(graphics), alive_(std::move(alive)), shortIndices_(!graphics.uintIndices_) {}

GlRetainedMesh::~GlRetainedMesh() {
  Release();
}

void GlRetainedMesh::Release() {
  // Clearing the chunks would delete their buffers through GL, so with the context gone the names
  // are dropped first.
  if (alive_.expired())
    for (Chunk& c : chunks_) {
      c.vertices.Abandon();
      c.indices.Abandon();
    }
  chunks_.clear();
  vertexCount_ = 0;
}

// `indices` is untyped because its width varies. glBufferData copies the data, so callers may pass
// temporary vectors.
void GlRetainedMesh::Upload(Chunk& chunk, std::span<const Vertex> vertices, const void* indices,
                            std::size_t indexBytes) {
  chunk.vertices = GlObject::NewBuffer();
  chunk.indices = GlObject::NewBuffer();
  glBindBuffer(GL_ARRAY_BUFFER, chunk.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices, GL_STATIC_DRAW);
}

void GlRetainedMesh::SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
  if (alive_.expired()) return;
  // The old mesh goes before the new one is checked, so a refused mesh leaves nothing to draw.
  Release();
  indices = indices.first(indices.size() - indices.size() % 3);
  const auto n = vertices.size();
  if (std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
    Log::Error("Graphics: a retained mesh names vertices beyond its " + std::to_string(n) + "; not kept");
    return;
  }
  vertexCount_ = static_cast<int>(n);
  if (indices.empty()) return;
  if (!shortIndices_) {
    Chunk& c = chunks_.emplace_back();
    c.count = vertexCount_;
    c.indexCount = static_cast<int>(indices.size());
    Upload(c, vertices, indices.data(), indices.size_bytes());
    return;
  }
  if (n <= MAX_SHORT_VERTICES) {
    std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
    Chunk& c = chunks_.emplace_back();
    c.count = vertexCount_;
    c.indexCount = static_cast<int>(shorts.size());
    Upload(c, vertices, shorts.data(), shorts.size() * sizeof(std::uint16_t));
    return;
  }
  SplitIntoChunks(vertices, indices);
}

// Triangles are taken in order and a chunk closes when the next one would bring in more vertices
// than 16 bits count. A mesh of quads in order gives chunks of consecutive vertices, updated by
// plain sub-buffer writes; any other keeps a copy to patch.
void GlRetainedMesh::SplitIntoChunks(std::span<const Vertex> vertices,
                                     std::span<const std::uint32_t> indices) {
  // Gives each mesh vertex its index in the open chunk, or -1 when it is not in it.
  std::vector<int> localOf(vertices.size(), -1);
  std::vector<int> order;  // the mesh vertex of each local vertex of the chunk being built
  std::vector<std::uint16_t> shorts;
  const auto close = [&] {
    if (shorts.empty()) return;
    Chunk& c = chunks_.emplace_back();
    c.indexCount = static_cast<int>(shorts.size());
    c.first = order.front();
    c.count = static_cast<int>(order.size());
    // Vertices taken in the order 8, 9, 10 are contiguous from 8; the order 8, 10, 9 is not.
    for (std::size_t i = 0; i < order.size() && c.contiguous; ++i)
      c.contiguous = order[i] == c.first + static_cast<int>(i);
    std::vector<Vertex> gathered;
    gathered.reserve(order.size());
    for (int m : order) gathered.push_back(vertices[static_cast<std::size_t>(m)]);
    if (c.contiguous) {
      Upload(c, vertices.subspan(static_cast<std::size_t>(c.first), order.size()), shorts.data(),
             shorts.size() * sizeof(std::uint16_t));
    } else {
      Upload(c, gathered, shorts.data(), shorts.size() * sizeof(std::uint16_t));
      for (std::size_t i = 0; i < order.size(); ++i) c.localOf.emplace(order[i], static_cast<int>(i));
      c.copy = std::move(gathered);
    }
    // Resets only the entries this chunk used, so closing costs the size of the chunk and not of
    // the mesh.
    for (int m : order) localOf[static_cast<std::size_t>(m)] = -1;
    order.clear();
    shorts.clear();
  };
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    // Counts the corners the open chunk lacks: with 4, 5 and 6 in it, triangle 4, 6, 7 adds one.
    // After close() all three are new again, so a vertex shared across the border is stored in
    // both chunks.
    int fresh = 0;
    for (std::size_t k = 0; k < 3; ++k) fresh += localOf[indices[t + k]] < 0;
    if (order.size() + static_cast<std::size_t>(fresh) > MAX_SHORT_VERTICES) close();
    for (std::size_t k = 0; k < 3; ++k) {
      int& local = localOf[indices[t + k]];
      if (local < 0) {
        local = static_cast<int>(order.size());
        order.push_back(static_cast<int>(indices[t + k]));
      }
      shorts.push_back(static_cast<std::uint16_t>(local));
    }
  }
  // The last chunk is still open when the triangles run out.
  close();
}

// A range reaching outside the mesh is ignored whole. Every chunk is visited, since several may
// hold the same vertex.
void GlRetainedMesh::UpdateVertices(int first, std::span<const Vertex> vertices) {
  if (alive_.expired() || vertices.empty()) return;
  const int end = first + static_cast<int>(vertices.size());
  if (first < 0 || end > vertexCount_) return;
  for (Chunk& c : chunks_) {
    if (c.contiguous) {
      // For a chunk of 50 vertices from 100, an update of 140 to 159 gives lo 140 and hi 150: 10
      // vertices are written at local position 40.
      const int lo = std::max(first, c.first), hi = std::min(end, c.first + c.count);
      if (lo >= hi) continue;
      glBindBuffer(GL_ARRAY_BUFFER, c.vertices.get());
      glBufferSubData(GL_ARRAY_BUFFER,
                      static_cast<GLintptr>(static_cast<std::size_t>(lo - c.first) * sizeof(Vertex)),
                      static_cast<GLsizeiptr>(static_cast<std::size_t>(hi - lo) * sizeof(Vertex)),
                      &vertices[static_cast<std::size_t>(lo - first)]);
      continue;
    }
    // Starts as an empty range, so hi stays below lo if no vertex is found. Changes at local 3 and
    // 7 send 3 to 7 in one write, and the copy supplies the unchanged vertices between them.
    int lo = c.count, hi = -1;
    for (int m = first; m < end; ++m) {
      auto it = c.localOf.find(m);
      if (it == c.localOf.end()) continue;
      c.copy[static_cast<std::size_t>(it->second)] = vertices[static_cast<std::size_t>(m - first)];
      lo = std::min(lo, it->second);
      hi = std::max(hi, it->second);
    }
    if (hi < lo) continue;
    glBindBuffer(GL_ARRAY_BUFFER, c.vertices.get());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(static_cast<std::size_t>(lo) * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(static_cast<std::size_t>(hi - lo + 1) * sizeof(Vertex)),
                    &c.copy[static_cast<std::size_t>(lo)]);
  }
}

void GlRetainedMesh::Draw(const Affine& localToScreen, const std::shared_ptr<Texture>& texture, float alpha,
                          bool opaque) {
  if (alive_.expired() || chunks_.empty() || !graphics_.CanDraw()) return;
  // Blending is left off only without a texture and at full alpha, since a lower alpha has to mix
  // with what is behind.
  if (!graphics_.Prepare(texture.get(), localToScreen, alpha, opaque && !texture && alpha >= 1.0f)) return;
  const GLenum type = shortIndices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (const Chunk& c : chunks_) {
    // Attribute pointers refer to the buffer bound when they are set, so they are set again for
    // each chunk.
    glBindBuffer(GL_ARRAY_BUFFER, c.vertices.get());
    graphics_.PointAttributes(nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.indices.get());
    glDrawElements(GL_TRIANGLES, c.indexCount, type, nullptr);
  }
}

}  // namespace engine
