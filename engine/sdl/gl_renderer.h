// Draws the active scene with OpenGL: shadow pass, then every camera by depth into an offscreen
// target (multisampled per camera when it allows it), then onto the window; without
// multisampling straight into the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/gl.h"
#include "engine/sdl/gl_cache.h"
#include "engine/sdl/mesh_buffers.h"
#include "engine/render/text.h"
#include "engine/sdl/gl_shaders.h"
#include "engine/sdl/static_batches.h"

namespace engine {

class Engine;
class Light;

// Mesa's llvmpipe and other rasterisers that run on the CPU, by their GL_RENDERER string.
bool IsSoftwareRenderer(const std::string& glRenderer);

class GlRenderer {
 public:
  // What the last frame cost (benchmarks and tests).
  struct FrameStats {
    long draws = 0, triangles = 0;
    long shadowRedraws = 0;  // since start
  };
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL context; false (with the reason) when the shaders do not build.
  bool Init(bool es, std::string& error);
  // Renders the frame into the bound window of windowWidth x windowHeight.
  void Render(Engine& engine, int windowWidth, int windowHeight);
  // Keeps the next frame's pixels for Screenshot and ReadPixels: a frame drawn straight into the
  // window cannot be read once it is shown.
  void KeepNextFrame() { keepNext_ = true; }
  // The last rendered frame as PNG.
  bool Screenshot(const std::string& path);
  // The last frame's pixels, rows bottom first (tests and benchmarks); a frame drawn into the
  // window only when it was kept.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // True when the last frame was drawn straight into the window (no offscreen target).
  bool direct() const { return direct_; }
  int samples() const { return samples_; }
  bool software() const { return software_; }
  const FrameStats& stats() const { return stats_; }
  // Waits until the GPU has finished every command (benchmarks).
  void Finish() { glFinish(); }

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
  };
  void EnsureTargets(int w, int h);
  void FreeTargets();
  void EnsureMainDepth();
  void ReadTarget(GLuint fbo, std::vector<std::uint8_t>& rgba) const;
  void ShadowPass(Scene& scene, const Light& light);
  void DrawCamera(Scene& scene, Camera& camera, const Light* light);
  void DrawMesh(const DrawItem& d, const glm::mat4& viewProjection, const Light* light);
  void DrawBatch(const StaticBatches::Batch& b, const glm::mat4& viewProjection, const Light* light);
  // One draw with the lit shader: a mesh of its own or a batch (model identity, colours baked in).
  struct LitDraw {
    GLuint vao = 0;
    GLsizei indexCount = 0;
    glm::mat4 model{1.0f};
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 colour{1.0f}, emission{0.0f};
    bool lit = true, receiveShadows = true, textured = false;
    GLuint texture = 0;
  };
  void DrawLit(const LitDraw& d, const glm::mat4& viewProjection, const Light* light);
  void HandOver(long triangles);
  void DrawSdfText(const DrawItem& d, const glm::mat4& viewProjection);
  void DrawTextMesh(const DrawItem& d, const glm::mat4& viewProjection);
  void DrawTextPages(const GpuMesh& g, const std::vector<TextSubMesh>& subMeshes);
  void DrawParticles(const DrawItem& d, const glm::mat4& viewProjection, const Camera& camera);
  void SetBlend(bool transparent, bool additive, bool depthTest);

  std::unique_ptr<GlCache> cache_;
  // The lit shader's variants, by what a draw needs.
  static constexpr int kTextured = 1, kLighted = 2, kShadowed = 4, kLitVariants = 8;
  GlProgram lit_[kLitVariants];
  GlProgram depth_, text_, particle_, copy_;
  Target main_, msaa_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  // Fitted to the casters in view, a texel covers about 1.4 to 1.8 screen pixels on every board and
  // screen, and the filtered compare gives an edge about two pixels soft; 2048 would leave a hard,
  // aliased sub-pixel edge and four times the fill for every redraw.
  int shadowSize_ = 1024;
  GLuint quadVao_ = 0, quadVbo_ = 0;
  // One set of buffers per particle draw of a frame: refilling a buffer that an earlier draw of
  // the same frame still uses would make a software rasteriser finish everything first.
  using StreamBuffers = MeshBuffers;
  std::vector<StreamBuffers> particleBuffers_;
  std::size_t particleDraws_ = 0;
  StreamBuffers& NextParticleBuffers();
  int width_ = 0, height_ = 0, samples_ = 1;
  bool rendered_ = false;
  bool direct_ = false, keepNext_ = false;
  int lastWindowW_ = 0, lastWindowH_ = 0;
  std::vector<std::uint8_t> kept_;
  bool shadowsActive_ = false;
  bool software_ = false;
  static constexpr long kFlushTriangles = 6000;
  long unflushedTriangles_ = 0;  // drawn since the last flush
  std::uint64_t shadowSignature_ = 0;  // of the casters the shadow map holds; 0: none
  FrameStats stats_;
  // Resting opaque meshes merged per camera; dropped when another scene is drawn.
  std::unordered_map<const Camera*, std::unique_ptr<StaticBatches>> batches_;
  const Scene* batchedScene_ = nullptr;
  // The same for the shadow map's casters, planned at each redraw of the map.
  std::unique_ptr<StaticBatches> shadowBatches_;
  const Scene* shadowScene_ = nullptr;
  glm::mat4 lightViewProjection_{1.0f};
  std::vector<std::string> unknownShaders_;
  // The frame's lists, kept for their room.
  std::vector<Camera*> cameras_;
  std::vector<DrawItem> draws_, casters_;
};

}  // namespace engine
