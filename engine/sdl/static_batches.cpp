// Which draws rest, how they are grouped, and the merged buffers.
#include "engine/sdl/static_batches.h"

#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/material.h"

namespace engine {

namespace {

// Turns a list of draws into steps in which resting meshes of one look are replaced by a merged
// buffer. Plan hashes each batchable draw, counts in tracks_ how long that hash has held, and
// gathers the rested draws into groups. Each group then takes a batch with a matching signature or
// has one filled by Build. frame_ rises once per Plan call and dates both tracks and batches,
// which decides what is reused or dropped. The steps point into the caller's draws and into
// batches_, so they must be used before either changes.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
// Hashes the exact bits, so the smallest change of a value counts as movement.
std::uint64_t MixFloats(std::uint64_t h, const float* f, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f[i], sizeof bits);
    h = Mix(h, bits);
  }
  return h;
}

// A draw without a material counts as lit. Otherwise the shader's name decides, and "Unlit" may
// stand anywhere in it.
bool Lit(const Material* m) {
  if (!m) return true;
  const std::string& s = m->shader;
  return s.find("Unlit") == std::string::npos && s != "Overlay" && s != "Particle" && s != "Text" && s != "Additive";
}

// Drawn the plain way: opaque, untextured, depth-tested, not additive.
bool Batchable(const DrawItem& d) {
  if (d.kind != DrawItem::Kind::Mesh || d.transparent() || !d.mesh || d.mesh->vertices.empty()) return false;
  const Material* m = d.material.get();
  return !m || (!m->mainTexture && m->shader != "Overlay" && m->shader.find("Additive") == std::string::npos);
}

// Covers what gets baked into a batch or decides its look. The mesh's version is mixed in with its
// address, so a new version at the same address is also a change.
std::uint64_t SignatureOf(const DrawItem& d) {
  std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(d.mesh.get()), d.mesh->version);
  h = MixFloats(h, glm::value_ptr(d.model), 16);
  const Material* m = d.material.get();
  const glm::vec4 colour = m ? m->color : glm::vec4(1.0f), emission = m ? m->emission : glm::vec4(0.0f);
  h = MixFloats(h, glm::value_ptr(colour), 4);
  h = MixFloats(h, glm::value_ptr(emission), 4);
  return Mix(Mix(h, Lit(m) ? 1 : 0), d.receiveShadows ? 1 : 0);
}

}  // namespace

StaticBatches::~StaticBatches() {
  for (auto& b : batches_) b->Free();
}

const std::vector<StaticBatches::Step>& StaticBatches::Plan(const std::vector<DrawItem>& draws) {
  ++frame_;
  plan_.clear();
  // Groups of members per batch look, in draw order; kept with their room from frame to frame.
  std::vector<Group>& groups = groups_;
  std::size_t used = 0;
  for (const DrawItem& d : draws) {
    if (!Batchable(d)) {
      plan_.push_back({&d, nullptr});
      continue;
    }
    Track& t = tracks_[d.object];
    const std::uint64_t signature = SignatureOf(d);
    const bool continuous = t.seenFrame + 1 == frame_;
    // An object first seen in frame 10 has a count of 0 and joins a batch in frame 18, when the
    // count reaches 8. A missed frame or a new signature starts it again at 0.
    t.restFrames = continuous && signature == t.signature ? t.restFrames + 1 : 0;
    t.signature = signature;
    t.seenFrame = frame_;
    if (t.restFrames < kRestFrames) {
      plan_.push_back({&d, nullptr});
      continue;
    }
    const Material* m = d.material.get();
    const bool lit = Lit(m);
    const glm::vec4 emission = m ? m->emission : glm::vec4(0.0f);
    Group* g = nullptr;
    // A full group is passed over, so one look can fill several. A group at 8000 triangles still
    // takes a mesh of 500 and closes at 8500.
    for (std::size_t i = 0; i < used; ++i) {
      Group& k = groups[i];
      if (k.queue == d.queue && k.lit == lit && k.receiveShadows == d.receiveShadows && k.emission == emission &&
          k.triangles < kMaxTriangles)
        g = &k;
    }
    if (!g) {
      if (used == groups.size()) groups.emplace_back();
      g = &groups[used++];
      g->queue = d.queue;
      g->lit = lit;
      g->receiveShadows = d.receiveShadows;
      g->emission = emission;
      g->members.clear();
      // Holds the first member's place in the draw order; the batch is filled in below, once the
      // group is complete.
      g->slot = plan_.size();
      g->triangles = 0;
      plan_.push_back({nullptr, nullptr});
    }
    g->members.push_back(&d);
    g->triangles += d.mesh->indices.size() / 3;
  }

  for (std::size_t i = 0; i < used; ++i) {
    Group& g = groups[i];
    std::uint64_t signature = Mix(Mix(g.lit ? 3 : 5, g.receiveShadows ? 7 : 11), static_cast<std::uint64_t>(g.queue));
    signature = MixFloats(signature, glm::value_ptr(g.emission), 4);
    // Member order and identity count as well, so a member that joins, leaves or changes place
    // gives a new signature.
    for (const DrawItem* d : g.members) signature = Mix(Mix(signature, reinterpret_cast<std::uintptr_t>(d->object)), tracks_[d->object].signature);
    Batch* batch = nullptr;
    // An exact match needs no upload. Failing that, the next search takes an idle batch of the
    // same look for rebuilding. The usedFrame test keeps two groups of one plan from sharing a
    // batch.
    for (auto& b : batches_)
      if (b->usedFrame != frame_ && b->signature == signature) batch = b.get();
    if (!batch)
      for (auto& b : batches_)
        if (b->usedFrame != frame_ && b->lit == g.lit && b->receiveShadows == g.receiveShadows && b->emission == g.emission)
          batch = b.get();
    if (!batch) batch = batches_.emplace_back(std::make_unique<Batch>()).get();
    batch->usedFrame = frame_;
    if (batch->signature != signature) {
      batch->lit = g.lit;
      batch->receiveShadows = g.receiveShadows;
      batch->emission = g.emission;
      Build(*batch, g.members);
      batch->signature = signature;
    }
    plan_[g.slot].batch = batch;
  }

  // Batches no camera step used for a while give their buffers back.
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& b = **it;
    // The sum stands on the left because the counters are unsigned and a subtraction would wrap in
    // the first frames. A batch last used in frame 10 goes in frame 131.
    if (b.usedFrame + 120 < frame_) {
      b.Free();
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
  // Objects not drawn this frame start over; their entries go once in a while.
  if (frame_ % 600 == 0)
    for (auto it = tracks_.begin(); it != tracks_.end();) it = it->second.seenFrame + 1 < frame_ ? tracks_.erase(it) : std::next(it);
  return plan_;
}

// Passes each member's transform and colour into the merged vertices, which is why moving or
// recolouring one member means building the whole batch again.
void StaticBatches::Build(Batch& b, const std::vector<const DrawItem*>& members) {
  ++rebuilds_;
  vertices_.clear();
  indices_.clear();
  for (const DrawItem* d : members)
    AppendMesh(*d->mesh, d->model, d->material ? d->material->color : glm::vec4(1.0f), vertices_, indices_);
  b.Upload(vertices_, indices_);
}

}  // namespace engine
