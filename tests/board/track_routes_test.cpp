// Track routes read from the tiles' answers, their centre lines, and how a ball's real path fits them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/register_tiles.h"
#include "board/tile_classes.h"
#include "board/track_path.h"
#include "board/track_routes.h"

namespace {

using E = TrackEnd;
using Pair = std::pair<int, int>;

std::set<Pair> Unordered(const std::vector<TrackRoute>& routes) {
  std::set<Pair> s;
  for (const TrackRoute& r : routes) {
    int a = static_cast<int>(r.from), b = static_cast<int>(r.to);
    s.insert({std::min(a, b), std::max(a, b)});
  }
  return s;
}
std::set<Pair> Unordered(std::initializer_list<std::pair<E, E>> routes) {
  std::vector<TrackRoute> v;
  for (auto [a, b] : routes) v.push_back({a, b});
  return Unordered(v);
}

class Routes : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTileComponents(registry); }
  std::shared_ptr<Tile> New(const std::string& cls) {
    return std::dynamic_pointer_cast<Tile>(registry.Find(cls)->create());
  }
  engine::ComponentRegistry registry;
};

struct RouteCase {
  const char* cls;
  int colour;  // startTileType / tileColor
  std::initializer_list<std::pair<E, E>> routes;
};

TEST_F(Routes, EachTileDrawsExactlyTheWaysItsAnswersAllow) {
  const RouteCase cases[] = {
      {"TileSolid", 0, {}},
      {"TileFixedSolid", 0, {}},
      {"TileEastWest", 0, {{E::West, E::East}}},
      {"TileFixedNorthSouth", 0, {{E::North, E::South}}},
      {"TileNorthEast", 0, {{E::North, E::East}}},
      {"TileNorthWest", 0, {{E::North, E::West}}},
      {"TileFixedSouthEast", 0, {{E::South, E::East}}},
      {"TileSouthWest", 0, {{E::South, E::West}}},
      {"TileCrossNorthEast", 0, {{E::North, E::East}, {E::South, E::West}}},
      {"TileFixedCrossNorthWest", 0, {{E::North, E::West}, {E::South, E::East}}},
      {"TileCross", 0, {{E::North, E::South}, {E::East, E::West}}},
      {"TileStartNorth", 0, {{E::Centre, E::North}}},
      {"TileStartWest", 2, {{E::Centre, E::West}}},
      {"TileFinishSouth", 0, {{E::South, E::Centre}}},
      {"TileFinishEast", 3, {{E::East, E::Centre}}},  // a car finish: the car stops, the way in is drawn
      {"TilePortalWest", 0, {{E::West, E::Centre}}},
      {"TilePortalNorth", 1, {{E::North, E::Centre}}},
      {"TileSpringEast", 0, {{E::East, E::Centre}}},
      {"TileToggleNorthSouth", 0, {{E::North, E::South}}},
      {"TileToggleSouthWest", 0, {{E::South, E::West}}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " colour " + std::to_string(c.colour));
    auto t = New(c.cls);
    ColorTileType colour = static_cast<ColorTileType>(c.colour);
    if (auto* s = dynamic_cast<StartTileFamily*>(t.get())) s->startTileType = colour;
    if (auto* f = dynamic_cast<FinishTileFamily*>(t.get())) f->startTileType = colour;
    if (auto* p = dynamic_cast<PortalTileFamily*>(t.get())) p->tileColor = colour;
    EXPECT_EQ(Unordered(TrackRoutesOf(*t)), Unordered(c.routes));
  }
}

E TurnedClockwise(E e) {
  switch (e) {
    case E::North: return E::East;
    case E::East: return E::South;
    case E::South: return E::West;
    case E::West: return E::North;
    case E::Centre: break;
  }
  return E::Centre;
}

