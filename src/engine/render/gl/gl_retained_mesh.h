#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_object.h"
#include "engine/render/retained_mesh.h"

namespace engine {

class GlGraphics;

// A RetainedMesh in static GL buffers. With 32-bit indices it is one vertex and one index buffer;
// without them (GL ES 2.0 guarantees only 16-bit indices) the triangles are split into chunks of
// at most 65,536 vertices each, vertices copied into every chunk that uses them.
class GlRetainedMesh : public RetainedMesh {
 public:
  GlRetainedMesh(GlGraphics& graphics, std::weak_ptr<const void> alive);
  ~GlRetainedMesh() override;

  void SetGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) override;
  void UpdateVertices(int first, std::span<const Vertex> vertices) override;
  void Draw(const Affine& localToScreen, const std::shared_ptr<Texture>& texture, float alpha,
            bool opaque) override;
  int vertexCount() const override { return vertexCount_; }

  int chunkCount() const { return static_cast<int>(chunks_.size()); }

 private:
  static constexpr std::size_t MAX_SHORT_VERTICES = 65536;

  struct Chunk {
    GlObject vertices, indices;
    int indexCount = 0;
    // Which mesh vertices the chunk holds: first .. first + count - 1 in order when `contiguous`;
    // else the chunk's own copy of them and where each mesh vertex sits in it.
    bool contiguous = true;
    int first = 0, count = 0;
    std::vector<Vertex> copy;
    std::unordered_map<int, int> localOf;
  };

  void Release();
  void Upload(Chunk& chunk, std::span<const Vertex> vertices, const void* indices, std::size_t indexBytes);
  void SplitIntoChunks(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

  GlGraphics& graphics_;
  std::weak_ptr<const void> alive_;
  std::vector<Chunk> chunks_;
  int vertexCount_ = 0;
  bool shortIndices_ = false;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
