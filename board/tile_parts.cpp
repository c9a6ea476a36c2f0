// The parts of every tile look: plate, track, marks and the moving pieces of springs, portals
// and switches. Depths: the ball's centre is at z = 0, the surface it rolls on at z = Surface;
// everything drawn on the tile lies between the two (-z is towards the camera).
#include "board/tile_parts.h"

#include <cmath>
#include <sstream>

#include "board/art_metrics.h"
#include "board/art_shapes.h"
#include "board/mesh_sweep.h"

namespace {

using art::Surface;
using engine::Mesh;

constexpr float S = Surface;
constexpr float kRailOffset = 0.75f;  // rails either side of a ball of radius 0.65
constexpr float kRailRadius = 0.11f;

struct StyleSizes {
  float bedHalf;
  float lineOffset;
};
StyleSizes Sizes(TrackStyle s) { return s == TrackStyle::Road ? StyleSizes{1.3f, 1.1f} : StyleSizes{0.95f, kRailOffset}; }

glm::vec2 Out(TrackEnd s) {
  switch (s) {
    case TrackEnd::North: return {0, 1};
    case TrackEnd::South: return {0, -1};
    case TrackEnd::East: return {1, 0};
    case TrackEnd::West: return {-1, 0};
    case TrackEnd::Centre: break;
  }
  return {0, 1};
}
glm::vec2 Lat(glm::vec2 o) { return {-o.y, o.x}; }
// The turn about z that points local +y along o.
float TurnTo(glm::vec2 o) { return glm::degrees(std::atan2(-o.x, o.y)); }

// A flat bar from a to b, width wide, between the two depths.
void Bar(Mesh& m, glm::vec2 a, glm::vec2 b, float width, float front, float back) {
  glm::vec2 d = glm::normalize(b - a), s = Lat(d) * (width * 0.5f);
  Prism(m, {a - s, b - s, b + s, a + s}, front, back);
}

// The outline of a stadium: a bar of half length halfLength along d with round ends of radius r.
std::vector<glm::vec2> Pill(glm::vec2 c, glm::vec2 d, float halfLength, float r) {
  std::vector<glm::vec2> out;
  const glm::vec2 l = Lat(d);
  for (float end : {1.0f, -1.0f})
    for (int k = 0; k <= 3; ++k) {
      const float a = glm::radians(-90.0f + 60.0f * static_cast<float>(k));
      out.push_back(c + d * (end * halfLength) + (d * std::cos(a) + l * std::sin(a)) * (end * r));
    }
  return out;
}

void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 out) {
  glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
  if (glm::dot(n, out) < 0.0f) n = -n;
  std::size_t first = m.indices.size();
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back({0, 0});
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  OrientTriangles(m, first);
}

// The sloped sides of a square pyramid cut flat: from the outer square at z = foot to the inner
// one at z = top, each side lit as its own face; the side facing `open` is left out as a doorway.
void Frustum(Mesh& m, float outer, float inner, float foot, float top, glm::vec2 open) {
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 c0 = corners[i], c1 = corners[(i + 1) % 4];
    glm::vec2 mid = (c0 + c1) * 0.5f;
    if (glm::dot(mid, open) > 0.5f) continue;
    Quad(m, glm::vec3(c0 * outer, foot), glm::vec3(c1 * outer, foot), glm::vec3(c1 * inner, top),
         glm::vec3(c0 * inner, top), glm::vec3(mid, -1.0f));
  }
  m.Changed();
}

struct Routed {
  TrackRoute route;
  Path path;
};

class Builder {
 public:
  Builder(const TileLook& look, const MeshSource& source) : look_(look), source_(source) {
    w_ = look.size;
    h_ = w_ * 0.5f;
    sizes_ = Sizes(look.track);
    for (const TrackRoute& r : look.routes) routed_.push_back({r, RoutePath(r, w_, 0.12f)});
    o_ = Out(look.side);
  }

