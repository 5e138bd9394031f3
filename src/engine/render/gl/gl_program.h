#pragma once

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_object.h"

namespace engine {

// Where the vertex attributes of every program live, matching the layout of engine::Vertex.
enum GlAttribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_UV = 2 };

// One of the backend's two shader programs: vertex colours alone, or a texture under them. Every
// position goes through one affine map to clip space (u_x, u_y), so static geometry moves with the
// camera without being touched on the CPU.
struct GlProgram {
  GlObject program;
  GLint x = -1, y = -1;  // rows of the map from positions to clip space
  GLint alpha = -1;      // multiplies every vertex alpha
  GLint uv = -1;         // scale (xy) and offset (zw) of texture coordinates
  GLint texMul = -1, texAdd = -1, sampler = -1;

  // Compiles and links; fails with the compiler's words when that fails.
  static Result<GlProgram> Build(bool textured);
};

// Compiles two shaders and links them, with a_position, a_color and a_uv at the GlAttribute
// locations; fails with the compiler's words when that fails.
Result<GlObject> LinkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
