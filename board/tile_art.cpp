// TileArt: the parts of the look become child objects with meshes and materials.
#include "board/tile_art.h"

#include <map>

#include "board/tile_families.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Gives a tile its visible form from its routing answers. Look() condenses routes, kind, side and
// colour into a TileLook, and Build() has TileParts() turn that into a list of parts, whose meshes
// come through a cache shared between tiles of the same look. Each part is then placed, painted
// from the palette and, for springs and portals, linked to the Tile's fields. Children and
// components are looked up before they are created, so Build() can run again on the same tile.
GameObject& ChildNamed(Transform& parent, const std::string& name) {
  for (Transform* c : parent.children())
    if (c->gameObject().name() == name) return c->gameObject();
  return parent.gameObject().scene().CreateObject(name, &parent);
}

// Reusing a component keeps a repeated Build() from stacking a second filter or renderer on the
// object.
template <class T>
T& Ensure(GameObject& o) {
  if (T* c = o.GetComponent<T>()) return *c;
  return *o.AddComponent<T>();
}

// Each call makes a new material, so changing one part's colour later leaves the other parts
// alone. Transparent wins over unlit when both are set.
std::shared_ptr<engine::Material> MaterialFor(glm::vec4 colour, const TilePart& part) {
  auto m = std::make_shared<engine::Material>();
  m->shader = part.transparent ? "UnlitTransparent" : part.unlit ? "Unlit" : "Diffuse";
  m->color = colour;
  return m;
}

// The first matching flag decides, so the order ranks the kinds; a code with none of these flags
// is plain track.
TileKind KindOf(const Tile& tile) {
  const routing::CodeInfo& info = routing::Info(tile.Type());
  if (info.start) return TileKind::Start;
  if (info.finish) return TileKind::Finish;
  if (info.portal) return TileKind::Portal;
  if (info.spring) return TileKind::Spring;
  if (info.switches) return TileKind::Switch;
  if (info.toggle) return TileKind::Toggle;
  return TileKind::Track;
}

}  // namespace

TileLook TileArt::Look() const {
  TileLook look;
  look.track = trackStyle;
  look.portal = portalStyle;
  look.plate = plateStyle;
  look.size = tileSize;
  const Tile* tile = GetComponent<Tile>();
  if (!tile) {
    look.kind = TileKind::Track;  // no routes: a bare plate
    return look;
  }
  look.routes = TrackRoutesOf(*tile);
  look.movable = tile->IsMovable();
  // A tile without routes is a block, whatever its flags say.
  look.kind = look.routes.empty() ? TileKind::Block : KindOf(*tile);
  if (look.kind == TileKind::Start) look.side = SideOf(tile->StartDirection());
  // These kinds have a route ending at the centre, and the edge it comes from is the open side.
  if (look.kind == TileKind::Finish || look.kind == TileKind::Portal || look.kind == TileKind::Spring)
    for (const TrackRoute& r : look.routes)
      if (r.to == TrackEnd::Centre) look.side = r.from;
  if (look.kind == TileKind::Finish) look.colour = tile->GetTileColor();
  // Portals come in two looks only, so every colour other than Normal is folded into Red.
  if (look.kind == TileKind::Portal)
    look.colour = tile->GetTileColor() == ColorTileType::Normal ? ColorTileType::Normal : ColorTileType::Red;
  return look;
}