  std::vector<TilePart> Build() {
    Plate();
    switch (look_.kind) {
      case TileKind::Block: Block(); break;
      case TileKind::Track: Track("", Paint::Bed, 0.0f); break;
      case TileKind::Start: Track("", Paint::Bed, 0.0f); StartMarks(); break;
      case TileKind::Finish: Track("", Paint::Bed, look_.track == TrackStyle::Road ? 1.56f : 0.8f); FinishMarks(); break;
      case TileKind::Portal: Track("", Paint::Bed, 0.9f); Portal(); break;
      case TileKind::Spring: Track("", Paint::Bed, 0.68f, 0.55f); Spring(); break;
      case TileKind::Toggle: Track("", Paint::Toggle, 0.0f); ToggleMarks(); break;
      case TileKind::Switch: Switch(); break;
    }
    if (!look_.movable && look_.kind != TileKind::Switch) Bolts();
    return std::move(parts_);
  }

 private:
  // Adds a part whose mesh the function builds (unless the source already has it).
  TilePart& Add(const std::string& name, Paint paint, const std::function<void(Mesh&)>& build) {
    TilePart p;
    p.name = name;
    p.paint = paint;
    std::string key = name.empty() ? "Plate" : name;
    if (source_) {
      p.mesh = source_(key, build);
    } else {
      p.mesh = std::make_shared<Mesh>();
      build(*p.mesh);
    }
    parts_.push_back(std::move(p));
    return parts_.back();
  }

  void Plate() {
    float w = w_;
    Add("", Paint::Plate, [w](Mesh& m) { art::Rounded(m, {0, 0, S + 0.43f}, {w, w, 0.7f}, 0.22f); });
    Add("Panel", Paint::PlateTop, [w](Mesh& m) { art::Rounded(m, {0, 0, S + 0.1f}, {w - 0.34f, w - 0.34f, 0.12f}, 0.12f); });
    if (look_.movable) Decor();
  }

  // The theme's marks on the face of a movable tile: just in front of the face, behind the bed,
  // and never on a track.
  void Decor() {
    const float front = S + 0.036f, back = S + 0.05f, e = h_ - 0.3f;
    switch (look_.plate) {
      case PlateStyle::Plain: break;
      case PlateStyle::Ice:
        Add("Decor", Paint::Decor, [=](Mesh& m) {
          for (float s : {-1.0f, 1.0f}) {
            Bar(m, glm::vec2(-e, e - 0.75f) * s, glm::vec2(-e + 0.75f, e) * s, 0.13f, front, back);
            Bar(m, glm::vec2(-e, e - 1.3f) * s, glm::vec2(-e + 1.3f, e) * s, 0.1f, front, back);
          }
        });
        break;
      case PlateStyle::Stone:
        Add("Decor", Paint::Decor, [=](Mesh& m) {
          float o = e - 0.12f, i = o - 0.12f;
          Prism(m, {{-o, i}, {o, i}, {o, o}, {-o, o}}, front, back);
          Prism(m, {{-o, -o}, {o, -o}, {o, -i}, {-o, -i}}, front, back);
          Prism(m, {{-o, -i}, {-i, -i}, {-i, i}, {-o, i}}, front, back);
          Prism(m, {{i, -i}, {o, -i}, {o, i}, {i, i}}, front, back);
        });
        break;
      case PlateStyle::Candy: {
        // Sprinkles at fixed spots, left out wherever a track runs.
        const glm::vec3 spots[] = {{-1.5f, 1.2f, 0.4f}, {-0.9f, 1.65f, 2.1f}, {0.2f, 1.5f, 1.0f}, {1.1f, 1.7f, 2.6f},
                                   {1.65f, 0.9f, 0.2f}, {1.3f, -0.3f, 1.7f}, {1.6f, -1.5f, 0.9f}, {0.6f, -1.2f, 2.9f},
                                   {-0.4f, -1.65f, 0.6f}, {-1.4f, -1.1f, 2.2f}, {-1.7f, -0.1f, 1.3f}, {-0.5f, 0.6f, 2.5f},
                                   {0.5f, 0.3f, 0.3f}, {-0.2f, -0.5f, 1.9f}};
        std::vector<glm::vec3> free;
        for (glm::vec3 sp : spots) {
          bool clear = true;
          for (const Routed& r : routed_) clear = clear && DistanceXY(r.path, glm::vec2(sp)) > sizes_.bedHalf + 0.2f;
          if (look_.kind == TileKind::Block) clear = clear && std::max(std::abs(sp.x), std::abs(sp.y)) > h_ - 0.6f;
          if (clear) free.push_back(sp);
        }
        for (int k = 0; k < 2; ++k)
          Add(k ? "Decor2" : "Decor", k ? Paint::Decor2 : Paint::Decor, [=](Mesh& m) {
            for (std::size_t i = k; i < free.size(); i += 2) {
              glm::vec2 d(std::cos(free[i].z), std::sin(free[i].z));
              glm::vec2 c(free[i]);
              // A few pixels across: a flat pill reads the same as a round one, at a tenth of the triangles.
              Prism(m, Pill(c, d, 0.14f, 0.055f), S - 0.025f, S + 0.04f);
            }
          });
        break;
      }
    }
  }

