// Asset caches: each material, texture and clip is loaded once and shared.
#include "engine/resources/assets.h"

#include <nlohmann/json.hpp>
#include <sndfile.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/resources/text_file.h"

namespace engine {

// A hit hands back the shared object itself, so an edit through one pointer shows for every
// holder. A missing file gives null and is not remembered, so the next call searches again. An
// unreadable or malformed file throws instead, and nothing is stored, because the cache entry is
// written last.
std::shared_ptr<Material> Assets::LoadMaterial(const std::string& name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  auto file = resources_.FindFile("materials/" + name, {".json"});
  if (!file) return nullptr;
  TextFile read = ReadTextFile(*file);
  if (!read.text) throw LoadError(*file + ": " + read.problem);
  Json j = ParseJsonText(*read.text, *file);
  std::shared_ptr<Material> m;
  // An empty scene, there only because LoadContext has to refer to one.
  Scene none("material");
  WithJsonErrorsAsLoadErrors(LoadContext{none, nullptr, *file, "", ""}, [&] { m = MaterialFromJson(j, *file); });
  m->name = name;
  materials_[name] = m;
  return m;
}

std::shared_ptr<Texture> Assets::LoadTexture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  auto file = resources_.FindFile(name, {".png", ".jpg"});
  if (!file) return nullptr;
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, which is what makes the w * h
  // * 4 copy below right.
  unsigned char* pixels = stbi_load(file->c_str(), &w, &h, &n, 4);
  if (!pixels) {
    LogLine("Texture " + *file + " could not be decoded");
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  t->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  textures_[name] = t;
  return t;
}

std::shared_ptr<AudioClip> Assets::LoadClip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  auto file = resources_.FindFile(name, {".wav", ".ogg", ".flac"});
  if (!file) return nullptr;
  SF_INFO info{};
  SNDFILE* snd = sf_open(file->c_str(), SFM_READ, &info);
  if (!snd) {
    LogLine("Sound " + *file + " could not be decoded");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->frequency = info.samplerate;
  clip->channels = info.channels;
  clip->samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  sf_count_t got = sf_readf_float(snd, clip->samples.data(), info.frames);
  // The header's frame count is only a promise. If it says 1000 stereo frames and 900 decode, the
  // buffer shrinks from 2000 samples to 1800.
  clip->samples.resize(static_cast<std::size_t>(got) * info.channels);
  sf_close(snd);
  clips_[name] = clip;
  return clip;
}

// Drops only the cache's own references, so assets still held elsewhere live on. The mesh cache is
// left alone.
void Assets::Clear() {
  materials_.clear();
  textures_.clear();
  clips_.clear();
}

}  // namespace engine