void TileArt::Build() {
  TileLook look = Look();
  MeshSource source;
  // Without an engine there is no cache, and source stays an empty function.
  if (engine::Engine::Exists()) {
    std::string key = look.Key();
    source = [key](const std::string& part, const std::function<void(engine::Mesh&)>& build) {
      auto& cache = engine::Engine::Get().assets().meshCache();
      std::string k = key + "/" + part;
      // The cache does not keep meshes alive. Once the last user of a mesh is gone, lock() returns
      // null and the mesh is built again under the same key.
      if (auto it = cache.find(k); it != cache.end())
        if (auto m = it->second.lock()) return m;
      auto m = std::make_shared<engine::Mesh>();
      m->name = k;
      build(*m);
      cache[k] = m;
      return m;
    };
  }
  const Tile* tile = GetComponent<Tile>();
  // Read from the tile because Look() fills in a colour for finishes and portals only, while a
  // start marker needs one too.
  ColorTileType colour = tile ? tile->GetTileColor() : ColorTileType::Normal;
  const TilePalette& p = palette;
  auto colourOf = [&](::Paint paint) -> glm::vec4 {
    switch (paint) {
      case ::Paint::Plate: return look.movable ? p.plate : p.fixedPlate;
      case ::Paint::PlateTop: return look.movable ? p.plateTop : p.fixedPlateTop;
      case ::Paint::Bolt: return p.bolt;
      case ::Paint::Block: return look.movable ? p.block : p.fixedBlock;
      case ::Paint::Bed: return p.bed;
      case ::Paint::Rail: return p.rail;
      case ::Paint::Line: return p.line;
      case ::Paint::Marker: return look.kind == TileKind::Start ? p.ForStart(colour) : p.ForFinish(colour);
      case ::Paint::Hole: return p.hole;
      case ::Paint::Portal: return p.ForPortal(colour);
      case ::Paint::PortalCore: return p.portalCore;
      case ::Paint::Gem: return p.gem;
      case ::Paint::Effect: return p.effect;
      case ::Paint::Spring: return p.spring;
      case ::Paint::SpringPlate: return p.springPlate;
      case ::Paint::Housing: return p.housing;
      case ::Paint::SwitchDisc: return p.switchDisc;
      case ::Paint::Toggle: return p.toggle;
      case ::Paint::Decor: return p.decor;
      case ::Paint::Decor2: return p.decor2;
    }
    return glm::vec4(1.0f);
  };

  // Parts by name, for finding parents and for the links below. A parent must come before its
  // children in the list, or at() throws.
  std::map<std::string, GameObject*> made;
  for (const TilePart& part : TileParts(look, source)) {
    // A part without a name goes on the tile's own object, whose position and rotation are left as
    // they are.
    GameObject* obj = &gameObject();
    if (!part.name.empty()) {
      Transform& parent = part.parent.empty() ? transform() : made.at(part.parent)->transform();
      obj = &ChildNamed(parent, part.name);
      obj->transform().localPosition = part.position;
      obj->transform().localRotation = glm::angleAxis(glm::radians(part.turn), glm::vec3(0, 0, 1));
      made[part.name] = obj;
    }
    Ensure<engine::MeshFilter>(*obj).mesh = part.mesh;
    Ensure<engine::MeshRenderer>(*obj).SetSharedMaterial(MaterialFor(colourOf(part.paint), part));
  }

  Tile* t = GetComponent<Tile>();
  if (!t) return;
  // Only empty fields are filled, so objects assigned by a template are kept. Tile::Start()
  // measures the spring's rest pose from these two, so they must be set before it runs.
  if (look.kind == TileKind::Spring) {
    if (!t->springObject) t->springObject = made.at(tile_part::SpringCoil)->ref();
    if (!t->springHitObject) t->springHitObject = made.at(tile_part::SpringPlate)->ref();
  }
  // The kind is checked as well as the class, because a portal that looked like a block would have
  // no gem or effect part and at() would throw.
  if (auto* portal = dynamic_cast<PortalTileFamily*>(t); portal && look.kind == TileKind::Portal) {
    GameObject& gem = *made.at(tile_part::PortalGem);
    GameObject& fx = *made.at(tile_part::PortalEffect);
    if (!portal->portalGem) portal->portalGem = gem.ref();
    if (!portal->portalGemMaterial) {
      auto lit = std::make_shared<engine::Material>();
      lit->shader = "Unlit";
      lit->color = p.gemLit;
      lit->emission = p.gemLit;
      portal->portalGemMaterial = lit;
    }
    auto* fxRenderer = fx.GetComponent<engine::MeshRenderer>();
    if (!portal->portalEffect) portal->portalEffect = engine::FieldTraits<engine::Ref<engine::Transform>>::Of(&fx.transform());
    if (!portal->portalEffectMeshRenderer)
      portal->portalEffectMeshRenderer = engine::FieldTraits<engine::Ref<engine::MeshRenderer>>::Of(fxRenderer);
    // This is the material the loop above has just put on the ring, so it has to come after the
    // loop.
    if (!portal->portalEffectMaterial) portal->portalEffectMaterial = fxRenderer->sharedMaterial();
    // Shown only while a ball passes; the portal's own start step hides it as well.
    fx.SetActive(false);
  }
}
