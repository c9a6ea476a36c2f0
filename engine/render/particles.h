// CPU-simulated particle emitter, drawn as camera-facing quads.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 1.0f;
  float life = 0.0f, lifetime = 1.0f;
};

class ParticleSystem : public Component {
 public:
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.5f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;           // world units per second squared, along -y
  float emissionRate = 0.0f;      // particles per second while playing
  float shapeRadius = 0.0f;       // spawn inside this sphere
  bool playOnAwake = false;
  bool loop = false;
  float duration = 1.0f;
  int maxParticles = 500;
  std::shared_ptr<Material> material;

  void Emit(int count);
  void Play();
  void Stop();   // no new particles; live ones finish
  void Clear();  // removes live particles
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0.0f, emitCarry_ = 0.0f;
};

}  // namespace engine
