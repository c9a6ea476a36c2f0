// The renderer's shader programs. Sources keep to what compiles both as GLSL 3.30 core and as
// GLSL ES 3.00, so the same renderer can run on a phone's GL ES.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/gl.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false and fills error.
  bool Build(const std::string& vertex, const std::string& fragment, bool es, std::string& error);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name);  // cached; -1 when the program does not use it

 private:
  // Looked up by the caller's characters: a long name would otherwise make a string every draw.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> uniforms_;
};

enum class ShaderKind { Lit, Depth, Text, Particle, Copy };

// Source of one stage, without the version line.
const char* ShaderSource(ShaderKind kind, bool fragment);
// "#version 330 core" or "#version 300 es" with default precisions.
std::string ShaderHeader(bool es);

}  // namespace engine
