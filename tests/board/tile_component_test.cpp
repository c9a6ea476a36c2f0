// Tile components: each class answers its codes, the quirks of the answers, and template loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/register_tiles.h"
#include "board/tile_classes.h"
#include "tests/support/engine_fixture.h"

namespace {

using D = RollDirection;
using T = TileType;
using C = ColorTileType;

constexpr D N = D::North, S = D::South, E = D::East, W = D::West;
// Besides the four real headings this holds None and the four diagonals, so a loop over it also
// checks what a tile answers to directions no straight roll would give it.
const std::vector<D> everyDirection = {D::None,      N,           S,           E,          W,
                                       D::NorthEast, D::NorthWest, D::SouthEast, D::SouthWest};

// Builds a bare component from its registered name, attached to no scene object. The result is
// null for an unknown name, for a class registered without a create function, and for a component
// that is not a Tile.
std::shared_ptr<Tile> Make(const engine::ComponentRegistry& r, const std::string& cls) {
  const engine::ComponentType* t = r.Find(cls);
  // An abstract class can be found in the registry yet has an empty create, so both must be tested
  // before the call.
  if (!t || !t->create) return nullptr;
  return std::dynamic_pointer_cast<Tile>(t->create());
}

// The families store their colour in separate fields, so each cast is tried in turn. A tile of any
// other family matches none of them and the colour is dropped without an error.
void SetColour(Tile& tile, C colour) {
  if (auto* s = dynamic_cast<StartTileFamily*>(&tile)) s->startTileType = colour;
  if (auto* f = dynamic_cast<FinishTileFamily*>(&tile)) f->startTileType = colour;
  if (auto* p = dynamic_cast<PortalTileFamily*>(&tile)) p->tileColor = colour;
}

// These tests need only the registry: no engine, scene or template is involved, so the tiles never
// get a frame step.
class TileClasses : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTileComponents(registry); }
  // The colour is set after creation, as a template field would be. An unknown class comes back
  // null, so a misspelt name must be caught by the caller before it uses the tile.
  std::shared_ptr<Tile> New(const std::string& cls, C colour = C::Normal) {
    auto t = Make(registry, cls);
    if (t) SetColour(*t, colour);
    return t;
  }
  engine::ComponentRegistry registry;
};

// Which class answers each code, with the colour its template sets.
struct ClassOfCode {
  T code;
  const char* cls;
  C colour;
  // The answer expected from IsMovable, not an input to the tile.
  bool movable;
};

