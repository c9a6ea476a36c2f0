// Opaque meshes that have stood still for a few frames, merged per look into one buffer each, so
// a board of resting tiles draws in a few calls instead of hundreds. A batch is built again only
// when one of its members moves, turns, changes mesh or colour, or leaves the view.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/gl.h"
#include "engine/sdl/mesh_buffers.h"

namespace engine {

class StaticBatches {
 public:
  struct Batch : MeshBuffers {
    bool lit = true, receiveShadows = true;
    glm::vec4 emission{0.0f};
    std::uint64_t signature = 0;  // of its members as built
    std::uint64_t usedFrame = 0;
  };
  // One step of a camera's draw: a draw of its own, or a batch standing in for several.
  struct Step {
    const DrawItem* item = nullptr;
    const Batch* batch = nullptr;
  };

  StaticBatches() = default;
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // The camera's draws in order with the resting opaque ones replaced by their batches (each at
  // the place of its first member). Needs the camera's GL context.
  const std::vector<Step>& Plan(const std::vector<DrawItem>& draws);
  long rebuilds() const { return rebuilds_; }

  // Frames a mesh must keep its place, mesh and colour before it joins a batch.
  static constexpr int kRestFrames = 8;
  // A look's members go into batches of about this many triangles, so a software rasteriser can
  // shade one while the next is transformed (see GlRenderer::DrawLit).
  static constexpr std::size_t kMaxTriangles = 8192;

 private:
  struct Track {
    std::uint64_t signature = 0;
    int restFrames = 0;
    std::uint64_t seenFrame = 0;
  };
  // The members of one batch look, in draw order, and the plan's slot for the first of them.
  struct Group {
    int queue = 0;  // a batch stays within its render queue, so queues keep their order
    bool lit = true, receiveShadows = true;
    glm::vec4 emission{0.0f};
    std::vector<const DrawItem*> members;
    std::size_t slot = 0;
    std::size_t triangles = 0;
  };
  void Build(Batch& b, const std::vector<const DrawItem*>& members);

  std::unordered_map<const GameObject*, Track> tracks_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Step> plan_;
  std::vector<Group> groups_;  // kept with their room: a steady frame allocates nothing
  std::vector<float> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t frame_ = 0;
  long rebuilds_ = 0;
};

}  // namespace engine
