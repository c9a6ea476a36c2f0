// Routes, track codes, filler tiles and scrambles.
#include "tools/levelgen/layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace levelgen {
namespace {

using levelplay::Cell;
using levelplay::PlayBoard;

constexpr int Free = -1;
constexpr RollDirection Dirs[4] = {RollDirection::North, RollDirection::South, RollDirection::East,
                                   RollDirection::West};

RollDirection Opposite(RollDirection d) {
  switch (d) {
    case RollDirection::North: return RollDirection::South;
    case RollDirection::South: return RollDirection::North;
    case RollDirection::East: return RollDirection::West;
    case RollDirection::West: return RollDirection::East;
    default: return RollDirection::None;
  }
}
bool Vertical(RollDirection d) { return d == RollDirection::North || d == RollDirection::South; }
int Side(RollDirection d) { return static_cast<int>(d) - 1; }  // N 0, S 1, E 2, W 3

// Track piece joining the side a ball comes in by (travelling `in`) with the side it leaves by.
int TrackCode(RollDirection in, RollDirection out) {
  if (in == out) return Vertical(in) ? 11 : 10;
  RollDirection a = Opposite(in), b = out;  // the two sides joined
  auto has = [&](RollDirection s) { return a == s || b == s; };
  bool n = has(RollDirection::North), e = has(RollDirection::East);
  if (n) return e ? 12 : 13;
  return e ? 14 : 15;
}
int FixedOf(int code) { return code == 63 ? 64 : code + 9; }        // 10-15 -> 19-24
int ToggleOf(int code) { return code == 10 ? 65 : code == 11 ? 66 : code + 57; }  // 12-15 -> 69-72

// Start, finish, portal and spring codes by direction.
int StartCode(RollDirection d, ColorTileType c) {
  TileType plain = static_cast<TileType>(2 + Side(d));
  return static_cast<int>(routing::ColouredType(plain, c));
}
int FinishCode(RollDirection travel, ColorTileType c) {  // open towards where the ball comes from
  static constexpr int bySide[4] = {6, 7, 8, 9};            // open N, S, E, W
  TileType plain = static_cast<TileType>(bySide[Side(Opposite(travel))]);
  return static_cast<int>(routing::ColouredType(plain, c));
}
int PortalIn(RollDirection travel, int pair) { return 51 + Side(Opposite(travel)) + (pair == 2 ? 4 : 0); }
int PortalOut(RollDirection leave, int pair) { return 51 + Side(leave) + (pair == 2 ? 4 : 0); }
int SpringCode(RollDirection travel) { return 59 + Side(Opposite(travel)); }

struct Builder {
  const LevelPlan& plan;
  Rng& rng;
  int cols, rows;
  std::vector<int> code;
  std::vector<bool> hole;  // must stay empty
  bool failed = false;     // a wanted piece did not fit

  bool In(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < cols && c.y < rows; }
  int Idx(Cell c) const { return c.y * cols + c.x; }
  bool IsFree(Cell c) const { return In(c) && code[Idx(c)] == Free && !hole[Idx(c)]; }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // A random self-avoiding run of exactly `length` free cells starting at `first` (free), whose
  // last cell has a free neighbour for what follows. Cells are not claimed.
  bool Walk(Cell first, int length, std::vector<Cell>& out) {
    out.assign(1, first);
    std::vector<bool> used(code.size(), false);
    used[Idx(first)] = true;
    int budget = 3000;
    return Extend(length, out, used, budget);
  }
  bool Extend(int length, std::vector<Cell>& path, std::vector<bool>& used, int& budget) {
    if (--budget < 0) return false;
    Cell last = path.back();
    if (static_cast<int>(path.size()) == length) {
      for (RollDirection d : Dirs) {
        Cell n = rules::Neighbour(last, d);
        if (IsFree(n) && !used[Idx(n)]) return true;
      }
      return false;
    }
    std::array<RollDirection, 4> order = {Dirs[0], Dirs[1], Dirs[2], Dirs[3]};
    std::shuffle(order.begin(), order.end(), rng);
    for (RollDirection d : order) {
      Cell n = rules::Neighbour(last, d);
      if (!IsFree(n) || used[Idx(n)]) continue;
      used[Idx(n)] = true;
      path.push_back(n);
      if (Extend(length, path, used, budget)) return true;
      path.pop_back();
      used[Idx(n)] = false;
    }
    return false;
  }
  std::optional<Cell> FreeNeighbour(Cell c, RollDirection& d) {
    std::array<RollDirection, 4> order = {Dirs[0], Dirs[1], Dirs[2], Dirs[3]};
    std::shuffle(order.begin(), order.end(), rng);
    for (RollDirection o : order)
      if (IsFree(rules::Neighbour(c, o))) {
        d = o;
        return rules::Neighbour(c, o);
      }
    return std::nullopt;
  }
  std::optional<Cell> RandomFree() {
    std::vector<Cell> cells;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x)
        if (IsFree({x, y})) cells.push_back({x, y});
    if (cells.empty()) return std::nullopt;
    return cells[Pick(static_cast<int>(cells.size()))];
  }

