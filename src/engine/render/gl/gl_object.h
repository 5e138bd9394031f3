#pragma once

#include <utility>

#include "engine/render/gl/gl_api.h"

namespace engine {

// Owns one GL object name (a buffer, texture, shader or program) and deletes it with the matching
// call. Objects of a context that is gone are Abandoned: their names are forgotten without a GL call.
class GlObject {
 public:
  enum class Kind { Buffer, Texture, Shader, Program };

  GlObject() = default;
  GlObject(Kind kind, GLuint name) : kind_(kind), name_(name) {}
  ~GlObject() { Reset(); }
  GlObject(GlObject&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      Reset();
      kind_ = other.kind_;
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  static GlObject NewBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return {Kind::Buffer, name};
  }
  static GlObject NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return {Kind::Texture, name};
  }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Abandon() { name_ = 0; }
  void Reset() {
    if (name_ == 0) return;
    switch (kind_) {
      case Kind::Buffer:
        glDeleteBuffers(1, &name_);
        break;
      case Kind::Texture:
        glDeleteTextures(1, &name_);
        break;
      case Kind::Shader:
        glDeleteShader(name_);
        break;
      case Kind::Program:
        glDeleteProgram(name_);
        break;
    }
    name_ = 0;
  }

 private:
  Kind kind_ = Kind::Buffer;
  GLuint name_ = 0;
};

}  // namespace engine
