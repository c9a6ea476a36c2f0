// Textures and materials: colour, texture with offset and scale, named properties, a shader by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/registry.h"

namespace engine {

class Texture {
 public:
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
  bool filterLinear = true;
  bool repeat = false;
  std::uint64_t version = 1;       // bumped when pixels change, so the renderer re-uploads

  static std::shared_ptr<Texture> Solid(glm::vec4 colour, int size = 4);
};

class Material {
 public:
  std::string name;
  std::string shader = "Diffuse";  // "Diffuse", "Unlit", "UnlitTransparent", "Transparent", "Text"...
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};
  glm::vec4 emission{0.0f};
  int renderQueue = -1;  // -1: from the shader (transparent shaders draw after opaque ones)
  std::map<std::string, glm::vec4, std::less<>> colors;  // named colour properties other than "_Color"
  std::map<std::string, float, std::less<>> floats;

  bool transparent() const;
  glm::vec4 GetColor(const std::string& property) const;  // "_Color" is the main colour
  void SetColor(const std::string& property, glm::vec4 value);
  bool HasProperty(const std::string& property) const;
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  void SetTextureOffset(const std::string& property, glm::vec2 offset);  // "_MainTex"
  void SetTextureScale(const std::string& property, glm::vec2 scale);
  glm::vec2 GetTextureOffset(const std::string& property) const;
  glm::vec2 GetTextureScale(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

// A material field: a name under assets/materials (shared by every user) or an inline object.
template <>
struct FieldTraits<std::shared_ptr<Material>> : PlainCopy<std::shared_ptr<Material>> {
  static void Load(std::shared_ptr<Material>& v, const Json& j, const LoadContext& c);
};
template <>
struct FieldTraits<std::shared_ptr<Texture>> : PlainCopy<std::shared_ptr<Texture>> {
  static void Load(std::shared_ptr<Texture>& v, const Json& j, const LoadContext& c);
};

// Builds a material from its JSON description (shader, color, texture, offset, scale, emission,
// renderQueue, colors, floats); errors are LoadErrors starting with `where`.
std::shared_ptr<Material> MaterialFromJson(const Json& j, const std::string& where);

}  // namespace engine