  // A track piece for a cell of the way: fixed now and then, a cross for some straights.
  int PathPiece(RollDirection in, RollDirection out, bool mustMove) {
    int c = TrackCode(in, out);
    if (c <= 11 && Uniform() < plan.crosses) c = 63;
    if (!mustMove && Uniform() < plan.fixedPath) c = FixedOf(c);
    return c;
  }

  // Lays codes along cells entered in order; `travel[i]` is the direction cell i is entered in.
  void LayTrack(const std::vector<Cell>& cells, const std::vector<RollDirection>& travel, RollDirection leave,
                const std::vector<bool>& mustMove) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      RollDirection out = i + 1 < cells.size() ? travel[i + 1] : leave;
      code[Idx(cells[i])] = PathPiece(travel[i], out, mustMove[i]);
    }
  }

  static RollDirection Towards(Cell a, Cell b) {
    if (b.x > a.x) return RollDirection::East;
    if (b.x < a.x) return RollDirection::West;
    return b.y > a.y ? RollDirection::South : RollDirection::North;
  }

  int Length() { return plan.pathMin + Pick(plan.pathMax - plan.pathMin + 1); }

  // Start, track (with portal jumps) and finish for one ball; toggles and switches for the first.
  bool Route(int ball, int pairsHere, int firstPair) {
    ColorTileType colour = plan.car ? plan.colours[ball] : ColorTileType::Normal;
    auto s = RandomFree();
    if (!s) return false;
    RollDirection d;
    code[Idx(*s)] = 0;  // claim while the rest is laid
    auto next = FreeNeighbour(*s, d);
    if (!next) return false;
    code[Idx(*s)] = StartCode(d, colour);
    int total = Length();
    int segments = pairsHere + 1;
    std::vector<Cell> way;
    std::vector<RollDirection> travel;
    Cell cur = *next;
    RollDirection in = d;
    for (int seg = 0; seg < segments; ++seg) {
      int len = std::max(1, total / segments + (seg == 0 ? total % segments : 0));
      std::vector<Cell> cells;
      if (!Walk(cur, len, cells)) return false;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        way.push_back(cells[i]);
        travel.push_back(i == 0 ? in : Towards(cells[i - 1], cells[i]));
        code[Idx(cells[i])] = 0;  // claimed
      }
      RollDirection out;
      auto end = FreeNeighbour(cells.back(), out);
      if (!end) return false;
      if (seg + 1 == segments) {
        // A finish near its start leaves a short way round however far the tiles are scattered.
        if (std::abs(end->x - s->x) + std::abs(end->y - s->y) < plan.span) return false;
        code[Idx(*end)] = FinishCode(out, colour);
        LayRoute(way, travel, out);
        return true;
      }
      int pair = firstPair + seg;
      code[Idx(*end)] = PortalIn(out, pair);
      // The partner somewhere else, opening onto the next part of the way.
      std::optional<Cell> q;
      RollDirection leave = RollDirection::None;
      for (int tries = 0; tries < 40 && !q; ++tries) {
        auto c = RandomFree();
        if (!c) return false;
        code[Idx(*c)] = 0;
        auto n = FreeNeighbour(*c, leave);
        if (n) {
          q = c;
          code[Idx(*c)] = PortalOut(leave, pair);
          cur = *n;
          in = leave;
        } else {
          code[Idx(*c)] = Free;
        }
      }
      if (!q) return false;
      // The track pieces of this part end at the portal.
      LayRoute(way, travel, out);
      way.clear();
      travel.clear();
    }
    return false;
  }

  void LayRoute(const std::vector<Cell>& way, const std::vector<RollDirection>& travel, RollDirection leave) {
    LayTrack(way, travel, leave, std::vector<bool>(way.size(), false));
    PlaceTogglesAndSwitches(way, travel, leave);
  }

  // Toggles early on the way, switches after them that only line up once the toggles have turned them.
  void PlaceTogglesAndSwitches(const std::vector<Cell>& way, const std::vector<RollDirection>& travel,
                               RollDirection leave) {
    if (plan.balls > 1 || plan.portalPairs > 0 || (plan.toggles == 0 && plan.switches == 0)) return;
    if (way.size() < 2) {
      failed = true;
      return;
    }
    int n = static_cast<int>(way.size());
    // Toggles in the first half of the way, switches after the first toggle.
    int toggles = std::min(plan.toggles, std::max(1, n / 2));
    std::vector<int> order;
    for (int i = 0; i < std::max(1, n / 2) && i < n - 1; ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), rng);
    if (static_cast<int>(order.size()) < toggles) toggles = static_cast<int>(order.size());
    std::vector<int> toggleAt(order.begin(), order.begin() + toggles);
    std::sort(toggleAt.begin(), toggleAt.end());
    for (int i : toggleAt) {
      int c = code[Idx(way[i])];
      int base = c >= 19 && c <= 24 ? c - 9 : c;  // the plain shape
      if (c == 63 || c == 64) base = Vertical(travel[i]) ? 11 : 10;
      code[Idx(way[i])] = ToggleOf(base);
    }
    int first = toggleAt.empty() ? 0 : toggleAt.front() + 1;
    std::vector<int> spots;
    for (int i = first; i < n; ++i)
      if (code[Idx(way[i])] < 65) spots.push_back(i);
    std::shuffle(spots.begin(), spots.end(), rng);
    int placed = 0;
    for (int i : spots) {
      if (placed == plan.switches) break;
      int before = 0;
      for (int t : toggleAt) before += t < i;
      RollDirection in = travel[i];
      RollDirection out = i + 1 < n ? travel[i + 1] : leave;
      std::vector<int> fits, misleading;
      for (int sw : {67, 68, 73, 74, 75, 76}) {
        TileType t = static_cast<TileType>(sw);
        if (!routing::CanEnter(t, in, before % 4) || routing::NewRollDirection(t, in, before % 4) != out) continue;
        fits.push_back(sw);
        if (!routing::CanEnter(t, in, 0) || routing::NewRollDirection(t, in, 0) != out) misleading.push_back(sw);
      }
      const auto& pool = misleading.empty() ? fits : misleading;
      if (pool.empty()) continue;
      code[Idx(way[i])] = pool[Pick(static_cast<int>(pool.size()))];
      ++placed;
    }
    if (placed < plan.switches) failed = true;
  }

  // Start ... pre, P, D, succ ... spring; a branch from D's side to the finish; beside D, the
  // hole X. The ball passes P and D, bounces, and meanwhile D's straight moves into X and P's curve
  // slides into D, sending the returning ball down the branch.
  bool SpringRoute() {
    auto dCell = RandomFree();
    if (!dCell) return false;
    RollDirection delta = Dirs[Pick(4)];
    RollDirection sigma = Vertical(delta) ? (Pick(2) ? RollDirection::East : RollDirection::West)
                                          : (Pick(2) ? RollDirection::North : RollDirection::South);
    Cell D = *dCell;
    Cell P = rules::Neighbour(D, Opposite(delta));
    Cell pre = rules::Neighbour(P, sigma);
    Cell succ = rules::Neighbour(D, delta);
    Cell br = rules::Neighbour(D, sigma);
    Cell X = rules::Neighbour(D, Opposite(sigma));
    for (Cell c : {P, pre, succ, br, X})
      if (!IsFree(c)) return false;
    for (Cell c : {D, P, succ, br}) code[Idx(c)] = 0;
    hole[Idx(X)] = true;
    // Towards the start, walked backwards from pre.
    std::vector<Cell> back;
    code[Idx(pre)] = Free;
    int lead = std::max(1, Length() / 2);
    if (!Walk(pre, lead + 1, back)) return false;
    for (Cell c : back) code[Idx(c)] = 0;
    RollDirection startDir;
    auto startCell = FreeNeighbour(back.back(), startDir);
    if (!startCell) return false;
    code[Idx(*startCell)] = StartCode(Opposite(startDir), ColorTileType::Normal);
    std::vector<Cell> out(back.rbegin(), back.rend());
    out.push_back(P);
    out.push_back(D);
    // Out to the spring: succ and one or two cells more, so the ball is away long enough.
    std::vector<Cell> tail;
    code[Idx(succ)] = Free;
    if (!Walk(succ, 2 + Pick(2), tail)) return false;
    for (Cell c : tail) {
      code[Idx(c)] = 0;
      out.push_back(c);
    }
    RollDirection springIn;
    auto spring = FreeNeighbour(tail.back(), springIn);
    if (!spring) return false;
    code[Idx(*spring)] = SpringCode(springIn);
    std::vector<RollDirection> travel;
    travel.push_back(Opposite(startDir));
    for (std::size_t i = 1; i < out.size(); ++i) travel.push_back(Towards(out[i - 1], out[i]));
    std::vector<bool> mustMove(out.size(), false);
    mustMove[out.size() - tail.size() - 1] = true;  // D
    mustMove[out.size() - tail.size() - 2] = true;  // P
    LayTrack(out, travel, springIn, mustMove);
    // The branch the returning ball takes from D.
    std::vector<Cell> branch;
    code[Idx(br)] = Free;
    if (!Walk(br, std::max(1, Length() / 2), branch)) return false;
    for (Cell c : branch) code[Idx(c)] = 0;
    RollDirection finishIn;
    auto finish = FreeNeighbour(branch.back(), finishIn);
    if (!finish) return false;
    code[Idx(*finish)] = FinishCode(finishIn, ColorTileType::Normal);
    std::vector<RollDirection> btravel{sigma};
    for (std::size_t i = 1; i < branch.size(); ++i) btravel.push_back(Towards(branch[i - 1], branch[i]));
    LayTrack(branch, btravel, finishIn, std::vector<bool>(branch.size(), false));
    return true;
  }

  void Decoys() {
    for (int k = 0; k < plan.decoys; ++k) {
      auto c = RandomFree();
      if (!c) return;
      ColorTileType colour = static_cast<ColorTileType>(1 + Pick(3));
      if (!plan.colours.empty() && colour == plan.colours[k % plan.colours.size()])
        colour = static_cast<ColorTileType>(1 + (static_cast<int>(colour) % 3));
      code[Idx(*c)] = FinishCode(Dirs[Pick(4)], colour);
    }
  }

  void Fill() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(code.size()); ++i)
      if (code[i] == Free && !hole[i]) free.push_back(i);
    std::shuffle(free.begin(), free.end(), rng);
    // Holes beside the tracks, where the scramble can use them.
    std::stable_partition(free.begin(), free.end(), [&](int i) {
      for (RollDirection d : Dirs) {
        Cell n = rules::Neighbour(Cell{i % cols, i / cols}, d);
        if (In(n) && code[Idx(n)] != Free) return true;
      }
      return false;
    });
    int holesLeft = plan.holes - static_cast<int>(std::count(hole.begin(), hole.end(), true));
    for (int i : free) {
      if (holesLeft-- > 0) {
        code[i] = 0;
        continue;
      }
      double r = Uniform();
      if (r < plan.fixedBlocks) code[i] = 18;
      else if (Uniform() < plan.solids) code[i] = 1;
      else if (Uniform() < plan.crosses) code[i] = Pick(3) == 0 ? 16 + Pick(2) : 63;
      else code[i] = 10 + Pick(6);
    }
    for (int i = 0; i < static_cast<int>(code.size()); ++i)
      if (code[i] == Free) code[i] = 0;
  }
};

}  // namespace

