// A* over slides (and, in rolling mode, ball steps) with a relaxed-route lower bound.
#include "tools/levelgen/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "tools/levelgen/level_play.h"

namespace levelgen {
namespace {

using levelplay::BallState;
using levelplay::Cell;
using levelplay::PlayBoard;

constexpr RollDirection Sides[4] = {RollDirection::North, RollDirection::South, RollDirection::East,
                                    RollDirection::West};
constexpr MoveDirection Slides[4] = {MoveDirection::North, MoveDirection::South, MoveDirection::East,
                                     MoveDirection::West};

// The ten movable codes and the empty cell, packed in four bits.
constexpr int Codes[11] = {0, 1, 10, 11, 12, 13, 14, 15, 16, 17, 63};
int Nibble(int code) {
  if (code == 0 || code == 1) return code;
  if (code >= 10 && code <= 17) return code - 8;
  if (code == 63) return 10;
  return -1;
}

constexpr std::uint8_t Far = 255;
constexpr int Unreachable = 1 << 20;

std::vector<std::uint8_t> VariableCells(const PlayBoard& b) {
  std::vector<std::uint8_t> v(b.size(), 0);
  for (int i = 0; i < b.size(); ++i) v[i] = Nibble(b.Code(i)) >= 0;
  return v;
}

// The cheapest relaxed route of one ball to a finish of its colour, or -1 when there is none: fixed
// tiles route as they are (switches in whichever state suits), a cell the player can change routes
// the ball any way at the price visit(cell, in, out, tile there) (Unreachable: not at all).
template <class Visit>
int RelaxedRoute(const PlayBoard& b, const std::vector<std::uint8_t>& variable, const BallState& ball, bool car,
                 const Visit& visit) {
  if (ball.home) return 0;
  int n = b.size();
  static thread_local std::vector<int> dist;
  static thread_local std::vector<std::vector<int>> buckets;
  dist.assign(n * 5, Unreachable);
  for (auto& q : buckets) q.clear();
  auto relax = [&](Cell from, RollDirection out, int cost) {
    Cell next = rules::Neighbour(from, out);
    if (!rules::Inside(b, next)) return;
    int node = b.Index(next) * 5 + static_cast<int>(out);
    if (dist[node] <= cost) return;
    dist[node] = cost;
    if (static_cast<int>(buckets.size()) <= cost) buckets.resize(cost + 1);
    buckets[cost].push_back(node);
  };
  Cell c = ball.at.cell;
  RollDirection d = ball.at.direction;
  if (rules::JumpDue(b, ball.at)) {
    auto jumped = rules::PortalJump(b, ball.at);
    if (!jumped) return -1;
    c = jumped->cell;
    d = jumped->direction;
  }
  if (rules::IsSpring(b.TypeAt(c))) d = rules::SpringExit(b.TypeAt(c));
  relax(c, d, 0);
  for (int level = 0; level < static_cast<int>(buckets.size()); ++level) {
    for (std::size_t q = 0; q < buckets[level].size(); ++q) {
      int node = buckets[level][q];
      if (dist[node] != level) continue;
      int cell = node / 5;
      RollDirection in = static_cast<RollDirection>(node % 5);
      Cell at = b.CellOf(cell);
      TileType t = TileType(b.Code(cell));
      if (variable[cell]) {
        for (RollDirection out : Sides) {
          int cost = visit(cell, in, out, t);
          if (cost < Unreachable) relax(at, out, level + cost);
        }
        continue;
      }
      const auto& info = routing::Info(t);
      if (info.start) continue;
      if (info.finish) {
        if (routing::CanEnter(t, in, 0) && b.ColorAt(at) == ball.colour) return level;
        if (car || !routing::CanEnter(t, in, 0)) continue;
      }
      int states = info.switches ? 4 : 1;
      for (int s = 0; s < states; ++s) {
        if (!routing::CanEnter(t, in, s)) continue;
        if (info.portal) {
          auto partner = b.PartnerOf(at);
          if (partner) relax(*partner, routing::Info(b.TypeAt(*partner)).portalDirection, level);
        } else if (info.spring) {
          relax(at, rules::SpringExit(t), level);
        } else {
          relax(at, routing::NewRollDirection(t, in, s), level);
        }
      }
    }
  }
  return -1;
}

// The nine movable track shapes, and which of them carry a ball from one direction into another.
constexpr int TrackCodes[9] = {10, 11, 12, 13, 14, 15, 16, 17, 63};
int TrackSlot(int code) {
  if (code >= 10 && code <= 17) return code - 10;
  return code == 63 ? 8 : -1;
}
bool CrossSlot(int slot) { return slot >= 6; }
struct Carriers {
  std::uint16_t mask[5][5] = {};  // [in][out] bits of TrackCodes that carry a ball so
  std::uint16_t open[5][5] = {};  // [in][out] bits of those that take a ball in and send one out so
  Carriers() {
    std::uint16_t takes[5] = {}, sends[5] = {};
    for (int s = 0; s < 9; ++s)
      for (RollDirection in : Sides) {
        TileType t = TileType(TrackCodes[s]);
        if (!routing::CanEnter(t, in, 0)) continue;
        RollDirection out = routing::NewRollDirection(t, in, 0);
        mask[static_cast<int>(in)][static_cast<int>(out)] |= 1 << s;
        takes[static_cast<int>(in)] |= 1 << s;
        sends[static_cast<int>(out)] |= 1 << s;
      }
    for (int in = 0; in < 5; ++in)
      for (int out = 0; out < 5; ++out) open[in][out] = takes[in] & sends[out];
  }
};
const Carriers carriers;

// Fewest cells that must receive a tile before one ball reaches a finish of its colour. The
// relaxed board: a cell the player can fill may route the ball any way at the price of one move
// (every move fills exactly one cell), two where a block must make way first; fixed tiles route as
// they are, switches in whichever state suits. Used behind a rolling ball, where a cell may be served
// by different tiles at different times and passed more than once (out to a spring and back): the
// tile there now serves a visit for free when it takes the ball in from that side and sends a ball
// out of the other, so a walk that passes each cell once, from its first entry to its last exit,
// costs no more than the real run.
int CountBound(const PlayBoard& b, const std::vector<std::uint8_t>& variable, const BallState& ball, bool car) {
  return RelaxedRoute(b, variable, ball, car, [](int, RollDirection in, RollDirection out, TileType t) {
    int slot = TrackSlot(static_cast<int>(t));
    if (slot >= 0 && (carriers.open[static_cast<int>(in)][static_cast<int>(out)] >> slot & 1)) return 0;
    return t == TileType::Solid ? 2 : 1;
  });
}

// How far tiles must travel. Tiles only ever pass through the cells that are empty or hold a movable
// tile at the start; a plain slide carries a tile one cell, an ice slide one straight run of any length.
struct Geometry {
  std::vector<std::uint8_t> variable;
  std::vector<std::array<std::uint8_t, levelplay::MaxCells>> dist;  // [from][to], Far when never
  bool toggles = false;
};

Geometry MakeGeometry(const PlayBoard& b, bool ice) {
  Geometry g;
  g.variable = VariableCells(b);
  int n = b.size();
  g.dist.resize(n);
  for (int from = 0; from < n; ++from) {
    auto& d = g.dist[from];
    d.fill(Far);
    if (!g.variable[from]) continue;
    std::vector<int> queue{from};
    d[from] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
      Cell c = b.CellOf(queue[q]);
      for (RollDirection side : Sides) {
        for (Cell next = rules::Neighbour(c, side); rules::Inside(b, next) && g.variable[b.Index(next)];
             next = rules::Neighbour(next, side)) {
          int i = b.Index(next);
          if (d[i] == Far) {
            d[i] = static_cast<std::uint8_t>(d[queue[q]] + 1);
            queue.push_back(i);
          }
          if (!ice) break;
        }
      }
    }
  }
  for (int i = 0; i < n; ++i) g.toggles |= rules::IsToggle(b.TypeAt(b.CellOf(i)));
  return g;
}


// Twice the fewest slides before every ball reaches a finish, by relaxed routes. A cell on a ball's
// route whose tile does not carry the ball needs a fitting tile brought there, which takes at least
// its distance in slides, and every slide moves one tile; the balls' runs share no cell, so their
// routes add up; a block standing on the route must also move out. A run enters a cell twice only through a cross-shaped tile (tracks are reversible,
// so a run that turns back returns to its start), which is why a cross shape counts half per visit.
// Where toggles can change the switches under a looping run, any shape that takes the ball in from
// its side and sends a ball out of the other may serve a visit: a walk that skips such a loop, from
// its first entry to its last exit of the cell, then costs no more than the tile that served both.
int DistanceBound(const PlayBoard& b, const Geometry& g, const std::vector<BallState>& balls, bool car) {
  int n = b.size();
  static thread_local std::vector<std::array<std::uint8_t, 9>> nearest;
  nearest.assign(n, {});
  for (auto& a : nearest) a.fill(Far);
  for (int p = 0; p < n; ++p) {
    int slot = TrackSlot(b.Code(p));
    if (slot < 0) continue;
    const auto& d = g.dist[p];
    for (int c = 0; c < n; ++c) {
      nearest[c][slot] = std::min(nearest[c][slot], d[c]);
    }
  }
  int total = 0;
  for (const BallState& ball : balls) {
    int h = RelaxedRoute(b, g.variable, ball, car, [&](int cell, RollDirection in, RollDirection out, TileType here) {
      int slot = TrackSlot(static_cast<int>(here));
      std::uint16_t fits = (g.toggles ? carriers.open : carriers.mask)[static_cast<int>(in)][static_cast<int>(out)];
      if (slot >= 0 && (fits >> slot & 1)) return 0;
      int block = here == TileType::Solid;  // a block in the way must move out, and it serves no route
      int best = Unreachable;
      for (int s = 0; s < 9; ++s)
        if ((fits >> s & 1) && nearest[cell][s] != Far)
          best = std::min(best, (CrossSlot(s) && !g.toggles ? 1 : 2) * (nearest[cell][s] + block));
      return best;
    });
    if (h < 0) return -1;
    total += h;
  }
  return total / 2;
}

// Behind a rolling ball: the most cells any one ball still needs filled.
int RollingBound(const PlayBoard& b, const std::vector<std::uint8_t>& variable, const std::vector<BallState>& balls,
                 bool car) {
  int worst = 0;
  for (const BallState& ball : balls) {
    int h = CountBound(b, variable, ball, car);
    if (h < 0) return -1;
    worst = std::max(worst, h);
  }
  return worst;
}

// Open-addressed set of packed states with their search bookkeeping.
class StateStore {
 public:
  explicit StateStore(int words) : words_(words), table_(1 << 16, Empty) {}
  static constexpr std::uint32_t Empty = 0xFFFFFFFFu;