  void Block() {
    float w = w_;
    Add("Block", Paint::Block, [w](Mesh& m) {
      art::Rounded(m, {0, 0, S - 0.35f}, {w - 1.3f, w - 1.3f, 0.7f}, 0.3f);
      art::Rounded(m, {0, 0, S - 0.72f}, {w - 2.3f, w - 2.3f, 0.12f}, 0.06f);
    });
  }

  void Bolts() {
    float c = h_ - 0.47f;
    Add("Bolts", Paint::Bolt, [c](Mesh& m) {
      for (float x : {-c, c})
        for (float y : {-c, c}) art::Disc(m, {x, y}, 0.17f, S - 0.07f, S + 0.05f, 10);
    });
  }

  // The path of a route with the inner end of a stub cut back to reach from the centre.
  Path Trimmed(const Routed& r, float reach) const {
    if (reach <= 0.0f) return r.path;
    float len = Length(r.path);
    if (r.route.from == TrackEnd::Centre) return SubPath(r.path, reach, len);
    if (r.route.to == TrackEnd::Centre) return SubPath(r.path, 0.0f, len - reach);
    return r.path;
  }

  std::vector<const Path*> OthersThan(std::size_t i) const {
    std::vector<const Path*> o;
    for (std::size_t k = 0; k < routed_.size(); ++k)
      if (k != i) o.push_back(&routed_[k].path);
    return o;
  }

  // Bed, rails or road lines of every route, parented to `parent`. The bed is what balls roll on:
  // its face is the surface. Rails and lines stop `reach` short of the centre on a stub, the bed bedReach.
  void Track(const std::string& parent, Paint bedPaint, float reach, float bedReach = 0.0f) {
    if (routed_.empty()) return;
    const auto routed = routed_;
    const StyleSizes sz = sizes_;
    const bool road = look_.track == TrackStyle::Road;
    auto self = this;
    Add("Bed", bedPaint, [=](Mesh& m) {
      for (std::size_t i = 0; i < routed.size(); ++i) {
        float front = S - 0.004f * static_cast<float>(i);
        Sweep(m, self->Trimmed(routed[i], bedReach), BoxProfile(sz.bedHalf, front, S + 0.06f), true, true);
      }
    }).parent = parent;
    Add("Rails", Paint::Rail, [=](Mesh& m) {
      for (std::size_t i = 0; i < routed.size(); ++i) {
        Path centre = self->Trimmed(routed[i], reach);
        for (float side : {-sz.lineOffset, sz.lineOffset}) {
          for (const Path& run : RunsClearOf(Offset(centre, side), self->OthersThan(i), sz.bedHalf)) {
            if (road)
              Sweep(m, run, BoxProfile(0.065f, S - 0.014f, S + 0.01f), true, true);
            else
              Sweep(m, run, TubeProfile(kRailRadius, {0.0f, S - 0.2f}, 6), true, true);
          }
        }
      }
    }).parent = parent;
    if (!road) return;
    Add("Lines", Paint::Line, [=](Mesh& m) {
      for (std::size_t i = 0; i < routed.size(); ++i) {
        Path centre = self->Trimmed(routed[i], reach);
        float len = Length(centre);
        for (float s = 0.18f; s + 0.4f <= len + 0.01f; s += 0.8f) {
          Path dash = SubPath(centre, s, s + 0.42f);
          if (dash.size() < 2) continue;
          glm::vec2 mid(dash[dash.size() / 2].position);
          bool clear = true;
          for (const Path* o : self->OthersThan(i)) clear = clear && DistanceXY(*o, mid) >= sz.bedHalf;
          if (clear) Sweep(m, dash, BoxProfile(0.07f, S - 0.014f, S + 0.01f), true, true);
        }
      }
    }).parent = parent;
  }

