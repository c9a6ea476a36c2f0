// Portal tiles: the lit gem and the effect that grows and fades after a jump.
#include "board/motion.h"
#include "board/tile_families.h"
#include "engine/core/engine.h"

namespace {
// Runs a portal's gem and jump effect from a countdown. Start hides the effect and remembers the
// original look, LightUpPortalGem swaps the gem's material and sets the clock, and Update grows
// and fades the effect until the clock runs out and hides it again.
constexpr float receivingDelay = 0.4f;    // the receiving effect starts later and runs longer
constexpr float effectShowsBelow = 1.0f;  // seconds left when a waiting effect appears
}  // namespace

void PortalTileFamily::Start() {
  Tile::Start();
  if (portalGem && portalGemMaterial)
    if (auto* r = portalGem->GetComponent<engine::MeshRenderer>()) originalGemMaterial = r->sharedMaterial();
  if (portalEffect) portalEffect->gameObject().SetActive(false);
  if (portalEffectMaterial) {
    // The tile fades its own copy, so the colour changes do not reach the template's material.
    portalEffectMaterial = portalEffectMaterial->Copy();
    if (portalEffectMeshRenderer) portalEffectMeshRenderer->SetSharedMaterial(portalEffectMaterial);
    origEffectColor = portalEffectMaterial->color;
  }
}

void PortalTileFamily::LightUpPortalGem(bool receiving) {
  if (portalGem && portalGemMaterial && originalGemMaterial)
    if (auto* r = portalGem->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(portalGemMaterial);
  if (!portalEffect) return;
  if (receiving) {
    // The effect is not shown here; Update does that once the clock has fallen to
    // effectShowsBelow.
    curTimeToAnimEffect = timeToAnimEffect + receivingDelay;
  } else {
    curTimeToAnimEffect = timeToAnimEffect;
    portalEffect->gameObject().SetActive(true);
  }
  animPortalEffect = true;
}

void PortalTileFamily::Update() {
  Tile::Update();
  if (!animPortalEffect || curTimeToAnimEffect <= 0.0f) return;
  engine::Transform* effect = portalEffect.get();
  if (!effect) {
    animPortalEffect = false;
    return;
  }
  // During the extra delay the ratio is above 1 and clamps to 1, which holds the effect at scale
  // zero and full colour.
  float k = motion::Clamp01(curTimeToAnimEffect / timeToAnimEffect);
  curTimeToAnimEffect -= engine::Engine::Get().time().deltaTime;
  if (curTimeToAnimEffect <= effectShowsBelow) effect->gameObject().SetActive(true);
  if (curTimeToAnimEffect <= 0.0f) {
    effect->gameObject().SetActive(false);
    animPortalEffect = false;
    return;
  }
  // Growth is quick at first and slows later: with half the time left k is 0.5 and e already 0.75.
  float e = 1.0f - k * k;
  if (portalEffectMaterial) {
    glm::vec4 clear = origEffectColor;
    clear.a = 0.0f;
    portalEffectMaterial->SetColor("_Color", motion::Lerp(origEffectColor, clear, e));
  }
  effect->localScale = motion::Lerp(glm::vec3(0.0f), portalEffectMaxScale, e);
}