// Pairs each tile code with the class and colour that must produce it. The 36 classes with one
// code are written out; starts, finishes and portals have several codes per class, and the loop
// below adds their 40 rows.
std::vector<ClassOfCode> ClassTable() {
  std::vector<ClassOfCode> rows = {
      {T::Solid, "TileSolid", C::Normal, true},
      {T::EastWest, "TileEastWest", C::Normal, true},
      {T::NorthSouth, "TileNorthSouth", C::Normal, true},
      {T::NorthEast, "TileNorthEast", C::Normal, true},
      {T::NorthWest, "TileNorthWest", C::Normal, true},
      {T::SouthEast, "TileSouthEast", C::Normal, true},
      {T::SouthWest, "TileSouthWest", C::Normal, true},
      {T::CrossNorthEast, "TileCrossNorthEast", C::Normal, true},
      {T::CrossNorthWest, "TileCrossNorthWest", C::Normal, true},
      {T::Cross, "TileCross", C::Normal, true},
      {T::FixedSolid, "TileFixedSolid", C::Normal, false},
      {T::FixedEastWest, "TileFixedEastWest", C::Normal, false},
      {T::FixedNorthSouth, "TileFixedNorthSouth", C::Normal, false},
      {T::FixedNorthEast, "TileFixedNorthEast", C::Normal, false},
      {T::FixedNorthWest, "TileFixedNorthWest", C::Normal, false},
      {T::FixedSouthEast, "TileFixedSouthEast", C::Normal, false},
      {T::FixedSouthWest, "TileFixedSouthWest", C::Normal, false},
      {T::FixedCrossNorthEast, "TileFixedCrossNorthEast", C::Normal, false},
      {T::FixedCrossNorthWest, "TileFixedCrossNorthWest", C::Normal, false},
      {T::FixedCross, "TileFixedCross", C::Normal, false},
      {T::SpringNorth, "TileSpringNorth", C::Normal, false},
      {T::SpringSouth, "TileSpringSouth", C::Normal, false},
      {T::SpringEast, "TileSpringEast", C::Normal, false},
      {T::SpringWest, "TileSpringWest", C::Normal, false},
      {T::ToggleEastWest, "TileToggleEastWest", C::Normal, false},
      {T::ToggleNorthSouth, "TileToggleNorthSouth", C::Normal, false},
      {T::SwitchEastWest, "TileSwitchEastWest", C::Normal, false},
      {T::SwitchNorthSouth, "TileSwitchNorthSouth", C::Normal, false},
      {T::ToggleNorthEast, "TileToggleNorthEast", C::Normal, false},
      {T::ToggleNorthWest, "TileToggleNorthWest", C::Normal, false},
      {T::ToggleSouthEast, "TileToggleSouthEast", C::Normal, false},
      {T::ToggleSouthWest, "TileToggleSouthWest", C::Normal, false},
      {T::SwitchNorthEast, "TileSwitchNorthEast", C::Normal, false},
      {T::SwitchNorthWest, "TileSwitchNorthWest", C::Normal, false},
      {T::SwitchSouthEast, "TileSwitchSouthEast", C::Normal, false},
      {T::SwitchSouthWest, "TileSwitchSouthWest", C::Normal, false},
  };
  // The order North, South, East, West is significant here and in the next two arrays: the index
  // is added to a base code, so swapping two names would pair them with each other's codes.
  const char* starts[] = {"TileStartNorth", "TileStartSouth", "TileStartEast", "TileStartWest"};
  const char* finishes[] = {"TileFinishNorth", "TileFinishSouth", "TileFinishEast", "TileFinishWest"};
  const char* portals[] = {"TilePortalNorth", "TilePortalSouth", "TilePortalEast", "TilePortalWest"};
  // Indexed by the car number c, with Normal filling slot 0 so that Red is 1, Blue 2 and Yellow 3.
  const C colours[] = {C::Normal, C::Red, C::Blue, C::Yellow};
  for (int i = 0; i < 4; ++i) {
    // Plain starts take codes 2 to 5 and plain finishes 6 to 9, one for each side.
    rows.push_back({static_cast<T>(2 + i), starts[i], C::Normal, false});
    rows.push_back({static_cast<T>(6 + i), finishes[i], C::Normal, false});
    for (int c = 1; c <= 3; ++c) {
      // Coloured codes run in blocks of four, one block per car. For Blue (c = 2) and West (i = 3)
      // the start is 27 + 4 + 3 = 34 and the finish below it is 39 + 4 + 3 = 46.
      rows.push_back({static_cast<T>(27 + 4 * (c - 1) + i), starts[i], colours[c], false});
      rows.push_back({static_cast<T>(39 + 4 * (c - 1) + i), finishes[i], colours[c], false});
    }
    rows.push_back({static_cast<T>(51 + i), portals[i], C::Normal, false});
    // Red stands for the second pair here; that Blue and Yellow give the same code is checked in
    // AnyPortalColourButNormalIsPairTwo.
    rows.push_back({static_cast<T>(55 + i), portals[i], C::Red, false});
  }
  return rows;
}

TEST_F(TileClasses, EveryCodeIsAnsweredByItsClassAndColour) {
  std::vector<ClassOfCode> rows = ClassTable();
  // 36 written rows plus 4 sides times 10: two plain codes, six coloured ones and two portal
  // pairs.
  ASSERT_EQ(rows.size(), 76u);
  std::vector<bool> seen(TileTypeCount, false);
  for (const ClassOfCode& r : rows) {
    SCOPED_TRACE(r.cls);
    auto tile = New(r.cls, r.colour);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Type(), r.code);
    EXPECT_EQ(tile->IsMovable(), r.movable);
    seen[static_cast<int>(r.code)] = true;
  }
  // Code 0 has no row, so the check starts at 1. A code added to the enum without a class in the
  // table fails here, with its number in the message.
  for (int c = 1; c < TileTypeCount; ++c) EXPECT_TRUE(seen[c]) << c;
}