// A switch turn rotates the drawing a quarter clockwise; the next state must route exactly that.
TEST_F(Routes, ASwitchTurnedAQuarterShowsItsNextStateAndFourTurnsComeBack) {
  for (const char* cls : {"TileSwitchEastWest", "TileSwitchNorthSouth", "TileSwitchNorthEast", "TileSwitchNorthWest",
                          "TileSwitchSouthEast", "TileSwitchSouthWest"}) {
    auto t = New(cls);
    auto& sw = dynamic_cast<SwitchTileFamily&>(*t);
    std::vector<TrackRoute> drawn = TrackRoutesOf(*t);
    ASSERT_EQ(drawn.size(), 1u) << cls;
    for (int state = 1; state <= 4; ++state) {
      SCOPED_TRACE(std::string(cls) + " state " + std::to_string(state));
      for (TrackRoute& r : drawn) r = {TurnedClockwise(r.from), TurnedClockwise(r.to)};
      sw.currentSwitchState = state % 4;
      EXPECT_EQ(Unordered(TrackRoutesOf(*t)), Unordered(drawn));
    }
  }
}

TEST(RoutePaths, StraightsJoinSideMidpointsAndCurvesKeepHalfATileFromTheirCorner) {
  const float w = 4.5f, h = w / 2;
  Path straight = RoutePath({E::West, E::East}, w);
  EXPECT_EQ(glm::vec2(straight.front().position), glm::vec2(-h, 0));
  EXPECT_EQ(glm::vec2(straight.back().position), glm::vec2(h, 0));
  Path stub = RoutePath({E::Centre, E::South}, w);
  EXPECT_EQ(glm::vec2(stub.back().position), glm::vec2(0, -h));
  EXPECT_NEAR(Length(stub), h, 1e-4f);

  const std::pair<E, E> corners[] = {{E::North, E::East}, {E::East, E::South}, {E::South, E::West}, {E::West, E::North}};
  for (auto [a, b] : corners) {
    Path arc = RoutePath({a, b}, w);
    glm::vec2 corner = EndPoint(a, w) + EndPoint(b, w);
    EXPECT_NEAR(glm::length(glm::vec2(arc.front().position) - EndPoint(a, w)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(arc.back().position) - EndPoint(b, w)), 0.0f, 1e-4f);
    EXPECT_NEAR(Length(arc), 3.14159265f * h / 2, 1e-2f);  // a quarter, not three quarters
    for (const PathPoint& p : arc) {
      EXPECT_NEAR(glm::length(glm::vec2(p.position) - corner), h, 1e-4f);
      EXPECT_NEAR(glm::dot(p.tangent, p.side), 0.0f, 1e-5f);
    }
    // Tangents point along travel, from a to b.
    EXPECT_GT(glm::dot(glm::vec2(arc[1].position - arc[0].position), glm::vec2(arc[0].tangent)), 0.0f);
  }
}

// A ball turning in a corner follows a quadratic curve from the side it came in by, bent by the
// tile centre, towards the edge point 1.25 beyond the exit side. It must stay well inside rails
// drawn 0.75 either side of the quarter circle.
TEST(RoutePaths, ABallsRealCurveStaysBetweenTheRails) {
  const float w = 4.5f, h = w / 2;
  const glm::vec2 p0(0, h), m(0, 0), p2(h + 1.25f, 0);  // NorthEast, entering southwards
  const glm::vec2 corner(h, h);
  float worst = 0.0f;
  for (int i = 0; i <= 200; ++i) {
    float a = i / 200.0f;
    glm::vec2 p = glm::mix(glm::mix(p0, m, a), glm::mix(m, p2, a), a);
    if (p.x > h) break;  // in the next cell
    worst = std::max(worst, std::abs(glm::length(p - corner) - h));
  }
  // At the rails' height (0.2 in front of the surface) a ball of radius 0.65 is 0.47 wide; the
  // rails are 0.11 thick: the curve may stray 0.75 - 0.47 - 0.11 = 0.17 from the drawn line.
  EXPECT_LT(worst, 0.17f);
}

TEST(RoutePaths, RunsClearOfAnotherPathLeaveAGapWhereTheyCross) {
  Path ns = RoutePath({E::North, E::South}, 4.5f);
  Path ew = RoutePath({E::East, E::West}, 4.5f);
  std::vector<Path> runs = RunsClearOf(Offset(ns, 0.75f), {&ew}, 0.95f);
  ASSERT_EQ(runs.size(), 2u);
  for (const Path& r : runs)
    for (const PathPoint& p : r) EXPECT_GE(std::abs(p.position.y), 0.95f - 1e-4f);
}

}  // namespace
