// The engine's own component types and the fields scene files may set on them.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace engine {

// Fills the registry with the engine's component types, tying each type's name and field names to
// a C++ class and its members. Each Register call starts a chain, and the Field calls behind it
// belong to that type. The strings are what scene files use, so changing one breaks scenes that
// name it, while a C++ member can be renamed if its string stays. Members left out of a chain,
// such as AudioSource's voice and playSerial, are not set through this table.
void RegisterEngineComponents(ComponentRegistry& r) {
  // Transform is registered by name alone and gets no fields from this table.
  r.Register<Transform>("Transform");
  // depth also sets the order in which ObjectOnScreen tries cameras, highest first.
  r.Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearColor", &Camera::clearColor)
      .Field("allowMSAA", &Camera::allowMSAA)
      .Field("isMain", &Camera::isMain);
  // The fields are reached through Collider, so BoxCollider must keep deriving from it.
  r.Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("size", &Collider::size);
  r.Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
  // The scene name is "materials" while the member is sharedMaterials; the other fields in this
  // table carry their member's own name.
  r.Register<MeshRenderer>("MeshRenderer")
      .Field("materials", &Renderer::sharedMaterials)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Field("sortingOrder", &Renderer::sortingOrder);
  r.Register<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("shadows", &Light::shadows);
  r.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("color", &TextMesh::color)
      .Field("anchor", &TextMesh::anchor)
      .Field("lineSpacing", &TextMesh::lineSpacing);
  // Names such as text, font and fontSize also occur in TextMesh, but each chain points at its own
  // class's members, so a change to one leaves the other alone.
  r.Register<SdfText>("SdfText")
      .Field("text", &SdfText::text)
      .Field("font", &SdfText::font)
      .Field("fontSize", &SdfText::fontSize)
      .Field("faceColor", &SdfText::faceColor)
      .Field("outlineColor", &SdfText::outlineColor)
      .Field("outlineWidth", &SdfText::outlineWidth)
      .Field("underlay", &SdfText::underlay)
      .Field("underlayColor", &SdfText::underlayColor)
      .Field("underlayOffset", &SdfText::underlayOffset)
      .Field("underlayDilate", &SdfText::underlayDilate)
      .Field("underlaySoftness", &SdfText::underlaySoftness)
      .Field("alignment", &SdfText::alignment)
      .Field("rectSize", &SdfText::rectSize)
      .Field("enableAutoSizing", &SdfText::enableAutoSizing)
      .Field("fontSizeMin", &SdfText::fontSizeMin)
      .Field("fontSizeMax", &SdfText::fontSizeMax)
      .Field("wordWrapping", &SdfText::wordWrapping);
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("material", &ParticleSystem::material);
  // Awake reads playOnAwake and Play reads clip, so both have to be loaded before Awake runs for
  // the source to start by itself.
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute);
}

}  // namespace engine
