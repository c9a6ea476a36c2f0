// Cost of the routing answers over every tile code and direction, as a level search asks them.
#include <benchmark/benchmark.h>

#include "board/tile_routing.h"

namespace {

// One full sweep: entry test, exit and waypoint for every code x direction x switch state.
void BM_RoutingSweep(benchmark::State& state) {
  const glm::vec3 centre{3.0f, -7.0f, 0.0f};
  for (auto _ : state) {
    int entered = 0;
    glm::vec3 sum(0.0f);
    for (int c = 0; c < TileTypeCount; ++c)
      for (int s = 0; s < 4; ++s)
        for (int d = 0; d <= 8; ++d) {
          auto type = static_cast<TileType>(c);
          auto dir = static_cast<RollDirection>(d);
          if (routing::CanEnter(type, dir, s)) {
            ++entered;
            entered += static_cast<int>(routing::NewRollDirection(type, dir, s));
            sum += routing::NextWaypoint(type, dir, s, centre, 10.0f, 10.0f);
          }
        }
    benchmark::DoNotOptimize(entered);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * TileTypeCount * 4 * 9);
}
BENCHMARK(BM_RoutingSweep);

// The lookup alone, as a search that only needs enter and exit (no geometry) uses it.
void BM_StepLookup(benchmark::State& state) {
  for (auto _ : state) {
    int acc = 0;
    for (int c = 0; c < TileTypeCount; ++c)
      for (int d = 0; d <= 8; ++d) {
        const routing::Step& s = routing::StepFor(static_cast<TileType>(c), static_cast<RollDirection>(d), 0);
        acc += s.enters ? static_cast<int>(s.exit) + 1 : 0;
      }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * TileTypeCount * 9);
}
BENCHMARK(BM_StepLookup);

}  // namespace