  // A spot near a corner that keeps clear of every route by at least clearance; prefers spots away from `away`.
  bool FreeSpot(float c, float clearance, glm::vec2 away, glm::vec2& spot, const std::vector<glm::vec2>& taken = {}) const {
    glm::vec2 candidates[4] = {{-c, c}, {c, -c}, {c, c}, {-c, -c}};
    bool found = false;
    float best = -1.0f;
    for (glm::vec2 p : candidates) {
      bool ok = true;
      for (const Routed& r : routed_) ok = ok && DistanceXY(r.path, p) >= clearance;
      for (glm::vec2 t : taken) ok = ok && glm::length(t - p) > 0.01f;
      if (!ok) continue;
      float score = glm::length(p - away);
      if (score > best + 1e-4f) {
        best = score;
        spot = p;
        found = true;
      }
    }
    return found;
  }

  void StartMarks() {
    glm::vec2 o = o_, l = Lat(o_);
    float h = h_;
    if (look_.track == TrackStyle::Road) {
      Add("BayFloor", Paint::Bed, [=](Mesh& m) { Bar(m, -o * 0.64f, o * 0.1f, 2.32f, S + 0.002f, S + 0.06f); });
      Add("Marks", Paint::Marker, [=](Mesh& m) {
        glm::vec2 back = -o * 0.55f;
        Bar(m, back - l * 1.16f, back + l * 1.16f, 0.18f, S - 0.07f, S - 0.02f);
        for (float s : {-1.07f, 1.07f}) Bar(m, back + l * s, o * (h - 0.25f) + l * s, 0.18f, S - 0.07f, S - 0.02f);
      });
      return;
    }
    Add("Marks", Paint::Marker, [=](Mesh& m) {
      art::Disc(m, {0, 0}, 0.86f, S - 0.012f, S + 0.03f, 28);
      art::OpenRing(m, {0, 0}, 0.96f, 0.12f, S - 0.12f, o, 0.6f);
      art::ArrowHead(m, o * (h - 0.2f), o, 0.6f, 1.0f, S - 0.012f, S + 0.01f);
    });
  }

  // The finish's colour shape, dark on a light face ringed in the colour, in a free corner (none
  // for the plain colour); the car carries the same shape on its roof.
  void ColourBadge(float corner, float clearance, const std::vector<glm::vec2>& taken) {
    if (look_.colour == ColorTileType::Normal) return;
    glm::vec2 spot(0.0f);
    if (!FreeSpot(corner, clearance, o_ * h_, spot, taken)) return;
    Add("ColourBadge", Paint::Marker, [spot](Mesh& m) { art::Disc(m, spot, 0.5f, S - 0.04f, S + 0.02f, 20); });
    Add("ColourBadgeFace", Paint::Rail, [spot](Mesh& m) { art::Disc(m, spot, 0.4f, S - 0.07f, S - 0.03f, 20); });
    const ColorTileType c = look_.colour;
    Add("ColourMark", Paint::Hole, [spot, c](Mesh& m) { art::ColourShape(m, c, spot, 0.26f, S - 0.1f, S - 0.06f); });
  }

