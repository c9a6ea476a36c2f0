// Materials and textures.
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace engine {

// Makes single-coloured textures, answers for material properties by name, and loads materials and
// textures from JSON. Property access sends the built-in colour names to their own fields and
// other names to maps. A field loader takes a name, which it looks up in the engine's assets, or
// for materials also an inline object, which MaterialFromJson reads key by key. Failed lookups and
// unknown keys are reported as load errors with the place they came from.
std::shared_ptr<Texture> Texture::Solid(glm::vec4 c, int size) {
  auto t = std::make_shared<Texture>();
  t->name = "solid";
  t->width = t->height = size;
  // Widened before multiplying, so the byte count is not computed in int.
  t->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  // Clamping keeps the byte from wrapping, and adding 0.5 rounds to nearest: 0.5 becomes 127.5,
  // then 128.
  for (std::size_t i = 0; i < t->rgba.size(); i += 4)
    for (int k = 0; k < 4; ++k) t->rgba[i + k] = static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
  return t;
}

bool Material::transparent() const {
  // An explicit queue overrides the shader name: 2999 is opaque even for a "Transparent" shader,
  // 3000 is transparent.
  if (renderQueue >= 0) return renderQueue >= 3000;
  return shader.find("Transparent") != std::string::npos || shader == "Text" || shader == "Particle" ||
         shader == "Overlay";
}

glm::vec4 Material::GetColor(const std::string& p) const {
  if (p == "_Color") return color;
  if (p == "_EmissionColor") return emission;
  auto it = colors.find(p);
  // An unset colour reads as zeros and, unlike operator[], the lookup adds no entry.
  return it == colors.end() ? glm::vec4(0.0f) : it->second;
}
void Material::SetColor(const std::string& p, glm::vec4 v) {
  if (p == "_Color")
    color = v;
  else if (p == "_EmissionColor")
    emission = v;
  else
    colors[p] = v;
}
bool Material::HasProperty(const std::string& p) const {
  // The three built-in names count as present even when no texture is set.
  return p == "_Color" || p == "_MainTex" || p == "_EmissionColor" || colors.count(p) || floats.count(p);
}
float Material::GetFloat(const std::string& p) const {
  auto it = floats.find(p);
  return it == floats.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& p, float v) { floats[p] = v; }
// A material has one offset and one scale, for its main texture, so the property name is ignored
// here and in the accessors below.
void Material::SetTextureOffset(const std::string&, glm::vec2 o) { mainTextureOffset = o; }
void Material::SetTextureScale(const std::string&, glm::vec2 s) { mainTextureScale = s; }
glm::vec2 Material::GetTextureOffset(const std::string&) const { return mainTextureOffset; }
glm::vec2 Material::GetTextureScale(const std::string&) const { return mainTextureScale; }
void Material::SetTexture(const std::string&, std::shared_ptr<Texture> t) { mainTexture = std::move(t); }

std::shared_ptr<Material> MaterialFromJson(const Json& j, const std::string& where) {
  auto fail = [&](const std::string& m) -> void { throw LoadError(where + ": material: " + m); };
  if (!j.is_object()) fail("expected an object");
  auto m = std::make_shared<Material>();
  // The loaders take a context that refers to a scene; this empty one fills that place and lasts
  // only for the call.
  Scene dummy("material");
  LoadContext ctx{dummy, nullptr, where, "", ""};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    // Set before the value is read, so the context names the key in hand, such as
    // "material.offset".
    ctx.field = "material." + k;
    if (k == "shader") {
      LoadString(m->shader, *it, ctx);
    } else if (k == "color") {
      LoadVec(&m->color[0], 4, *it, ctx);
    } else if (k == "emission") {
      LoadVec(&m->emission[0], 4, *it, ctx);
    } else if (k == "texture") {
      std::string name;
      LoadString(name, *it, ctx);
      m->mainTexture = Engine::Get().assets().LoadTexture(name);
      if (!m->mainTexture) ctx.Fail("no texture '" + name + "'");
    } else if (k == "offset") {
      LoadVec(&m->mainTextureOffset[0], 2, *it, ctx);
    } else if (k == "tiling") {
      LoadVec(&m->mainTextureScale[0], 2, *it, ctx);
    } else if (k == "renderQueue") {
      LoadNumber(m->renderQueue, *it, ctx);
    } else if (k == "colors") {
      if (!it->is_object()) ctx.Fail("expected an object of colours");
      // operator[] creates the entry, and LoadVec then writes its four floats in place.
      for (auto c = it->begin(); c != it->end(); ++c) LoadVec(&m->colors[c.key()][0], 4, *c, ctx);
    } else if (k == "floats") {
      if (!it->is_object()) ctx.Fail("expected an object of numbers");
      for (auto c = it->begin(); c != it->end(); ++c) LoadNumber(m->floats[c.key()], *c, ctx);
    } else {
      // Refusing unknown keys keeps a misspelt one from being silently ignored.
      ctx.Fail("unknown key");
    }
  }
  return m;
}

void FieldTraits<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& v, const Json& j, const LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
  } else if (j.is_string()) {
    v = Engine::Get().assets().LoadMaterial(j.get<std::string>());
    if (!v) c.Fail("no material '" + j.get<std::string>() + "' (assets/materials)");
  } else if (j.is_object()) {
    // Carries the outer file, object and field into errors raised inside the inline material.
    std::string where = c.file + ": object '" + c.objectPath + "': field '" + c.field + "'";
    // An inline object builds a new material on each load, so changing it does not affect other
    // fields.
    v = MaterialFromJson(j, where);
  } else {
    c.Fail("expected a material name or an inline material");
  }
}

void FieldTraits<std::shared_ptr<Texture>>::Load(std::shared_ptr<Texture>& v, const Json& j, const LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  // Textures have no inline form: only null or a name is accepted.
  if (!j.is_string()) c.Fail("expected a texture name");
  v = Engine::Get().assets().LoadTexture(j.get<std::string>());
  if (!v) c.Fail("no texture '" + j.get<std::string>() + "'");
}

}  // namespace engine