// The component answers exactly what the routing table answers for its code: one set of rules.
TEST_F(TileClasses, ComponentsAnswerAsTheRoutingTableForTheirCode) {
  // No coordinate is zero, so a waypoint that lost the centre's offset on some axis would not
  // match by chance.
  const glm::vec3 centre{2.0f, 4.0f, -1.0f};
  for (const ClassOfCode& r : ClassTable()) {
    auto tile = New(r.cls, r.colour);
    ASSERT_NE(tile, nullptr);
    for (D d : everyDirection) {
      SCOPED_TRACE(std::string(r.cls) + " direction " + std::to_string(static_cast<int>(d)));
      // -1 asks the tile to use its own state. A new switch is in state 0, which is why the table
      // is asked for state 0.
      EXPECT_EQ(tile->CanEnterFromDirection(d, -1), routing::CanEnter(r.code, d, 0));
      EXPECT_EQ(tile->GetNewRollDirection(d, -1), routing::NewRollDirection(r.code, d, 0));
      EXPECT_EQ(tile->GetNextWaypoint(d, centre, 10.0f, 10.0f), routing::NextWaypoint(r.code, d, 0, centre, 10, 10));
    }
    EXPECT_EQ(tile->IsCurvedTile(), routing::Info(r.code).curved);
    // The last argument, 3, differs from the tile size 10 on purpose: the table takes a single
    // size, so the answer must not depend on it.
    EXPECT_EQ(tile->GetNextWaypointOut(centre, 10.0f, 3.0f), routing::NextWaypointOut(r.code, centre, 10.0f));
  }
}

TEST_F(TileClasses, TileIsAbstractAndEveryConcreteClassIsRegistered) {
  const engine::ComponentType* base = registry.Find("Tile");
  ASSERT_NE(base, nullptr);
  // The base class is registered by name but cannot be created, which is how the registry marks it
  // abstract.
  EXPECT_FALSE(base->create);
  std::set<std::string> classes;
  for (const ClassOfCode& r : ClassTable()) {
    const engine::ComponentType* t = registry.Find(r.cls);
    ASSERT_NE(t, nullptr) << r.cls;
    EXPECT_EQ(t->name, r.cls);
    classes.insert(r.cls);
  }
  // The 76 rows name fewer classes because colour shares them: 36 with one code each, plus four
  // starts, four finishes and four portals.
  EXPECT_EQ(classes.size(), 48u);
}

TEST_F(TileClasses, OnlyTheTenPlainClassesAreMovable) {
  // Written out separately from the table's movable flag, so one wrong flag there cannot confirm
  // itself.
  const std::vector<std::string> plain = {"TileSolid",      "TileEastWest",      "TileNorthSouth",    "TileNorthEast",
                                          "TileNorthWest",  "TileSouthEast",     "TileSouthWest",     "TileCross",
                                          "TileCrossNorthEast", "TileCrossNorthWest"};
  for (const ClassOfCode& r : ClassTable()) {
    bool isPlain = std::find(plain.begin(), plain.end(), r.cls) != plain.end();
    auto tile = New(r.cls, r.colour);
    EXPECT_EQ(tile->IsMovable(), isPlain) << r.cls;
    // Fixed classes say so themselves; starts and finishes are held by being starts and finishes too.
    EXPECT_EQ(tile->IsFixed(), !isPlain) << r.cls;
  }
}

TEST_F(TileClasses, StraightPieceTakesAnyEntryButPointsOnlyAlongItsAxis) {
  auto t = New("TileEastWest");
  EXPECT_FALSE(t->CanEnterFromDirection(N, -1));
  // Refusing entry and giving a direction are separate answers: N is refused above, yet comes back
  // unchanged here. A caller must ask CanEnterFromDirection first and not read the direction as
  // permission.
  EXPECT_EQ(t->GetNewRollDirection(N, -1), N);
  EXPECT_EQ(t->GetNextWaypoint(N, {0, 0, 0}, 10, 10), glm::vec3(0.0f));
  // 6.25 is half the 10-wide tile plus the 1.25 of transitionBuffer, so the waypoint lies just
  // past the edge, inside the neighbouring cell. The centre's z is kept.
  EXPECT_EQ(t->GetNextWaypoint(E, {0, 0, 5}, 10, 10), glm::vec3(6.25f, 0, 5));
}