  void FinishMarks() {
    glm::vec2 o = o_, l = Lat(o_);
    if (look_.track == TrackStyle::Road) {
      Add("BayFloor", Paint::Bed, [=](Mesh& m) { Bar(m, -o * 1.7f, o * 0.1f, 2.4f, S + 0.002f, S + 0.06f); });
      Add("Marks", Paint::Marker, [=](Mesh& m) {
        glm::vec2 back = -o * 1.6f;
        Bar(m, back - l * 1.2f, back + l * 1.2f, 0.2f, S - 0.07f, S - 0.02f);
        for (float s : {-1.1f, 1.1f}) Bar(m, back + l * s, o * 1.0f + l * s, 0.2f, S - 0.07f, S - 0.02f);
      });
      ColourBadge(1.7f, 1.7f, {});  // beside the bay, clear of the car
      Add("Chequer", Paint::Rail, [=](Mesh& m) { Bar(m, o * 1.3f - l * 1.0f, o * 1.3f + l * 1.0f, 0.5f, S - 0.008f, S + 0.01f); });
      Add("Chequer2", Paint::Hole, [=](Mesh& m) {
        for (int row = 0; row < 2; ++row)
          for (int col = 0; col < 8; ++col) {
            if ((row + col) % 2) continue;
            glm::vec2 c = o * (1.175f + 0.25f * row) + l * (-0.875f + 0.25f * col);
            Bar(m, c - o * 0.125f, c + o * 0.125f, 0.25f, S - 0.016f, S + 0.0f);
          }
      });
      return;
    }
    Add("Marks", Paint::Marker, [o](Mesh& m) { art::OpenRing(m, {0, 0}, 0.92f, 0.17f, S - 0.14f, o, 0.66f); });
    Add("Hole", Paint::Hole, [](Mesh& m) { art::Disc(m, {0, 0}, 0.8f, S - 0.012f, S + 0.03f, 28); });
    glm::vec2 spot(0.0f);
    if (FreeSpot(h_ - 0.85f, sizes_.bedHalf + 0.55f, o * h_, spot)) {
      Add("Flag", Paint::Marker, [spot](Mesh& m) {
        Prism(m, {spot + glm::vec2(-0.24f, 0.55f), spot + glm::vec2(-0.24f, 0.0f), spot + glm::vec2(0.5f, 0.28f)},
              S - 0.1f, S - 0.04f);
      });
      Add("FlagPole", Paint::Hole, [spot](Mesh& m) {
        art::Capsule(m, glm::vec3(spot + glm::vec2(-0.3f, -0.55f), S - 0.08f),
                     glm::vec3(spot + glm::vec2(-0.3f, 0.55f), S - 0.08f), 0.06f, 10);
      });
    }
    ColourBadge(h_ - 0.85f, sizes_.bedHalf + 0.55f, {spot});
  }