std::optional<PlayBoard> BuildLayout(const LevelPlan& plan, Rng& rng) {
  Builder b{plan, rng, plan.columns, plan.rows,
            std::vector<int>(plan.columns * plan.rows, Free), std::vector<bool>(plan.columns * plan.rows, false)};
  if (plan.spring) {
    if (!b.SpringRoute()) return std::nullopt;
  } else {
    int pair = 1;
    for (int ball = 0; ball < plan.balls; ++ball) {
      int pairs = plan.portalPairs / plan.balls + (ball < plan.portalPairs % plan.balls ? 1 : 0);
      if (!b.Route(ball, pairs, pair)) return std::nullopt;
      pair += pairs;
    }
  }
  if (b.failed) return std::nullopt;
  b.Decoys();
  b.Fill();
  LevelGrid grid(plan.rows, plan.columns);
  for (int i = 0; i < plan.columns * plan.rows; ++i) grid.At(i / plan.columns, i % plan.columns) = b.code[i];
  return PlayBoard(grid);
}

namespace {

// Every slide that a legal slide can undo, as (from, to).
std::vector<std::pair<int, int>> UndoableSlides(const PlayBoard& b, bool ice) {
  constexpr MoveDirection Slides[4] = {MoveDirection::North, MoveDirection::South, MoveDirection::East,
                                       MoveDirection::West};
  std::vector<std::pair<int, int>> options;
  for (int i = 0; i < b.size(); ++i) {
    if (b.Code(i) == 0 || !routing::IsMovable(TileType(b.Code(i)))) continue;
    Cell c = b.CellOf(i);
    for (MoveDirection d : Slides) {
      if (!ice) {
        if (auto to = levelplay::SlideTo(b, i, d, false)) options.push_back({i, *to});
        continue;
      }
      // The tile could have slid here going d if the cell beyond it in d is blocked; it came from
      // any empty cell behind it.
      Cell beyond = rules::Neighbour(c, d);
      if (rules::Inside(b, beyond) && !b.HasTile(beyond)) continue;
      MoveDirection back = d == MoveDirection::North  ? MoveDirection::South
                           : d == MoveDirection::South ? MoveDirection::North
                           : d == MoveDirection::East  ? MoveDirection::West
                                                       : MoveDirection::East;
      for (Cell a = rules::Neighbour(c, back); rules::Inside(b, a) && !b.HasTile(a); a = rules::Neighbour(a, back))
        options.push_back({i, b.Index(a)});
    }
  }
  return options;
}

}  // namespace