  std::size_t size() const { return g.size(); }
  const std::uint64_t* Key(std::uint32_t id) const { return &keys_[std::size_t(id) * words_]; }

  // The id of the state, and whether it is new.
  std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key) {
    if ((size() + 1) * 2 > table_.size()) Grow();
    std::size_t slot = Slot(key);
    if (table_[slot] != Empty) return {table_[slot], false};
    std::uint32_t id = static_cast<std::uint32_t>(size());
    keys_.insert(keys_.end(), key, key + words_);
    g.push_back(0);
    h.push_back(0);
    closed.push_back(0);
    parent.push_back(Empty);
    action.push_back(0);
    table_[slot] = id;
    return {id, true};
  }

  std::vector<std::uint8_t> g, h, closed;
  std::vector<std::uint32_t> parent;
  std::vector<std::uint16_t> action;

 private:
  std::size_t Hash(const std::uint64_t* key) const {
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (int w = 0; w < words_; ++w) {
      x ^= key[w];
      x *= 0xFF51AFD7ED558CCDull;
      x ^= x >> 32;
    }
    return static_cast<std::size_t>(x);
  }
  std::size_t Slot(const std::uint64_t* key) const {
    std::size_t mask = table_.size() - 1;
    for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
      if (table_[s] == Empty || std::equal(key, key + words_, Key(table_[s]))) return s;
    }
  }
  void Grow() {
    std::vector<std::uint32_t> old;
    old.swap(table_);
    table_.assign(old.size() * 2, Empty);
    std::size_t mask = table_.size() - 1;
    for (std::uint32_t id : old) {
      if (id == Empty) continue;
      std::size_t s = Hash(Key(id)) & mask;
      while (table_[s] != Empty) s = (s + 1) & mask;
      table_[s] = id;
    }
  }

  int words_;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> table_;
};

