/*
 * Builds shader programs from the GLSL sources embedded here. Build pairs the shared vertex shader
 * with one of two fragment shaders and passes them to LinkProgram, which compiles each through
 * Compile, fixes the attribute locations and links. A compile or link failure comes back as a
 * Result error that ends with the text from InfoLog. On success Build looks up the uniforms and
 * gives some of them starting values, so a GL context must be current throughout.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

namespace engine {
namespace {

// u_uv scales by xy, then offsets by zw: with (1, -1, 0, 1) a v of 0.25 becomes 0.75, which flips
// the texture vertically.
constexpr const char* VERTEX_SOURCE = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec3 u_x;
uniform vec3 u_y;
uniform vec4 u_uv;
uniform float u_alpha;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
  vec3 p = vec3(a_position, 1.0);
  gl_Position = vec4(dot(u_x, p), dot(u_y, p), 0.0, 1.0);
  v_color = vec4(a_color.rgb, a_color.a * u_alpha);
  v_uv = a_uv * u_uv.xy + u_uv.zw;
}
)";

// Texels are scaled and offset before the vertex colour modulates them, so an alpha-only texture
// reads as white with its alpha, as the SDL path uploads it.
constexpr const char* TEXTURED_FRAGMENT_SOURCE = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_texMul;
uniform vec4 u_texAdd;
void main() {
  gl_FragColor = (texture2D(u_texture, v_uv) * u_texMul + u_texAdd) * v_color;
}
)";

constexpr const char* COLOR_FRAGMENT_SOURCE = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length, so 1 is an empty log just as 0 is.
  if (length <= 1) return "no log";
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

Result<GlObject> Compile(GLenum type, const char* source) {
  // Owned from here on, so the failure return below deletes the shader, after InfoLog has read
  // from it.
  GlObject shader(GlObject::Kind::Shader, glCreateShader(type));
  if (!shader) return Error("glCreateShader failed");
  glShaderSource(shader.get(), 1, &source, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    return Error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader does not compile: " + InfoLog(shader.get(), false));
  }
  return shader;
}

}  // namespace

Result<GlObject> LinkProgram(const char* vertexSource, const char* fragmentSource) {
  auto vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  if (!vertex) return vertex;
  auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment) return fragment;
  GlObject program(GlObject::Kind::Program, glCreateProgram());
  if (!program) return Error("glCreateProgram failed");
  const GLuint id = program.get();
  glAttachShader(id, vertex->get());
  glAttachShader(id, fragment->get());
  // Bound locations take effect at the next link, so these calls must stay ahead of glLinkProgram.
  glBindAttribLocation(id, ATTRIB_POSITION, "a_position");
  glBindAttribLocation(id, ATTRIB_COLOR, "a_color");
  glBindAttribLocation(id, ATTRIB_UV, "a_uv");
  glLinkProgram(id);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) return Error("shaders do not link: " + InfoLog(id, true));
  // GL keeps a deleted shader alive while it is attached; detaching lets both go when their
  // GlObjects leave scope.
  glDetachShader(id, vertex->get());
  glDetachShader(id, fragment->get());
  return program;
}

Result<GlProgram> GlProgram::Build(bool textured) {
  auto program = LinkProgram(VERTEX_SOURCE, textured ? TEXTURED_FRAGMENT_SOURCE : COLOR_FRAGMENT_SOURCE);
  if (!program) return Error(program.error());
  GlProgram p;
  p.program = std::move(*program);
  const GLuint id = p.program.get();
  // A uniform the linked program does not use gives -1, as the texture ones do for the colour-only
  // program.
  p.x = glGetUniformLocation(id, "u_x");
  p.y = glGetUniformLocation(id, "u_y");
  p.alpha = glGetUniformLocation(id, "u_alpha");
  p.uv = glGetUniformLocation(id, "u_uv");
  p.texMul = glGetUniformLocation(id, "u_texMul");
  p.texAdd = glGetUniformLocation(id, "u_texAdd");
  p.sampler = glGetUniformLocation(id, "u_texture");
  // glUniform calls write to the program in use. Afterwards no program is bound, so a caller must
  // bind its own before drawing.
  glUseProgram(id);
  glUniform1f(p.alpha, 1.0f);
  glUniform4f(p.uv, 1, 1, 0, 0);
  if (p.sampler >= 0) glUniform1i(p.sampler, 0);
  glUseProgram(0);
  return p;
}

}  // namespace engine
