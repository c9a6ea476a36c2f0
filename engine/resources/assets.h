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
struct LoadContext;

class Assets {
 public:
  explicit Assets(Resources& resources) : resources_(resources) {}

  // assets/materials/NAME.json; null when missing.
  std::shared_ptr<Material> Material(const std::string& name, const LoadContext* ctx = nullptr);
  // An image file (png, jpg) at NAME; null when missing.
  std::shared_ptr<engine::Texture> Texture(const std::string& name);
  // A sound file (wav, ogg, flac) at NAME; null when missing.
  std::shared_ptr<AudioClip> Clip(const std::string& name);
  void Clear();

 private:
  Resources& resources_;
  std::map<std::string, std::shared_ptr<engine::Material>> materials_;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace engine