constexpr std::uint16_t RollAction = 0xFFFF;

}  // namespace

std::function<int(const PlayBoard&)> BoundFor(const PlayBoard& level, bool car, bool ice) {
  auto geometry = std::make_shared<const Geometry>(MakeGeometry(level, ice));
  auto balls = levelplay::StartingBalls(level);
  return [geometry, balls, car](const PlayBoard& b) { return DistanceBound(b, *geometry, balls, car); };
}

int LowerBound(const PlayBoard& board, const std::vector<BallState>& balls, bool car, bool ice) {
  return DistanceBound(board, MakeGeometry(board, ice), balls, car);
}

Solution Solve(const PlayBoard& start, const SolveOptions& o) {
  Solution out;
  const Geometry geometry = MakeGeometry(start, o.ice);
  const std::vector<std::uint8_t>& variable = geometry.variable;
  std::vector<int> vars;
  for (int i = 0; i < start.size(); ++i)
    if (variable[i]) vars.push_back(i);
  const int boardWords = std::max<int>(1, (static_cast<int>(vars.size()) * 4 + 63) / 64);
  const int words = boardWords + (o.rolling ? 1 : 0);
  std::vector<BallState> startBalls = levelplay::StartingBalls(start);
  if (o.rolling && startBalls.size() != 1) return out;

  auto encode = [&](const PlayBoard& b, const std::vector<BallState>& balls, std::uint64_t* key) {
    std::fill(key, key + words, 0);
    for (std::size_t v = 0; v < vars.size(); ++v)
      key[v / 16] |= std::uint64_t(Nibble(b.Code(vars[v]))) << (4 * (v % 16));
    if (o.rolling) {
      const auto& at = balls[0].at;
      key[boardWords] = std::uint64_t(b.Index(at.cell)) | std::uint64_t(static_cast<int>(at.direction)) << 7 |
                        std::uint64_t(at.toggles) << 11 | std::uint64_t(at.rolledIn) << 13 |
                        std::uint64_t(balls[0].home) << 14;
    }
  };
  auto decode = [&](const std::uint64_t* key, PlayBoard& b, std::vector<BallState>& balls) {
    b = start;
    for (std::size_t v = 0; v < vars.size(); ++v) b.SetCode(vars[v], Codes[(key[v / 16] >> (4 * (v % 16))) & 15]);
    balls = startBalls;
    if (o.rolling) {
      std::uint64_t w = key[boardWords];
      auto& at = balls[0].at;
      at.cell = b.CellOf(static_cast<int>(w & 127));
      at.direction = static_cast<RollDirection>((w >> 7) & 15);
      at.toggles = static_cast<int>((w >> 11) & 3);
      at.rolledIn = (w >> 13) & 1;
      balls[0].home = (w >> 14) & 1;
    }
  };

  StateStore store(words);
  std::vector<std::vector<std::uint32_t>> open(o.maxMoves + 1);
  std::vector<std::uint64_t> key(words);

  auto push = [&](const PlayBoard& b, const std::vector<BallState>& balls, int g, std::uint32_t parent,
                  std::uint16_t action) {
    encode(b, balls, key.data());
    auto [id, fresh] = store.Insert(key.data());
    if (fresh) {
      int h = o.rolling ? RollingBound(b, variable, balls, o.car) : DistanceBound(b, geometry, balls, o.car);
      store.h[id] = static_cast<std::uint8_t>(h < 0 ? 255 : std::min(h, 254));
    } else if (store.closed[id] || store.g[id] <= g) {
      return;
    }
    store.g[id] = static_cast<std::uint8_t>(g);
    store.parent[id] = parent;
    store.action[id] = action;
    if (store.h[id] == 255) return;
    int f = g + store.h[id];
    if (f <= o.maxMoves) open[f].push_back(id);
  };

  push(start, startBalls, 0, StateStore::Empty, 0);
  PlayBoard b;
  std::vector<BallState> balls;
  for (int f = 0; f <= o.maxMoves; ++f) {
    while (!open[f].empty()) {
      std::uint32_t id = open[f].back();
      open[f].pop_back();
      if (store.closed[id] || store.g[id] + store.h[id] != f) continue;
      store.closed[id] = 1;
      ++out.expanded;
      decode(store.Key(id), b, balls);
      int g = store.g[id];
      if (store.h[id] == 0 && levelplay::Wins(b, balls, o.car)) {
        out.status = Solution::Status::Solved;
        out.moves = g;
        for (std::uint32_t at = id; store.parent[at] != StateStore::Empty; at = store.parent[at]) {
          std::uint16_t a = store.action[at];
          out.actions.push_back(a == RollAction ? Action{true, 0, 0} : Action{false, a >> 7, a & 127});
        }
        std::reverse(out.actions.begin(), out.actions.end());
        out.states = store.size();
        return out;
      }
      if (o.rolling) {
        std::vector<BallState> rolled = balls;
        if (levelplay::Advance(b, rolled[0], o.car) == levelplay::Roll::On) push(b, rolled, g, id, RollAction);
      }
      int under = o.rolling ? b.Index(balls[0].at.cell) : -1;
      for (int cell : vars) {
        if (b.Code(cell) == 0 || cell == under) continue;
        for (MoveDirection d : Slides) {
          auto to = levelplay::SlideTo(b, cell, d, o.ice);
          if (!to) continue;
          PlayBoard next = b;
          next.Move(cell, *to);
          push(next, balls, g + 1, id, static_cast<std::uint16_t>(cell << 7 | *to));
        }
      }
      if (store.size() > o.stateCap) {
        out.status = Solution::Status::Capped;
        out.states = store.size();
        return out;
      }
    }
  }
  out.status = Solution::Status::TooLong;
  out.states = store.size();
  return out;
}

}  // namespace levelgen
