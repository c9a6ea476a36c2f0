// Loaded assets by name, each loaded once: materials, textures, audio clips.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Resources;
class Material;
class Texture;
class AudioClip;
class Mesh;

class Assets {
 public:
  explicit Assets(Resources& resources) : resources_(resources) {}

  // assets/materials/NAME.json; null when missing.
  std::shared_ptr<Material> LoadMaterial(const std::string& name);
  // An image file (png, jpg) at NAME; null when missing.
  std::shared_ptr<Texture> LoadTexture(const std::string& name);
  // A sound file (wav, ogg, flac) at NAME; null when missing.
  std::shared_ptr<AudioClip> LoadClip(const std::string& name);
  void Clear();
  // Built-in shapes by their description, shared while in use.
  std::map<std::string, std::weak_ptr<Mesh>>& meshCache() { return meshes_; }

 private:
  Resources& resources_;
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::map<std::string, std::weak_ptr<Mesh>> meshes_;
};

}  // namespace engine
