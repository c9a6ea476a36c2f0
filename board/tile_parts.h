// What a tile is drawn from: the look read from its Tile, and the parts (meshes with their
// place, parent and paint) that look is built of. Pure geometry; no scene objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levels/color_tile_type.h"
#include "board/track_routes.h"
#include "engine/render/mesh.h"

// How a theme draws its tracks: a channel with two rails, or a road with lines.
enum class TrackStyle : int { Rails = 0, Road = 1 };
// How a theme draws its portals: a ring, or a stepped pyramid.
enum class PortalStyle : int { Ring = 0, Pyramid = 1 };

// What a theme puts on the face of a tile the player may slide: nothing, sheen streaks of ice,
// a carved border in stone, or sprinkles.
enum class PlateStyle : int { Plain = 0, Ice = 1, Stone = 2, Candy = 3 };

// Which palette colour a part takes.
enum class Paint {
  Plate, PlateTop, Bolt, Block, Bed, Rail, Line, Marker, Hole, Portal, PortalCore, Gem, Effect,
  Spring, SpringPlate, Housing, SwitchDisc, Toggle, Decor, Decor2
};

enum class TileKind { Block, Track, Start, Finish, Portal, Spring, Toggle, Switch };

struct TileLook {
  TileKind kind = TileKind::Block;
  std::vector<TrackRoute> routes;
  bool movable = true;
  TrackEnd side = TrackEnd::Centre;  // a start's way out; the open side of finish, portal, spring
  TrackStyle track = TrackStyle::Rails;
  PortalStyle portal = PortalStyle::Ring;
  PlateStyle plate = PlateStyle::Plain;
  float size = 4.5f;
  // A finish's car colour (its mark) and a portal's pair (Normal the first, else the second).
  ColorTileType colour = ColorTileType::Normal;

  // Everything the geometry depends on, as text (meshes are shared between equal looks).
  std::string Key() const;
};

struct TilePart {
  std::string name;    // child object name; empty for the tile's own renderer
  std::string parent;  // empty: under the tile; else the name of another part
  std::shared_ptr<engine::Mesh> mesh;
  Paint paint = Paint::Plate;
  glm::vec3 position{0.0f};  // local
  float turn = 0.0f;         // local rotation about z, degrees
  bool unlit = false;
  bool transparent = false;
};

// Gives the mesh of a named part, building it with the function when it has none yet.
using MeshSource = std::function<std::shared_ptr<engine::Mesh>(const std::string& part,
                                                                const std::function<void(engine::Mesh&)>& build)>;

// Every part of a tile with this look. The first part is the plate, on the tile's own object.
std::vector<TilePart> TileParts(const TileLook& look, const MeshSource& source = {});

// Names of the parts other components point at.
namespace tile_part {
inline constexpr const char* SwitchTrack = "SwitchTrack";
inline constexpr const char* SpringCoil = "SpringCoil";
inline constexpr const char* SpringPlate = "SpringPlate";
inline constexpr const char* PortalGem = "PortalGem";
inline constexpr const char* PortalEffect = "PortalEffect";
}  // namespace tile_part