TEST_F(TileClasses, StartTileRefusesEveryBallYetAnswersItsStart) {
  for (C colour : {C::Normal, C::Blue}) {
    auto t = New("TileStartWest", colour);
    EXPECT_TRUE(t->IsStartTile());
    EXPECT_EQ(t->GetTileColor(), colour);
    EXPECT_EQ(t->StartDirection(), W);
    for (D d : everyDirection) {
      EXPECT_FALSE(t->CanEnterFromDirection(d, -1));
      // The incoming direction plays no part: each of the nine gives the start's own heading and
      // the waypoint beyond its open side.
      EXPECT_EQ(t->GetNewRollDirection(d, -1), W);
      EXPECT_EQ(t->GetNextWaypoint(d, {0, 0, 5}, 10, 10), glm::vec3(-6.25f, 0, 5));
    }
  }
  EXPECT_EQ(New("TileStartNorth", C::Yellow)->Type(), T::StartNorthCar3);
  EXPECT_EQ(New("TileStartNorth", static_cast<C>(7))->Type(), T::StartNorth);  // outside 1..3: the plain code
}

TEST_F(TileClasses, CarFinishStopsTheCarWhereAPlainFinishLetsItThrough) {
  auto plain = New("TileFinishNorth");
  auto red = New("TileFinishNorth", C::Red);
  EXPECT_EQ(plain->Type(), T::FinishNorth);
  EXPECT_EQ(red->Type(), T::EndNorthCar1);
  EXPECT_EQ(red->GetTileColor(), C::Red);
  const glm::vec3 centre{1, 2, 3};
  for (auto& t : {plain, red}) {
    EXPECT_TRUE(t->IsFinishTile());
    for (D d : everyDirection) {
      // A north finish is open to the north, so the ball that may enter is the one rolling south.
      EXPECT_EQ(t->CanEnterFromDirection(d, -1), d == S);
      // The waypoint is the tile's centre even for directions that are refused, so a ball entering
      // a finish is led to the middle and not to an edge.
      EXPECT_EQ(t->GetNextWaypoint(d, centre, 10, 10), centre);
    }
  }
  EXPECT_EQ(plain->GetNewRollDirection(S, -1), S);
  // The roll direction is the one answer that separates the two: None ends the roll, while the
  // plain finish keeps the ball heading south.
  EXPECT_EQ(red->GetNewRollDirection(S, -1), D::None);
}

TEST_F(TileClasses, OnlyFinishTilesRememberABall) {
  for (const ClassOfCode& r : ClassTable()) {
    auto t = New(r.cls, r.colour);
    EXPECT_FALSE(t->HasBallOnFinishTile());
    // Flagging is allowed on any tile, and those that are not finishes ignore it, so a caller need
    // not check the kind first.
    t->FlagHasBallOnFinishTile();
    EXPECT_EQ(t->HasBallOnFinishTile(), t->IsFinishTile()) << r.cls;
  }
}

TEST_F(TileClasses, AnyPortalColourButNormalIsPairTwo) {
  struct Case {
    C colour;
    T code;
  };
  for (Case k : {Case{C::Normal, T::PortalNorth1}, Case{C::Red, T::PortalNorth2}, Case{C::Blue, T::PortalNorth2},
                 Case{C::Yellow, T::PortalNorth2}}) {
    auto t = New("TilePortalNorth", k.colour);
    EXPECT_EQ(t->Type(), k.code);
    EXPECT_EQ(t->GetTileColor(), k.colour);
    EXPECT_EQ(t->GetRollDiretion(), N);
    // The ball rolls in through the open north side, so its heading inside is south, the reverse
    // of GetRollDiretion. Even None as the incoming direction gives it.
    EXPECT_EQ(t->GetNewRollDirection(D::None, -1), S);
    // The height of 99 has no effect; the way out is 10 / 2 + 1.25 = 6.25 to the north.
    EXPECT_EQ(t->GetNextWaypointOut({0, 0, 5}, 10, 99), glm::vec3(0, 6.25f, 5));
  }
  EXPECT_EQ(New("TileSpringSouth")->GetNextWaypointOut({0, 0, 5}, 10, 10), glm::vec3(0, -6.25f, 5));
  // A spring has a way out like a portal, but no roll direction or colour of its own, so these two
  // give the neutral values.
  EXPECT_EQ(New("TileSpringSouth")->GetRollDiretion(), D::None);
  EXPECT_EQ(New("TileSpringSouth")->GetTileColor(), C::Normal);
}