  void Portal() {
    glm::vec2 o = o_;
    if (look_.portal == PortalStyle::Pyramid) {
      Add("PortalRing", Paint::Portal, [o](Mesh& m) {
        Frustum(m, 1.5f, 1.02f, S, S - 0.5f, o);
      });
      Add("PortalCore", Paint::PortalCore, [](Mesh& m) {
        Prism(m, {{-1.02f, -1.02f}, {1.02f, -1.02f}, {1.02f, 1.02f}, {-1.02f, 1.02f}}, S - 0.012f, S + 0.03f);
      });
    } else {
      Add("PortalRing", Paint::Portal, [o](Mesh& m) {
        art::OpenRing(m, {0, 0}, 1.05f, 0.2f, S - 0.22f, o, 0.76f);
        Sweep(m, ArcPath({0, 0}, 0.56f, 0.0f, 6.2832f, 0.56f * art::kRingStep), BoxProfile(0.05f, S - 0.012f, S + 0.01f));
      });
      Add("PortalCore", Paint::PortalCore, [](Mesh& m) { art::Disc(m, {0, 0}, 0.95f, S - 0.008f, S + 0.03f, 28); });
    }
    // The gem sits in a socket on the tile, whose shape tells the pairs apart without their
    // colours: a round collar and a round-cut gem for the first pair, a diamond for the second.
    const bool second = look_.colour != ColorTileType::Normal;
    const glm::vec2 g = -o * 1.68f;
    Add("GemSeat", Paint::PortalCore, [g](Mesh& m) { art::Disc(m, g, 0.46f, S - 0.05f, S + 0.02f, 20); });
    Add("GemSocket", Paint::Portal, [g, second](Mesh& m) {
      if (!second) {
        art::Ring(m, g, 0.42f, 0.08f, S - 0.1f, 20, 6);
        return;
      }
      // Four bevelled bars round a diamond.
      const glm::vec2 pts[4] = {g + glm::vec2(0.56f, 0), g + glm::vec2(0, 0.56f), g + glm::vec2(-0.56f, 0), g + glm::vec2(0, -0.56f)};
      for (int i = 0; i < 4; ++i) {
        Path edge = {};
        glm::vec2 a = pts[i], b = pts[(i + 1) % 4];
        glm::vec2 d = glm::normalize(b - a);
        for (glm::vec2 p : {a - d * 0.05f, b + d * 0.05f}) {
          PathPoint q;
          q.position = glm::vec3(p, 0.0f);
          q.tangent = glm::vec3(d, 0.0f);
          q.side = glm::vec3(-d.y, d.x, 0.0f);
          q.up = glm::vec3(0, 0, 1);
          edge.push_back(q);
        }
        Sweep(m, edge, TubeProfile(0.08f, {0.0f, S - 0.1f}, 6), true, true);
      }
    });
    Add(tile_part::PortalGem, Paint::Gem, [g, second](Mesh& m) {
      art::Gem(m, glm::vec3(g, S - 0.3f), second ? 0.4f : 0.34f, 0.56f, second ? 4 : 8);
    });
    TilePart& fx = Add(tile_part::PortalEffect, Paint::Effect, [](Mesh& m) { art::Ring(m, {0, 0}, 1.0f, 0.14f, 0.0f, 40, 8); });
    fx.position = glm::vec3(0.0f, 0.0f, S - 0.32f);
    fx.unlit = true;
    fx.transparent = true;
  }

  void Spring() {
    glm::vec2 o = o_;
    // The coil stands on the housing's face; its pivot is that face, and the plate's pivot with it:
    // the plate's mesh sits one coil length ahead, so as the coil shortens its free end stays on the plate.
    constexpr float wall = 1.22f, coil = 1.5f;
    Add("SpringHousing", Paint::Housing, [o](Mesh& m) {
      glm::vec2 c = -o * 1.63f;
      glm::vec2 size = glm::abs(o) * 0.82f + glm::abs(Lat(o)) * 2.3f;
      art::Rounded(m, glm::vec3(c, S - 0.28f), glm::vec3(size, 0.56f), 0.14f);
    });
    float turn = TurnTo(o);
    TilePart& c = Add(tile_part::SpringCoil, Paint::Spring, [](Mesh& m) { art::Coil(m, coil, 0.4f, 0.085f, 5, S - 0.5f); });
    c.position = glm::vec3(-o * wall, 0.0f);
    c.turn = turn;
    TilePart& p = Add(tile_part::SpringPlate, Paint::SpringPlate,
                      [](Mesh& m) { art::Rounded(m, {0.0f, coil + 0.175f, S - 0.5f}, {1.9f, 0.35f, 0.72f}, 0.12f); });
    p.position = glm::vec3(-o * wall, 0.0f);
    p.turn = turn;
  }

  // A toggle: a round push button beside its track and a curved arrow saying the track turns.
  void ToggleMarks() {
    glm::vec2 a(0.0f), b(0.0f);
    std::vector<glm::vec2> spots;
    if (FreeSpot(h_ - 0.85f, sizes_.bedHalf + 0.45f, {h_, -h_}, a)) {
      spots.push_back(a);
      if (FreeSpot(h_ - 0.85f, sizes_.bedHalf + 0.45f, a, b, spots)) spots.push_back(b);
    }
    if (spots.empty()) return;
    const glm::vec2 button = spots[0];
    Add("ButtonRing", Paint::Housing, [button](Mesh& m) { art::Disc(m, button, 0.5f, S - 0.08f, S + 0.02f, 20); });
    Add("Marks", Paint::Toggle, [spots](Mesh& m) {
      art::Ball(m, glm::vec3(spots[0], S - 0.05f), 0.36f, 6, 12);
      if (spots.size() > 1) art::CurvedArrow(m, spots[1], 0.34f, 2.36f, -1.57f, 0.07f, S - 0.01f);
    });
  }

