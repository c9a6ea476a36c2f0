// Routing answers of every tile code, checked against a hand-written table of the game's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "board/tile_routing.h"

namespace {

using D = RollDirection;
using T = TileType;

// These name the way a ball is rolling, not a side of the tile: a ball rolling S enters a tile
// through its north side.
constexpr D N = D::North, S = D::South, E = D::East, W = D::West;

// Every direction value, plus two values outside the enum.
const std::vector<D> allDirections = {D::None,      N,           S,           E,          W,
                                      D::NorthEast, D::NorthWest, D::SouthEast, D::SouthWest,
                                      static_cast<D>(9), static_cast<D>(-1)};
// States 0 to 3 are the ones the curve table below lists; the others probe negative and too large
// values, which a lookup by state has to answer as well.
const std::vector<int> allStates = {-2, 0, 1, 2, 3, 4, 7};

using Turns = std::vector<std::pair<D, D>>;  // entry -> exit

// A curve named after its two open sides. Rolling S comes in at the north side and leaves E;
// rolling W comes in at the east side and leaves N. Entries missing from the list are refused.
const Turns turnsNE = {{S, E}, {W, N}};
const Turns turnsNW = {{S, W}, {E, N}};
const Turns turnsSE = {{N, E}, {W, S}};
const Turns turnsSW = {{N, W}, {E, S}};
// Takes the first list by value, so appending leaves the shared constants unchanged.
Turns Join(Turns a, const Turns& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The two joined curves have no entry in common, S and W from one and N and E from the other, so
// each cardinal direction finds exactly one exit. The parts must be defined above, because these
// constants are initialised in order of definition.
const Turns turnsCrossNE = Join(turnsNE, turnsSW);
const Turns turnsCrossNW = Join(turnsNW, turnsSE);

enum class Enters { Nothing, Every, Listed };
enum class Leaves { Unchanged, Always, Turned };
enum class Way { Zero, EntryEdge, ExitEdge, Side, Centre };

// One expected answer sheet for a tile code. The three enums choose the rule and the remaining
// fields carry its data, which Check turns into concrete answers for one direction. The builders
// below fill it by position, so a field moved or inserted here changes their meaning.
struct Row {
  T code;
  bool movable;
  Enters enters;
  std::vector<D> entries;  // Listed
  Leaves leaves;
  D always = D::None;      // Always
  Turns turns;             // Turned (also the accepted entries of curves)
  Way way;
  // Also the start direction that the flags test expects.
  D side = D::None;        // Way::Side
  bool curved = false;
  bool start = false;
  bool finish = false;
};

// Refuses every direction, turns each one into None and has the zero vector as waypoint. The tests
// reuse it for the empty cell, unknown codes and curved switches in a state outside their range.
Row Block(T c, bool movable) { return {c, movable, Enters::Nothing, {}, Leaves::Always, D::None, {}, Way::Zero}; }
// A start cannot be entered, yet it answers d as roll direction whatever direction is passed in,
// and its waypoint is the edge point on side d.
Row Start(T c, D d) {
  Row r{c, false, Enters::Nothing, {}, Leaves::Always, d, {}, Way::Side, d};
  r.start = true;
  return r;
}
// The entry direction is the opposite of the side in the name: FinishNorth is open to the north,
// so it takes a ball rolling S. Plain finishes pass that direction on, while the car ends answer
// None. The waypoint is the centre for every direction, even refused ones.
Row Finish(T c, D enter, D leave) {
  Row r{c, false, Enters::Listed, {enter}, Leaves::Always, leave, {}, Way::Centre};
  r.finish = true;
  return r;
}
// Portals and springs: in through the open side, on in the same direction.
Row Portal(T c, D enter) { return {c, false, Enters::Listed, {enter}, Leaves::Always, enter, {}, Way::Centre}; }
// The roll direction comes back unchanged even when entry is refused. EastWest asked with N gives
// no entry, direction N and a zero waypoint.
Row Straight(T c, bool movable, std::vector<D> entries) {
  return {c, movable, Enters::Listed, std::move(entries), Leaves::Unchanged, D::None, {}, Way::EntryEdge};
}
// Accepts every direction value, including None, diagonals and numbers outside the enum, but only
// the four cardinal ones lead to a waypoint.
Row Cross(T c, bool movable) {
  return {c, movable, Enters::Every, {}, Leaves::Unchanged, D::None, {}, Way::EntryEdge};
}
// With every set, as the double curves need, any direction may enter, though only those in t have
// an exit. None is then accepted while the new direction is None and the waypoint zero.
Row Curve(T c, bool movable, const Turns& t, bool every = false) {
  Row r{c, movable, every ? Enters::Every : Enters::Listed, {}, Leaves::Turned, D::None, t, Way::ExitEdge};
  // Entries are taken from the turns, so the two lists cannot disagree: turnsNE yields S and W.
  for (auto& [in, out] : t) r.entries.push_back(in);
  r.curved = true;
  return r;
}

// The codes whose answers do not depend on a switch state.
std::vector<Row> Rows() {
  return {
      Block(T::Solid, true),
      Start(T::StartNorth, N), Start(T::StartSouth, S), Start(T::StartEast, E), Start(T::StartWest, W),
      Finish(T::FinishNorth, S, S), Finish(T::FinishSouth, N, N), Finish(T::FinishEast, W, W),
      Finish(T::FinishWest, E, E),
      Straight(T::EastWest, true, {E, W}), Straight(T::NorthSouth, true, {N, S}),
      Curve(T::NorthEast, true, turnsNE), Curve(T::NorthWest, true, turnsNW),
      Curve(T::SouthEast, true, turnsSE), Curve(T::SouthWest, true, turnsSW),
      Curve(T::CrossNorthEast, true, turnsCrossNE, true), Curve(T::CrossNorthWest, true, turnsCrossNW, true),
      Block(T::FixedSolid, false),
      Straight(T::FixedEastWest, false, {E, W}), Straight(T::FixedNorthSouth, false, {N, S}),
      Curve(T::FixedNorthEast, false, turnsNE), Curve(T::FixedNorthWest, false, turnsNW),
      Curve(T::FixedSouthEast, false, turnsSE), Curve(T::FixedSouthWest, false, turnsSW),
      Curve(T::FixedCrossNorthEast, false, turnsCrossNE, true),
      Curve(T::FixedCrossNorthWest, false, turnsCrossNW, true),
      Start(T::StartNorthCar1, N), Start(T::StartSouthCar1, S), Start(T::StartEastCar1, E),
      Start(T::StartWestCar1, W), Start(T::StartNorthCar2, N), Start(T::StartSouthCar2, S),
      Start(T::StartEastCar2, E), Start(T::StartWestCar2, W), Start(T::StartNorthCar3, N),
      Start(T::StartSouthCar3, S), Start(T::StartEastCar3, E), Start(T::StartWestCar3, W),
      Finish(T::EndNorthCar1, S, D::None), Finish(T::EndSouthCar1, N, D::None),
      Finish(T::EndEastCar1, W, D::None), Finish(T::EndWestCar1, E, D::None),
      Finish(T::EndNorthCar2, S, D::None), Finish(T::EndSouthCar2, N, D::None),
      Finish(T::EndEastCar2, W, D::None), Finish(T::EndWestCar2, E, D::None),
      Finish(T::EndNorthCar3, S, D::None), Finish(T::EndSouthCar3, N, D::None),
      Finish(T::EndEastCar3, W, D::None), Finish(T::EndWestCar3, E, D::None),
      Portal(T::PortalNorth1, S), Portal(T::PortalSouth1, N), Portal(T::PortalEast1, W),
      Portal(T::PortalWest1, E), Portal(T::PortalNorth2, S), Portal(T::PortalSouth2, N),
      Portal(T::PortalEast2, W), Portal(T::PortalWest2, E),
      Portal(T::SpringNorth, S), Portal(T::SpringSouth, N), Portal(T::SpringEast, W),
      Portal(T::SpringWest, E),
      Cross(T::Cross, true), Cross(T::FixedCross, false),
      Straight(T::ToggleEastWest, false, {E, W}), Straight(T::ToggleNorthSouth, false, {N, S}),
      Curve(T::ToggleNorthEast, false, turnsNE), Curve(T::ToggleNorthWest, false, turnsNW),
      Curve(T::ToggleSouthEast, false, turnsSE), Curve(T::ToggleSouthWest, false, turnsSW),
  };
}

bool Has(const std::vector<D>& v, D d) { return std::find(v.begin(), v.end(), d) != v.end(); }
// The first match wins. An entry that is not listed gives None, which Edge then maps to the zero
// vector.
D TurnOf(const Turns& t, D in) {
  for (auto& [a, b] : t)
    if (a == in) return b;
  return D::None;
}
bool Cardinal(D d) { return d == N || d == S || d == E || d == W; }

// Edge points of a centre with an unequal width and height, to see which side uses which.
const glm::vec3 centre{3.0f, -7.0f, 5.0f};
// Half of each is 5 and 4, so a swap of width and height shows up: with the 1.25 overshoot the
// east point has x 9.25 and the north point y -1.75.
constexpr float width = 10.0f, height = 8.0f;
// Written out by hand instead of calling routing::EdgePoint, so that the expected values do not
// come from the code under test. All the numbers are exact in binary floating point, which is why
// the tests can compare with EXPECT_EQ.
glm::vec3 Edge(D side) {
  switch (side) {
    case D::North: return {3.0f, -7.0f + 4.0f + 1.25f, 5.0f};
    case D::South: return {3.0f, -7.0f - 4.0f - 1.25f, 5.0f};
    case D::East: return {3.0f + 5.0f + 1.25f, -7.0f, 5.0f};
    case D::West: return {3.0f - 5.0f - 1.25f, -7.0f, 5.0f};
    // None, diagonals and values outside the enum have no edge point.
    default: return glm::vec3(0.0f);
  }
}

// Prints the numbers, since some of the tested codes and directions have no enumerator to name
// them.
std::string Name(T code, D d, int state) {
  return "code " + std::to_string(static_cast<int>(code)) + ", direction " + std::to_string(static_cast<int>(d)) +
         ", state " + std::to_string(state);
}

// Checks every direction of one code in one state against the row.
void Check(const Row& r, int state) {
  // The three answers are checked separately for each direction, because a refused direction can
  // still have a new direction or a waypoint.
  for (D d : allDirections) {
    SCOPED_TRACE(Name(r.code, d, state));
    bool enters = r.enters == Enters::Every || (r.enters == Enters::Listed && Has(r.entries, d));
    EXPECT_EQ(routing::CanEnter(r.code, d, state), enters);

    // Does not look at enters: NewRollDirection has to answer by its own rule for refused entries
    // too.
    D leaves = r.leaves == Leaves::Unchanged ? d : r.leaves == Leaves::Always ? r.always : TurnOf(r.turns, d);
    EXPECT_EQ(routing::NewRollDirection(r.code, d, state), leaves);

    // Way::Zero has no branch below and keeps this value, as do entry edges that are refused.
    glm::vec3 way(0.0f);
    if (r.way == Way::Centre) way = centre;
    if (r.way == Way::Side) way = Edge(r.side);
    // A straight aims at the far side, the one the ball rolls towards: EastWest entered with E
    // gives the east edge. The entry test is needed here because N on the same tile must give
    // zero.
    if (r.way == Way::EntryEdge && Cardinal(d) && (r.enters == Enters::Every || Has(r.entries, d))) way = Edge(d);
    // NorthEast entered with S turns to E and gives the east edge point (9.25, -7, 5). An unlisted
    // entry such as N turns to None and gives zero.
    if (r.way == Way::ExitEdge) way = Edge(TurnOf(r.turns, d));
    EXPECT_EQ(routing::NextWaypoint(r.code, d, state, centre, width, height), way);
  }
}

TEST(TileRouting, EveryCodeWithoutSwitchAnswersAsTheRulesTableInEveryState) {
  std::vector<Row> rows = Rows();
  // ASSERT stops the test here when a row was forgotten or added, before any row is checked.
  ASSERT_EQ(rows.size(), 70u);  // 76 codes less the six switches
  for (const Row& r : rows)
    for (int state : allStates) Check(r, state);
}

TEST(TileRouting, EveryCodeHasTheRulesTablesFlags) {
  for (const Row& r : Rows()) {
    SCOPED_TRACE(static_cast<int>(r.code));
    const routing::CodeInfo& i = routing::Info(r.code);
    EXPECT_EQ(routing::IsMovable(r.code), r.movable);
    EXPECT_EQ(i.curved, r.curved);
    EXPECT_EQ(i.start, r.start);
    EXPECT_EQ(i.finish, r.finish);
    // Only starts carry a direction; every other row expects None.
    EXPECT_EQ(i.startDirection, r.start ? r.side : D::None);
    EXPECT_EQ(i.switches, false);
  }
}

// Straight switches: the axis by state; rule of thumb 0 and 2 along the name, else across.
TEST(TileRouting, StraightSwitchesChangeAxisWithTheirState) {
  for (int state : allStates) {
    // Not a test for even numbers: -2 and 4 count as across, just like 1, 3 and 7.
    bool along = state == 0 || state == 2;
    Check(Straight(T::SwitchEastWest, false, along ? std::vector<D>{E, W} : std::vector<D>{N, S}), state);
    Check(Straight(T::SwitchNorthSouth, false, along ? std::vector<D>{N, S} : std::vector<D>{E, W}), state);
  }
}

TEST(TileRouting, CurvedSwitchesFollowTheCurveTable) {
  struct SwitchRow {
    T code;
    std::vector<Turns> byState;
  };
  // The index is the switch state. Each step turns the curve a quarter clockwise, NE to SE to SW
  // to NW, and every switch begins in state 0 with the curve it is named after.
  const std::vector<SwitchRow> curves = {
      {T::SwitchNorthEast, {turnsNE, turnsSE, turnsSW, turnsNW}},
      {T::SwitchNorthWest, {turnsNW, turnsNE, turnsSE, turnsSW}},
      {T::SwitchSouthEast, {turnsSE, turnsSW, turnsNW, turnsNE}},
      {T::SwitchSouthWest, {turnsSW, turnsNW, turnsNE, turnsSE}},
  };
  for (const SwitchRow& s : curves)
    for (int state : allStates) {
      // byState has four entries, so this check also keeps the index below within the vector.
      if (state >= 0 && state <= 3) {
        Check(Curve(s.code, false, s.byState[state]), state);
      } else {
        Check(Block(s.code, false), state);  // a state outside 0..3 refuses everything
      }
    }
}

TEST(TileRouting, SwitchCodesAreFixedAndOnlyCurvedSwitchesAreCurved) {
  for (T c : {T::SwitchEastWest, T::SwitchNorthSouth}) {
    EXPECT_FALSE(routing::IsMovable(c));
    EXPECT_FALSE(routing::Info(c).curved);
    EXPECT_TRUE(routing::Info(c).switches);
  }
  for (T c : {T::SwitchNorthEast, T::SwitchNorthWest, T::SwitchSouthEast, T::SwitchSouthWest}) {
    EXPECT_FALSE(routing::IsMovable(c));
    EXPECT_TRUE(routing::Info(c).curved);
    EXPECT_TRUE(routing::Info(c).switches);
  }
}

// Covers the empty cell and numbers beyond both ends of the enum. Block stands in as the expected
// row, so all three routing questions are asked in every direction, in state 0.
TEST(TileRouting, EmptyCellAndUnknownCodesAnswerNothing) {
  for (T c : {T::None, static_cast<T>(77), static_cast<T>(-3)}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_FALSE(routing::IsMovable(c));
    Check(Block(c, false), 0);
    EXPECT_EQ(routing::NextWaypointOut(c, centre, width), glm::vec3(0.0f));
  }
}

TEST(TileRouting, OnlyCrossesTakeABallThatIsNotMoving) {
  const std::vector<T> crosses = {T::CrossNorthEast, T::CrossNorthWest, T::FixedCrossNorthEast,
                                  T::FixedCrossNorthWest, T::Cross, T::FixedCross};
  // Runs over the raw numbers, so the switch codes, which have no row in Rows, are covered too, in
  // state 0.
  for (int c = 0; c < TileTypeCount; ++c) {
    T code = static_cast<T>(c);
    bool cross = std::find(crosses.begin(), crosses.end(), code) != crosses.end();
    EXPECT_EQ(routing::CanEnter(code, D::None, 0), cross) << c;
  }
}

TEST(TileRouting, WayOutOfPortalsAndSpringsUsesTheWidthOnEverySide) {
  struct Out {
    T code;
    glm::vec3 point;
  };
  // Width 10 on all four sides; the height (8) is never looked at.
  const glm::vec3 north{3.0f, -7.0f + 6.25f, 5.0f}, south{3.0f, -7.0f - 6.25f, 5.0f};
  // The north point above has y -0.75 here, where Edge(N) has -1.75 from the height.
  const glm::vec3 east{3.0f + 6.25f, -7.0f, 5.0f}, west{3.0f - 6.25f, -7.0f, 5.0f};
  const std::vector<Out> outs = {
      {T::PortalNorth1, north}, {T::PortalSouth1, south}, {T::PortalEast1, east}, {T::PortalWest1, west},
      {T::PortalNorth2, north}, {T::PortalSouth2, south}, {T::PortalEast2, east}, {T::PortalWest2, west},
      {T::SpringNorth, north},  {T::SpringSouth, south},  {T::SpringEast, east},  {T::SpringWest, west},
  };
  for (const Out& o : outs) EXPECT_EQ(routing::NextWaypointOut(o.code, centre, width), o.point) << int(o.code);
  for (int c = 0; c < TileTypeCount; ++c) {
    // These are the twelve portal and spring codes from the table above; every other code must
    // answer the zero vector.
    if (c >= 51 && c <= 62) continue;
    EXPECT_EQ(routing::NextWaypointOut(static_cast<T>(c), centre, width), glm::vec3(0.0f)) << c;
  }
}

// The direction after a jump is the opposite of the one the portal was entered with: PortalNorth1
// takes a ball rolling S and sends it out N. Springs, whose codes follow the portals, expect None
// because they have no jump partner to come out of.
TEST(TileRouting, PortalsLeaveThroughTheirOpenSideAfterAJump) {
  for (int c = 0; c < TileTypeCount; ++c) {
    D expected = D::None;
    if (c == 51 || c == 55) expected = N;
    if (c == 52 || c == 56) expected = S;
    if (c == 53 || c == 57) expected = E;
    if (c == 54 || c == 58) expected = W;
    EXPECT_EQ(routing::Info(static_cast<T>(c)).portalDirection, expected) << c;
  }
}

TEST(TileRouting, EdgePointsOfASquareTile) {
  // At the origin only the offset 5 + 1.25 = 6.25 remains in x or y, while z must be carried over
  // unchanged.
  const glm::vec3 c{0.0f, 0.0f, 5.0f};
  EXPECT_EQ(routing::EdgePoint(N, c, 10.0f, 10.0f), glm::vec3(0.0f, 6.25f, 5.0f));
  EXPECT_EQ(routing::EdgePoint(W, c, 10.0f, 10.0f), glm::vec3(-6.25f, 0.0f, 5.0f));
  EXPECT_EQ(routing::EdgePoint(S, c, 10.0f, 10.0f), glm::vec3(0.0f, -6.25f, 5.0f));
  EXPECT_EQ(routing::EdgePoint(E, c, 10.0f, 10.0f), glm::vec3(6.25f, 0.0f, 5.0f));
  // A diagonal gives the whole zero vector, so z is 0 as well and not the centre's 5.
  EXPECT_EQ(routing::EdgePoint(D::NorthEast, c, 10.0f, 10.0f), glm::vec3(0.0f));
  EXPECT_EQ(routing::NextWaypointOut(T::SpringSouth, c, 10.0f), glm::vec3(0.0f, -6.25f, 5.0f));
}

// Starts and finishes map Red, Blue and Yellow to cars 1, 2 and 3, and keep the plain code for
// Normal or a number outside the enum. Portals know only two pairs: anything but Normal, even 6,
// selects the second. Springs and straights ignore the colour.
TEST(TileRouting, ColouredClassesAnswerTheirCarOrPairCode) {
  struct Case {
    T plain;
    ColorTileType colour;
    T code;
  };
  using C = ColorTileType;
  const std::vector<Case> cases = {
      {T::StartNorth, C::Normal, T::StartNorth},      {T::StartNorth, C::Red, T::StartNorthCar1},
      {T::StartSouth, C::Blue, T::StartSouthCar2},    {T::StartWest, C::Yellow, T::StartWestCar3},
      {T::StartEast, static_cast<C>(4), T::StartEast}, {T::StartEast, static_cast<C>(-1), T::StartEast},
      {T::FinishNorth, C::Normal, T::FinishNorth},    {T::FinishNorth, C::Red, T::EndNorthCar1},
      {T::FinishEast, C::Blue, T::EndEastCar2},       {T::FinishWest, C::Yellow, T::EndWestCar3},
      {T::FinishSouth, static_cast<C>(9), T::FinishSouth},
      {T::PortalNorth1, C::Normal, T::PortalNorth1},  {T::PortalNorth1, C::Yellow, T::PortalNorth2},
      {T::PortalSouth1, C::Red, T::PortalSouth2},     {T::PortalWest1, C::Blue, T::PortalWest2},
      {T::PortalEast1, static_cast<C>(6), T::PortalEast2},
      {T::SpringNorth, C::Red, T::SpringNorth},       {T::EastWest, C::Blue, T::EastWest},
  };
  for (const Case& k : cases)
    EXPECT_EQ(routing::ColouredType(k.plain, k.colour), k.code) << int(k.plain) << " " << int(k.colour);
}

}  // namespace
