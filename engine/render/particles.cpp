// Particle simulation on the CPU.
#include "engine/render/particles.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

// Each frame Update turns elapsed time into Emit calls while playing, then ages, moves, recolours
// and removes the particles. Play only arms the emitter, so a burst made by calling Emit directly
// still moves and dies without it.
void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Emit(int count) {
  Random& rnd = Engine::Get().random();
  glm::vec3 origin = transform().position();
  // Once maxParticles are alive the rest of the request is dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    glm::vec3 dir = rnd.onUnitSphere();
    p.position = origin + dir * shapeRadius * rnd.value();
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    particles_.push_back(p);
  }
}

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() {
  float dt = Engine::Get().time().deltaTime;
  if (playing_) {
    elapsed_ += dt;
    emitCarry_ += emissionRate * dt;
    int n = static_cast<int>(emitCarry_);
    // The fraction is kept: 10 per second at 0.25 s gives 2.5, so 2 are emitted and 0.5 carries
    // over, making 3 next time.
    emitCarry_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
    if (!loop && elapsed_ >= duration) playing_ = false;
  }
  for (auto& p : particles_) {
    p.life += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    // A lifetime of zero skips the division and counts as fully aged.
    float t = p.lifetime > 0 ? std::min(1.0f, p.life / p.lifetime) : 1.0f;
    p.color = startColor + (endColor - startColor) * t;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.life >= p.lifetime; }),
                   particles_.end());
}

}  // namespace engine