TEST_F(TileClasses, StraightSwitchUsesItsOwnStateOrTheOneAskedFor) {
  auto t = New("TileSwitchEastWest");
  auto& sw = dynamic_cast<SwitchTileFamily&>(*t);
  for (int own : {0, 1, 2, 3}) {
    sw.currentSwitchState = own;
    // A straight track looks the same after half a turn: states 0 and 2 lie along the axis in the
    // class name, 1 and 3 across it.
    bool along = own % 2 == 0;
    SCOPED_TRACE(own);
    EXPECT_EQ(t->CanEnterFromDirection(E, -1), along);
    EXPECT_EQ(t->CanEnterFromDirection(N, -1), !along);
    EXPECT_EQ(t->GetNewRollDirection(N, -1), N);
    // Where the track does not lead, the answer is the zero vector and not the centre, as the
    // centre's z of 5 shows. Zero therefore means that there is no waypoint.
    EXPECT_EQ(t->GetNextWaypoint(N, {0, 0, 5}, 10, 10), along ? glm::vec3(0) : glm::vec3(0, 6.25f, 5));
    EXPECT_EQ(t->GetNextWaypoint(W, {0, 0, 5}, 10, 10), along ? glm::vec3(-6.25f, 0, 5) : glm::vec3(0));
    // An assumed state wins over the tile's own.
    EXPECT_TRUE(t->CanEnterFromDirection(S, 1));
    EXPECT_TRUE(t->CanEnterFromDirection(W, 2));
  }
  auto ns = New("TileSwitchNorthSouth");
  EXPECT_TRUE(ns->CanEnterFromDirection(N, -1));
  // Odd states turn this one across its name too, so in state 3 it takes a ball rolling east.
  EXPECT_TRUE(ns->CanEnterFromDirection(E, 3));
}

TEST_F(TileClasses, CurvedSwitchUsesTheAssumedStateOverItsOwn) {
  auto t = New("TileSwitchNorthEast");
  auto& sw = dynamic_cast<SwitchTileFamily&>(*t);
  // The tile's own state stays 0 throughout, so any answer for state 2 below must come from the
  // argument.
  ASSERT_EQ(sw.currentSwitchState, 0);
  EXPECT_TRUE(t->CanEnterFromDirection(N, 2));
  // Two clockwise quarter turns take the north-east curve to south-east and then south-west. A
  // ball rolling north comes in at the south edge and leaves west; one rolling east comes in at
  // the west edge and leaves south.
  EXPECT_EQ(t->GetNewRollDirection(N, 2), W);
  EXPECT_TRUE(t->CanEnterFromDirection(E, 2));
  EXPECT_EQ(t->GetNewRollDirection(E, 2), S);
  EXPECT_FALSE(t->CanEnterFromDirection(S, 2));
  // Asked with -1 it is its own state 0: the north-east curve.
  EXPECT_TRUE(t->CanEnterFromDirection(S, -1));
  EXPECT_EQ(t->GetNewRollDirection(S, -1), E);
  EXPECT_EQ(t->GetNextWaypoint(S, {0, 0, 5}, 10, 10), glm::vec3(6.25f, 0, 5));
  EXPECT_TRUE(t->IsCurvedTile());
}

TEST_F(TileClasses, CurvedSwitchOutsideItsFourStatesIsDead) {
  auto t = New("TileSwitchSouthWest");
  // State 4 is not wrapped round to 0: the curve then refuses every direction and has neither
  // heading nor waypoint. Code that advances the state has to keep it within 0 to 3.
  dynamic_cast<SwitchTileFamily&>(*t).currentSwitchState = 4;
  for (D d : everyDirection) {
    EXPECT_FALSE(t->CanEnterFromDirection(d, -1));
    EXPECT_EQ(t->GetNewRollDirection(d, -1), D::None);
    EXPECT_EQ(t->GetNextWaypoint(d, {1, 1, 1}, 10, 10), glm::vec3(0.0f));
  }
}