  // A switch: a turntable under its track with a rim beside the track, and curved double arrows
  // in the corners saying it turns.
  void Switch() {
    Add(tile_part::SwitchTrack, Paint::SwitchDisc, [](Mesh& m) { art::Disc(m, {0, 0}, 1.95f, S + 0.012f, S + 0.05f, 48); });
    Track(tile_part::SwitchTrack, Paint::Bed, 0.0f);
    const auto routed = routed_;
    const float clear = sizes_.bedHalf + 0.2f;
    Add("SwitchRim", Paint::Toggle, [routed, clear](Mesh& m) {
      // The rim runs round the disc edge wherever no track crosses it.
      constexpr int kSteps = 72;
      std::vector<bool> free(kSteps);
      for (int i = 0; i < kSteps; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kSteps;
        glm::vec2 p = glm::vec2(std::cos(a), std::sin(a)) * 1.95f;
        bool ok = true;
        for (const Routed& r : routed) ok = ok && DistanceXY(r.path, p) > clear;
        free[i] = ok;
      }
      int start = 0;
      while (start < kSteps && free[start]) ++start;
      if (start == kSteps) {
        art::Ring(m, {0, 0}, 1.95f, 0.09f, S - 0.06f, 40, 6);
        return;
      }
      for (int k = 1; k <= kSteps; ++k) {
        int i = (start + k) % kSteps;
        if (!free[i]) continue;
        int n = 0;
        while (n < kSteps && free[(i + n) % kSteps]) ++n;
        float a0 = 6.2831853f * static_cast<float>(i) / kSteps, a1 = 6.2831853f * static_cast<float>(i + n - 1) / kSteps;
        if (n > 1) Sweep(m, ArcPath({0, 0}, 1.95f, a0, a1, 0.2f), TubeProfile(0.09f, {0.0f, S - 0.06f}, 6), true, true);
        k += n;
      }
    }).parent = tile_part::SwitchTrack;
    const float c = h_ - 0.5f;
    Add("Marks", Paint::Toggle, [c](Mesh& m) {
      for (glm::vec2 s : {glm::vec2(-c, c), glm::vec2(c, c), glm::vec2(c, -c), glm::vec2(-c, -c)}) {
        // Two short arcs about the corner, round the tile centre, heads at both ends.
        float at = std::atan2(s.y, s.x);
        art::CurvedArrow(m, {0, 0}, 2.28f, at - 0.22f, at + 0.22f, 0.085f, S - 0.01f, true);
      }
    });
  }

  const TileLook& look_;
  const MeshSource& source_;
  float w_ = 4.5f, h_ = 2.25f;
  StyleSizes sizes_{};
  std::vector<Routed> routed_;
  glm::vec2 o_{0, 1};
  std::vector<TilePart> parts_;
};

const char* EndName(TrackEnd e) {
  switch (e) {
    case TrackEnd::North: return "N";
    case TrackEnd::South: return "S";
    case TrackEnd::East: return "E";
    case TrackEnd::West: return "W";
    case TrackEnd::Centre: break;
  }
  return "C";
}

}  // namespace

std::string TileLook::Key() const {
  std::ostringstream k;
  k << "tile:" << static_cast<int>(kind) << ':' << (movable ? 'm' : 'f') << ':' << EndName(side) << ':'
    << static_cast<int>(track) << ':' << static_cast<int>(portal) << ':' << static_cast<int>(plate) << ':' << size << ':'
    << static_cast<int>(colour) << ':';
  for (const TrackRoute& r : routes) k << EndName(r.from) << EndName(r.to) << ',';
  return k.str();
}

std::vector<TilePart> TileParts(const TileLook& look, const MeshSource& source) {
  return Builder(look, source).Build();
}
