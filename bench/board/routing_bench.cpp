// Cost of the routing answers over every tile code and direction, as a level search asks them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/register_tiles.h"
#include "board/tile_classes.h"
#include "board/tile_routing.h"

namespace {

// One full sweep: entry test, exit and waypoint for every code x direction x switch state.
void BM_RoutingSweep(benchmark::State& state) {
  // Centre and tile size stay fixed, so only tile code, direction and switch state vary between
  // calls.
  const glm::vec3 centre{3.0f, -7.0f, 0.0f};
  for (auto _ : state) {
    int entered = 0;
    glm::vec3 sum(0.0f);
    for (int c = 0; c < TileTypeCount; ++c)
      for (int s = 0; s < 4; ++s)
        for (int d = 0; d <= 8; ++d) {
          // The casts need the enum values to run without gaps from 0: codes up to TileTypeCount -
          // 1, and nine directions from 0 to 8.
          auto type = static_cast<TileType>(c);
          auto dir = static_cast<RollDirection>(d);
          // Exit and waypoint are asked for only where entry is allowed, so a refused combination
          // costs one call and an accepted one costs three.
          if (routing::CanEnter(type, dir, s)) {
            ++entered;
            entered += static_cast<int>(routing::NewRollDirection(type, dir, s));
            sum += routing::NextWaypoint(type, dir, s, centre, 10.0f, 10.0f);
          }
        }
    // Both totals are handed to DoNotOptimize, since the compiler could otherwise drop the routing
    // calls whose results nobody reads.
    benchmark::DoNotOptimize(entered);
    benchmark::DoNotOptimize(sum);
  }
  // Items are combinations tried, not entries allowed: codes times 4 switch states times 9
  // directions.
  state.SetItemsProcessed(state.iterations() * TileTypeCount * 4 * 9);
}
BENCHMARK(BM_RoutingSweep);

// The lookup alone, as a search that only needs enter and exit (no geometry) uses it.
void BM_StepLookup(benchmark::State& state) {
  for (auto _ : state) {
    int acc = 0;
    for (int c = 0; c < TileTypeCount; ++c)
      for (int d = 0; d <= 8; ++d) {
        // One Step holds both the entry answer and the exit, so a single look-up replaces the
        // CanEnter and NewRollDirection pair. The switch state stays at 0, which is why the item
        // count below has no factor of 4.
        const routing::Step& s = routing::StepFor(static_cast<TileType>(c), static_cast<RollDirection>(d), 0);
        // Adding 1 lets an exit whose enum value is 0 still change the total, keeping it apart
        // from a refused entry.
        acc += s.enters ? static_cast<int>(s.exit) + 1 : 0;
      }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * TileTypeCount * 9);
}
BENCHMARK(BM_StepLookup);

// The same answers asked of tile components (one of each of the 48 classes), as the referee asks.
void BM_TileComponentSweep(benchmark::State& state) {
  // The tiles are made by class name through the registry, before timing starts. Each name in the
  // list must be one that RegisterTileComponents registers, because the result of Find is used
  // directly.
  engine::ComponentRegistry registry;
  RegisterTileComponents(registry);
  std::vector<std::shared_ptr<engine::Component>> tiles;
  for (const char* name : {"TileSolid", "TileEastWest", "TileNorthSouth", "TileNorthEast", "TileNorthWest",
                           "TileSouthEast", "TileSouthWest", "TileCross", "TileCrossNorthEast", "TileCrossNorthWest",
                           "TileFixedSolid", "TileFixedEastWest", "TileFixedNorthSouth", "TileFixedNorthEast",
                           "TileFixedNorthWest", "TileFixedSouthEast", "TileFixedSouthWest", "TileFixedCross",
                           "TileFixedCrossNorthEast", "TileFixedCrossNorthWest", "TileStartNorth", "TileStartSouth",
                           "TileStartEast", "TileStartWest", "TileFinishNorth", "TileFinishSouth", "TileFinishEast",
                           "TileFinishWest", "TilePortalNorth", "TilePortalSouth", "TilePortalEast", "TilePortalWest",
                           "TileSpringNorth", "TileSpringSouth", "TileSpringEast", "TileSpringWest",
                           "TileSwitchEastWest", "TileSwitchNorthSouth", "TileSwitchNorthEast", "TileSwitchNorthWest",
                           "TileSwitchSouthEast", "TileSwitchSouthWest", "TileToggleEastWest", "TileToggleNorthSouth",
                           "TileToggleNorthEast", "TileToggleNorthWest", "TileToggleSouthEast", "TileToggleSouthWest"})
    tiles.push_back(registry.Find(name)->create());
  const glm::vec3 centre{3.0f, -7.0f, 0.0f};
  for (auto _ : state) {
    int entered = 0;
    glm::vec3 sum(0.0f);
    for (auto& c : tiles) {
      // The static_cast is unchecked, so the list above may hold only classes derived from Tile.
      const Tile& t = static_cast<const Tile&>(*c);
      for (int d = 0; d <= 8; ++d) {
        auto dir = static_cast<RollDirection>(d);
        // A tile knows its own type, so the call passes only a direction and -1, the same
        // arguments the ball benchmark's referee uses.
        if (t.CanEnterFromDirection(dir, -1)) {
          ++entered;
          entered += static_cast<int>(t.GetNewRollDirection(dir, -1));
          sum += t.GetNextWaypoint(dir, centre, 10.0f, 10.0f);
        }
      }
    }
    benchmark::DoNotOptimize(entered);
    benchmark::DoNotOptimize(sum);
  }
  // With 48 tiles and 9 directions, one pass counts as 432 items.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(tiles.size()) * 9);
}
BENCHMARK(BM_TileComponentSweep);

}  // namespace