TEST_F(TileClasses, NewTileStartsUnplaced) {
  auto t = New("TilePortalEast");
  // Cell indices count from 0, so -1 cannot be mistaken for a place on the grid.
  EXPECT_EQ(t->tileIndexX, -1);
  EXPECT_EQ(t->tileIndexY, -1);
  EXPECT_FALSE(t->connectedTile);
  // The expected waypoints in these tests rest on this value; changing it moves every 6.25.
  EXPECT_EQ(Tile::transitionBuffer, 1.25f);
}

// Templates set the colour and switch fields; clones keep them and therefore their codes.
class TileTemplates : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    // The tile classes have to be registered before a template naming them is loaded, since the
    // loader finds a component by its type name.
    RegisterTileComponents(eng().registry());
    assets.Write("scenes/Board.json", R"({"objects": []})");
  }
};

// Follows each kind of field from JSON through a template to a clone: colours, the switch state
// and references to child objects, checking the codes and answers that result.
TEST_F(TileTemplates, FieldsSetOnTemplatesCarryIntoClones) {
  assets.Write("templates/StartRed.json",
               R"({"name": "StartRed", "components": [{"type": "TileStartEast", "startTileType": 1}]})");
  // The gem is named by its child's name. Colour 3 also checks that a loaded value other than Red
  // selects the second pair.
  assets.Write("templates/Portal2.json", R"({"name": "Portal2", "components": [{"type": "TilePortalWest",
      "tileColor": 3, "portalGem": "Gem"}], "children": [{"name": "Gem"}]})");
  assets.Write("templates/Switch.json",
               R"({"name": "Switch", "components": [{"type": "TileSwitchNorthSouth", "currentSwitchState": 1}]})");
  assets.Write("templates/Spring.json", R"({"name": "Spring", "components": [{"type": "TileSpringNorth",
      "springObject": "Coil", "springHitObject": "Plate"}], "children": [{"name": "Coil"}, {"name": "Plate"}]})");
  eng().LoadSceneNow("Board");
  engine::Scene& s = *eng().activeScene();

  // The lookup by the base class Tile finds whichever concrete tile the template holds.
  // Instantiate then copies the whole object, children included, and returns the copy's tile.
  Tile& start = s.Instantiate(*s.Template("StartRed").GetComponent<Tile>());
  EXPECT_EQ(start.Type(), T::StartEastCar1);
  EXPECT_EQ(start.GetTileColor(), C::Red);
  EXPECT_TRUE(start.IsFixed());

  Tile& portal = s.Instantiate(*s.Template("Portal2").GetComponent<Tile>());
  EXPECT_EQ(portal.Type(), T::PortalWest2);
  // A reference copied as it stands would still point at the template's child, and lighting the
  // clone's gem would change the wrong object.
  auto& gem = dynamic_cast<PortalTileFamily&>(portal).portalGem;
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->transform().parent(), &portal.transform());  // the clone's own gem

  Tile& sw = s.Instantiate(*s.Template("Switch").GetComponent<Tile>());
  EXPECT_TRUE(sw.CanEnterFromDirection(E, -1));  // state 1: across its name
  EXPECT_FALSE(sw.CanEnterFromDirection(N, -1));

  Tile& spring = s.Instantiate(*s.Template("Spring").GetComponent<Tile>());
  ASSERT_TRUE(spring.springObject);
  EXPECT_EQ(spring.springObject->name(), "Coil");
  EXPECT_EQ(spring.springHitObject->name(), "Plate");
}

TEST_F(TileTemplates, AFieldOfAnotherClassIsALoadError) {
  // startTileType exists on starts and finishes but not on a straight track, so a field put on the
  // wrong class must stop the load and not be skipped.
  assets.Write("templates/Bad.json",
               R"({"name": "Bad", "components": [{"type": "TileEastWest", "startTileType": 1}]})");
  eng().LoadSceneNow("Board");
  // The error comes when the template is read, before any clone is made from it.
  EXPECT_THROW(eng().activeScene()->Template("Bad"), engine::LoadError);
}

}  // namespace
