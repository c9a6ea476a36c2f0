// Registers Tile, its concrete classes and Ball with the fields that only the templates provide.
#include "board/register_tiles.h"

#include "board/ball.h"
#include "board/tile_classes.h"

namespace {

using engine::ComponentRegistry;

// Tells the component registry which tile and ball classes exist, under which names, and which of
// their fields can be set by name. Small helpers cover the groups of tiles that share a base and a
// field list, and the two public functions call them class by class. Tile is registered first and
// every other base before the classes that name it. Each name is a string separate from the C++
// type, so renaming a class does not change its registered name.
template <class T>
void Plain(ComponentRegistry& r, const char* name) {
  // The template keyword is needed because the type of Register<T>(name) depends on T; without it
  // the compiler would read the < after Base as a comparison.
  r.Register<T>(name).template Base<Tile>();
}

// Names the plain class as base instead of Tile, and adds no field of its own.
template <class T, class PlainClass>
void Twin(ComponentRegistry& r, const char* name) {
  r.Register<T>(name).template Base<PlainClass>();
}

// The field is taken through T, so a class without an accessible startTileType fails to compile
// here.
template <class T>
void Coloured(ComponentRegistry& r, const char* name) {
  r.Register<T>(name).template Base<Tile>().Field("startTileType", &T::startTileType);
}

// For tiles with a gem and a jump effect. These are the references PortalTileFamily tests before
// use, so a template that leaves one unset loses that part of the display only.
template <class T>
void Portal(ComponentRegistry& r, const char* name) {
  r.Register<T>(name)
      .template Base<Tile>()
      .Field("tileColor", &T::tileColor)
      .Field("portalGem", &T::portalGem)
      .Field("portalGemMaterial", &T::portalGemMaterial)
      .Field("portalEffect", &T::portalEffect)
      .Field("portalEffectMeshRenderer", &T::portalEffectMeshRenderer)
      .Field("portalEffectMaterial", &T::portalEffectMaterial);
}

// Exposes the starting state of a switch, so a template can place it already turned.
template <class T>
void Switch(ComponentRegistry& r, const char* name) {
  r.Register<T>(name).template Base<Tile>().Field("currentSwitchState", &T::currentSwitchState);
}

}  // namespace

void RegisterTileComponents(ComponentRegistry& r) {
  // The two spring fields sit on Tile itself, which is why the spring classes below need no helper
  // of their own.
  r.Register<Tile>("Tile").Field("springObject", &Tile::springObject).Field("springHitObject", &Tile::springHitObject);

  Plain<TileSolid>(r, "TileSolid");
  Plain<TileEastWest>(r, "TileEastWest");
  Plain<TileNorthSouth>(r, "TileNorthSouth");
  Plain<TileNorthEast>(r, "TileNorthEast");
  Plain<TileNorthWest>(r, "TileNorthWest");
  Plain<TileSouthEast>(r, "TileSouthEast");
  Plain<TileSouthWest>(r, "TileSouthWest");
  Plain<TileCross>(r, "TileCross");
  Plain<TileCrossNorthEast>(r, "TileCrossNorthEast");
  Plain<TileCrossNorthWest>(r, "TileCrossNorthWest");
  // Each of the ten classes above has a fixed twin here; a new pair needs both lines, the plain
  // one first.
  Twin<TileFixedSolid, TileSolid>(r, "TileFixedSolid");
  Twin<TileFixedEastWest, TileEastWest>(r, "TileFixedEastWest");
  Twin<TileFixedNorthSouth, TileNorthSouth>(r, "TileFixedNorthSouth");
  Twin<TileFixedNorthEast, TileNorthEast>(r, "TileFixedNorthEast");
  Twin<TileFixedNorthWest, TileNorthWest>(r, "TileFixedNorthWest");
  Twin<TileFixedSouthEast, TileSouthEast>(r, "TileFixedSouthEast");
  Twin<TileFixedSouthWest, TileSouthWest>(r, "TileFixedSouthWest");
  Twin<TileFixedCross, TileCross>(r, "TileFixedCross");
  Twin<TileFixedCrossNorthEast, TileCrossNorthEast>(r, "TileFixedCrossNorthEast");
  Twin<TileFixedCrossNorthWest, TileCrossNorthWest>(r, "TileFixedCrossNorthWest");
  Coloured<TileStartNorth>(r, "TileStartNorth");
  Coloured<TileStartSouth>(r, "TileStartSouth");
  Coloured<TileStartEast>(r, "TileStartEast");
  Coloured<TileStartWest>(r, "TileStartWest");
  Coloured<TileFinishNorth>(r, "TileFinishNorth");
  Coloured<TileFinishSouth>(r, "TileFinishSouth");
  Coloured<TileFinishEast>(r, "TileFinishEast");
  Coloured<TileFinishWest>(r, "TileFinishWest");
  Portal<TilePortalNorth>(r, "TilePortalNorth");
  Portal<TilePortalSouth>(r, "TilePortalSouth");
  Portal<TilePortalEast>(r, "TilePortalEast");
  Portal<TilePortalWest>(r, "TilePortalWest");
  Plain<TileSpringNorth>(r, "TileSpringNorth");
  Plain<TileSpringSouth>(r, "TileSpringSouth");
  Plain<TileSpringEast>(r, "TileSpringEast");
  Plain<TileSpringWest>(r, "TileSpringWest");
  Switch<TileSwitchEastWest>(r, "TileSwitchEastWest");
  Switch<TileSwitchNorthSouth>(r, "TileSwitchNorthSouth");
  Switch<TileSwitchNorthEast>(r, "TileSwitchNorthEast");
  Switch<TileSwitchNorthWest>(r, "TileSwitchNorthWest");
  Switch<TileSwitchSouthEast>(r, "TileSwitchSouthEast");
  Switch<TileSwitchSouthWest>(r, "TileSwitchSouthWest");
  // Toggles register no state field, unlike the switches above.
  Plain<TileToggleEastWest>(r, "TileToggleEastWest");
  Plain<TileToggleNorthSouth>(r, "TileToggleNorthSouth");
  Plain<TileToggleNorthEast>(r, "TileToggleNorthEast");
  Plain<TileToggleNorthWest>(r, "TileToggleNorthWest");
  Plain<TileToggleSouthEast>(r, "TileToggleSouthEast");
  Plain<TileToggleSouthWest>(r, "TileToggleSouthWest");
}

// Ball names no base and lists its fields directly. Field names are matched as text, so their
// spelling and capitals, as in Type and GumballColor, are part of what templates rely on.
void RegisterBallComponents(ComponentRegistry& r) {
  r.Register<Ball>("Ball")
      .Field("Type", &Ball::Type)
      .Field("gameTheme", &Ball::gameTheme)
      .Field("carBody", &Ball::carBody)
      .Field("GumballColor", &Ball::GumballColor)
      .Field("soundMoving", &Ball::soundMoving)
      .Field("soundCrash", &Ball::soundCrash)
      .Field("soundSpringBounce", &Ball::soundSpringBounce)
      .Field("smokeParticles", &Ball::smokeParticles)
      .Field("skidMarker1", &Ball::skidMarker1)
      .Field("skidMarker2", &Ball::skidMarker2);
}