PlayBoard Scramble(const PlayBoard& solved, int steps, bool ice, Rng& rng) {
  PlayBoard b = solved;
  int lastTo = -1, lastFrom = -1;
  for (int s = 0; s < steps; ++s) {
    auto options = UndoableSlides(b, ice);
    std::erase_if(options, [&](const auto& o) { return o.first == lastTo && o.second == lastFrom; });
    if (options.empty()) break;
    auto [from, to] = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
    b.Move(from, to);
    lastFrom = from;
    lastTo = to;
  }
  return b;
}

PlayBoard ScrambleTowards(const PlayBoard& solved, int target, int slack, bool ice,
                          const std::function<int(const PlayBoard&)>& bound, Rng& rng) {
  constexpr int Rollouts = 32, Depth = 6;
  auto pickFrom = [&](const std::vector<std::pair<int, int>>& v) {
    return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
  };
  PlayBoard b = solved;
  int now = bound(b), steps = 0;
  std::vector<std::pair<int, int>> rising, walk, bestWalk;
  while (now < target) {
    rising.clear();
    for (const auto& o : UndoableSlides(b, ice)) {
      PlayBoard next = b;
      next.Move(o.first, o.second);
      if (bound(next) > now) rising.push_back(o);
    }
    if (!rising.empty()) {
      auto [from, to] = pickFrom(rising);
      b.Move(from, to);
      now = bound(b);
      ++steps;
      continue;
    }
    // No slide raises the bound: short random walks, keeping the one that raises it at the least
    // cost in slides that do not (each widens the gap the proof must close).
    int bestCost = slack + 1, bestGain = 0;
    bestWalk.clear();
    for (int r = 0; r < Rollouts; ++r) {
      PlayBoard w = b;
      walk.clear();
      for (int d = 0; d < Depth; ++d) {
        auto options = UndoableSlides(w, ice);
        if (!walk.empty())
          std::erase_if(options, [&](const auto& o) { return o.first == walk.back().second && o.second == walk.back().first; });
        if (options.empty()) break;
        walk.push_back(pickFrom(options));
        w.Move(walk.back().first, walk.back().second);
        int gain = bound(w) - now;
        int cost = static_cast<int>(walk.size()) - gain;
        if (gain > 0 && (cost < bestCost || (cost == bestCost && gain > bestGain))) {
          bestCost = cost;
          bestGain = gain;
          bestWalk = walk;
        }
      }
    }
    if (bestWalk.empty() || steps - now + bestCost > slack) break;
    for (const auto& [from, to] : bestWalk) b.Move(from, to);
    steps += static_cast<int>(bestWalk.size());
    now = bound(b);
  }
  return b;
}

}  // namespace levelgen
