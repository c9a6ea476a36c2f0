// The shape of every tile code, and the answer tables derived from those shapes at compile time.
#include "board/tile_routing.h"

namespace routing {
namespace {

using D = RollDirection;
using T = TileType;

// How a code routes. Sides are named by the direction that points at them.
enum class Shape : std::uint8_t {
  Empty,           // no tile, or a block: refuses everything
  Straight,        // joins sides a and b (opposite); any entry leaves unchanged
  Cross,           // both straights; takes every direction value
  Corner,          // joins sides a and b (adjacent)
  DoubleCurve,     // the corner a-b and the opposite corner; takes every direction value
  Start,           // sends its ball out through side a
  Finish,          // open on side a; the ball keeps travelling through it
  CarFinish,       // open on side a; the car stops
  Portal,          // open on side a, in and out
  Spring,          // open on side a, in and out
  StraightSwitch,  // a straight along a-b in states 0 and 2, across it otherwise
  CurvedSwitch,    // the corner a-b in state 0, a quarter turn clockwise per state
};

enum Flag : std::uint8_t { Movable = 0, Fixed = 1, Toggle = 2 };

struct Shaped {
  T code;
  Shape shape;
  D a = D::None;
  D b = D::None;
  std::uint8_t flags = Movable;
};

constexpr D N = D::North, S = D::South, E = D::East, W = D::West;

constexpr Shaped shapes[TileTypeCount] = {
    {T::None, Shape::Empty, D::None, D::None, Fixed},  // an empty cell: nothing to slide
    {T::Solid, Shape::Empty},
    {T::StartNorth, Shape::Start, N, D::None, Fixed},
    {T::StartSouth, Shape::Start, S, D::None, Fixed},
    {T::StartEast, Shape::Start, E, D::None, Fixed},
    {T::StartWest, Shape::Start, W, D::None, Fixed},
    {T::FinishNorth, Shape::Finish, N, D::None, Fixed},
    {T::FinishSouth, Shape::Finish, S, D::None, Fixed},
    {T::FinishEast, Shape::Finish, E, D::None, Fixed},
    {T::FinishWest, Shape::Finish, W, D::None, Fixed},
    {T::EastWest, Shape::Straight, E, W},
    {T::NorthSouth, Shape::Straight, N, S},
    {T::NorthEast, Shape::Corner, N, E},
    {T::NorthWest, Shape::Corner, N, W},
    {T::SouthEast, Shape::Corner, S, E},
    {T::SouthWest, Shape::Corner, S, W},
    {T::CrossNorthEast, Shape::DoubleCurve, N, E},
    {T::CrossNorthWest, Shape::DoubleCurve, N, W},
    {T::FixedSolid, Shape::Empty, D::None, D::None, Fixed},
    {T::FixedEastWest, Shape::Straight, E, W, Fixed},
    {T::FixedNorthSouth, Shape::Straight, N, S, Fixed},
    {T::FixedNorthEast, Shape::Corner, N, E, Fixed},
    {T::FixedNorthWest, Shape::Corner, N, W, Fixed},
    {T::FixedSouthEast, Shape::Corner, S, E, Fixed},
    {T::FixedSouthWest, Shape::Corner, S, W, Fixed},
    {T::FixedCrossNorthEast, Shape::DoubleCurve, N, E, Fixed},
    {T::FixedCrossNorthWest, Shape::DoubleCurve, N, W, Fixed},
    {T::StartNorthCar1, Shape::Start, N, D::None, Fixed},
    {T::StartSouthCar1, Shape::Start, S, D::None, Fixed},
    {T::StartEastCar1, Shape::Start, E, D::None, Fixed},
    {T::StartWestCar1, Shape::Start, W, D::None, Fixed},
    {T::StartNorthCar2, Shape::Start, N, D::None, Fixed},
    {T::StartSouthCar2, Shape::Start, S, D::None, Fixed},
    {T::StartEastCar2, Shape::Start, E, D::None, Fixed},
    {T::StartWestCar2, Shape::Start, W, D::None, Fixed},
    {T::StartNorthCar3, Shape::Start, N, D::None, Fixed},
    {T::StartSouthCar3, Shape::Start, S, D::None, Fixed},
    {T::StartEastCar3, Shape::Start, E, D::None, Fixed},
    {T::StartWestCar3, Shape::Start, W, D::None, Fixed},
    {T::EndNorthCar1, Shape::CarFinish, N, D::None, Fixed},
    {T::EndSouthCar1, Shape::CarFinish, S, D::None, Fixed},
    {T::EndEastCar1, Shape::CarFinish, E, D::None, Fixed},
    {T::EndWestCar1, Shape::CarFinish, W, D::None, Fixed},
    {T::EndNorthCar2, Shape::CarFinish, N, D::None, Fixed},
    {T::EndSouthCar2, Shape::CarFinish, S, D::None, Fixed},
    {T::EndEastCar2, Shape::CarFinish, E, D::None, Fixed},
    {T::EndWestCar2, Shape::CarFinish, W, D::None, Fixed},
    {T::EndNorthCar3, Shape::CarFinish, N, D::None, Fixed},
    {T::EndSouthCar3, Shape::CarFinish, S, D::None, Fixed},
    {T::EndEastCar3, Shape::CarFinish, E, D::None, Fixed},
    {T::EndWestCar3, Shape::CarFinish, W, D::None, Fixed},
    {T::PortalNorth1, Shape::Portal, N, D::None, Fixed},
    {T::PortalSouth1, Shape::Portal, S, D::None, Fixed},
    {T::PortalEast1, Shape::Portal, E, D::None, Fixed},
    {T::PortalWest1, Shape::Portal, W, D::None, Fixed},
    {T::PortalNorth2, Shape::Portal, N, D::None, Fixed},
    {T::PortalSouth2, Shape::Portal, S, D::None, Fixed},
    {T::PortalEast2, Shape::Portal, E, D::None, Fixed},
    {T::PortalWest2, Shape::Portal, W, D::None, Fixed},
    {T::SpringNorth, Shape::Spring, N, D::None, Fixed},
    {T::SpringSouth, Shape::Spring, S, D::None, Fixed},
    {T::SpringEast, Shape::Spring, E, D::None, Fixed},
    {T::SpringWest, Shape::Spring, W, D::None, Fixed},
    {T::Cross, Shape::Cross},
    {T::FixedCross, Shape::Cross, D::None, D::None, Fixed},
    {T::ToggleEastWest, Shape::Straight, E, W, Fixed | Toggle},
    {T::ToggleNorthSouth, Shape::Straight, N, S, Fixed | Toggle},
    {T::SwitchEastWest, Shape::StraightSwitch, E, W, Fixed},
    {T::SwitchNorthSouth, Shape::StraightSwitch, N, S, Fixed},
    {T::ToggleNorthEast, Shape::Corner, N, E, Fixed | Toggle},
    {T::ToggleNorthWest, Shape::Corner, N, W, Fixed | Toggle},
    {T::ToggleSouthEast, Shape::Corner, S, E, Fixed | Toggle},
    {T::ToggleSouthWest, Shape::Corner, S, W, Fixed | Toggle},
    {T::SwitchNorthEast, Shape::CurvedSwitch, N, E, Fixed},
    {T::SwitchNorthWest, Shape::CurvedSwitch, N, W, Fixed},
    {T::SwitchSouthEast, Shape::CurvedSwitch, S, E, Fixed},
    {T::SwitchSouthWest, Shape::CurvedSwitch, S, W, Fixed},
};

constexpr bool RowsInCodeOrder() {
  for (int i = 0; i < TileTypeCount; ++i)
    if (static_cast<int>(shapes[i].code) != i) return false;
  return true;
}
static_assert(RowsInCodeOrder(), "one shape row per code, in code order");

constexpr bool IsCardinal(D d) { return d == N || d == S || d == E || d == W; }

constexpr D Opposite(D d) {
  switch (d) {
    case D::North: return S;
    case D::South: return N;
    case D::East: return W;
    case D::West: return E;
    default: return D::None;
  }
}

// A quarter turn clockwise on screen: North to East to South to West.
constexpr D Clockwise(D d, int quarterTurns) {
  for (int i = 0; i < quarterTurns; ++i) {
    switch (d) {
      case D::North: d = E; break;
      case D::East: d = S; break;
      case D::South: d = W; break;
      case D::West: d = N; break;
      default: break;
    }
  }
  return d;
}

constexpr Waypoint EdgeOf(D side) {
  switch (side) {
    case D::North: return Waypoint::North;
    case D::South: return Waypoint::South;
    case D::East: return Waypoint::East;
    case D::West: return Waypoint::West;
    default: return Waypoint::Zero;
  }
}

constexpr Step Refused() { return Step{}; }

// A ball travelling d enters through the side opposite d; a curve joining sides a and b sends
// it out through the other one, travelling towards it.
constexpr D ThroughCurve(D a, D b, D d) {
  D in = Opposite(d);
  if (in == D::None) return D::None;
  if (in == a) return b;
  if (in == b) return a;
  return D::None;
}

constexpr Step StraightStep(D a, D b, D d) {
  bool onAxis = d != D::None && (d == a || d == b);
  return Step{onAxis, true, D::None, onAxis ? EdgeOf(d) : Waypoint::Zero};
}

constexpr Step CornerStep(D a, D b, D d, bool takesEverything) {
  D out = ThroughCurve(a, b, d);
  return Step{takesEverything || out != D::None, false, out, EdgeOf(out)};
}

constexpr Step DoubleCurveStep(D a, D b, D d) {
  D out = ThroughCurve(a, b, d);
  if (out == D::None) out = ThroughCurve(Opposite(a), Opposite(b), d);
  return Step{true, false, out, EdgeOf(out)};
}

// d is the direction slot's value; the last slot stands for every value outside the enum.
constexpr Step StepOf(const Shaped& s, int stateSlot, D d) {
  D into = Opposite(s.a);  // travel direction into an open side a
  switch (s.shape) {
    case Shape::Empty: return Refused();
    case Shape::Straight: return StraightStep(s.a, s.b, d);
    case Shape::Cross: return Step{true, true, D::None, IsCardinal(d) ? EdgeOf(d) : Waypoint::Zero};
    case Shape::Corner: return CornerStep(s.a, s.b, d, false);
    case Shape::DoubleCurve: return DoubleCurveStep(s.a, s.b, d);
    case Shape::Start: return Step{false, false, s.a, EdgeOf(s.a)};
    case Shape::Finish: return Step{d == into, false, into, Waypoint::Centre};
    case Shape::CarFinish: return Step{d == into, false, D::None, Waypoint::Centre};
    case Shape::Portal:
    case Shape::Spring: return Step{d == into, false, into, Waypoint::Centre};
    case Shape::StraightSwitch: {
      bool along = stateSlot == 0 || stateSlot == 2;
      return along ? StraightStep(s.a, s.b, d) : StraightStep(Clockwise(s.a, 1), Clockwise(s.b, 1), d);
    }
    case Shape::CurvedSwitch:
      if (stateSlot >= 4) return Refused();
      return CornerStep(Clockwise(s.a, stateSlot), Clockwise(s.b, stateSlot), d, false);
  }
  return Refused();
}

constexpr CodeInfo InfoOf(const Shaped& s) {
  CodeInfo i;
  i.fixed = (s.flags & Fixed) != 0;
  i.toggle = (s.flags & Toggle) != 0;
  i.start = s.shape == Shape::Start;
  i.finish = s.shape == Shape::Finish || s.shape == Shape::CarFinish;
  i.curved = s.shape == Shape::Corner || s.shape == Shape::DoubleCurve || s.shape == Shape::CurvedSwitch;
  i.portal = s.shape == Shape::Portal;
  i.spring = s.shape == Shape::Spring;
  i.switches = s.shape == Shape::StraightSwitch || s.shape == Shape::CurvedSwitch;
  if (i.start) i.startDirection = s.a;
  if (i.portal) i.portalDirection = s.a;
  if (i.portal || i.spring) i.out = EdgeOf(s.a);
  return i;
}

constexpr std::array<CodeTable, TileTypeCount> BuildTables() {
  std::array<CodeTable, TileTypeCount> tables{};
  for (int c = 0; c < TileTypeCount; ++c) {
    tables[c].info = InfoOf(shapes[c]);
    for (int st = 0; st < StateSlots; ++st)
      for (int d = 0; d < DirectionSlots; ++d)
        tables[c].steps[st][d] = StepOf(shapes[c], st, static_cast<D>(d));  // slot 9: no enum value
  }
  return tables;
}

}  // namespace

constinit const std::array<CodeTable, TileTypeCount> codeTables = BuildTables();

glm::vec3 EdgePoint(RollDirection side, const glm::vec3& centre, float width, float height) {
  return Place(EdgeOf(side), centre, width, height);
}

TileType ColouredType(TileType plain, ColorTileType colour) {
  int code = static_cast<int>(plain);
  int c = static_cast<int>(colour);
  bool car = c >= 1 && c <= 3;
  if (code >= 2 && code <= 5) return car ? static_cast<T>(27 + (c - 1) * 4 + (code - 2)) : plain;
  if (code >= 6 && code <= 9) return car ? static_cast<T>(39 + (c - 1) * 4 + (code - 6)) : plain;
  if (code >= 51 && code <= 54) return colour == ColorTileType::Normal ? plain : static_cast<T>(code + 4);
  return plain;
}

}  // namespace routing
