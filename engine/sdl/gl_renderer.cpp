// The frame: shadow map, cameras in depth order, opaque then transparent draws, text and particles.
#include "engine/sdl/gl_renderer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/sdl/screenshot.h"
#include "engine/text/fonts.h"

namespace engine {

namespace {

// How a shader name draws. Unknown names draw as "Diffuse" (said once per name).
struct ShaderLook {
  // These defaults are what a draw without a material gets: lit, not additive, depth-tested.
  bool lit = true;
  bool additive = false;
  bool depthTest = true;
};

// A cheap signature of what the shadow casters are and where they stand.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  // The running value is shifted back into itself, so the order of the inputs counts as well as
  // their values.
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
std::uint64_t Mix(std::uint64_t h, const glm::mat4& m) {
  const float* f = glm::value_ptr(m);
  for (int i = 0; i < 16; ++i) {
    std::uint32_t bits = 0;
    // Mixes the float's exact bits, so even the smallest movement alters the signature.
    std::memcpy(&bits, &f[i], sizeof bits);
    h = Mix(h, bits);
  }
  return h;
}

// Used only to decide whether to log a name; LookOf works out the drawing state on its own. The
// comparison is exact and case-sensitive.
bool KnownShader(const std::string& s) {
  static const char* known[] = {"Diffuse", "Standard", "Unlit", "UnlitTransparent", "Transparent", "Text",
                                "Particle", "Overlay", "Additive", "UnlitAdditive"};
  for (const char* k : known)
    if (s == k) return true;
  return false;
}

// Partly goes by pieces of the name: "UnlitAdditive" comes out unlit, additive and depth-tested,
// while "Transparent" stays lit. Whether a draw blends is not decided here but by its queue.
ShaderLook LookOf(const Material* m) {
  ShaderLook look;
  if (!m) return look;
  const std::string& s = m->shader;
  look.lit = s.find("Unlit") == std::string::npos && s != "Overlay" && s != "Particle" && s != "Text" && s != "Additive";
  look.additive = s.find("Additive") != std::string::npos;
  look.depthTest = s != "Overlay";
  return look;
}

// glm stores matrices column by column as GL expects, hence no transpose. glUniform calls write to
// the program in use, so glUseProgram(p.id()) has to come first.
void SetMatrix(GlProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec4(GlProgram& p, const char* name, const glm::vec4& v) { glUniform4fv(p.Uniform(name), 1, glm::value_ptr(v)); }

}  // namespace

// Looks for the name anywhere in the driver's string, since drivers add details such as versions
// around it. A match costs some smoothness: one shadow tap and no multisampling. It also turns on
// the early flushes in HandOver.
bool IsSoftwareRenderer(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

// Every call here goes to GL, so the context must still be current when the renderer is destroyed.
GlRenderer::~GlRenderer() {
  FreeTargets();
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  for (StreamBuffers& b : particleBuffers_) b.Free();
}

// Needs a current GL context. On a shader that does not build it returns false with the reason in
// `error`, before the cache and shadow map exist, so Render must not be called after a failure.
bool GlRenderer::Init(bool es, std::string& error) {
  struct Build {
    GlProgram& program;
    ShaderKind kind;
    const char* name;
  } builds[] = {{depth_, ShaderKind::Depth, "depth"},
                {text_, ShaderKind::Text, "text"},
                {particle_, ShaderKind::Particle, "particle"},
                {copy_, ShaderKind::Copy, "copy"}};
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Has to be known before the lit shaders are built, because it picks one of their defines, and
  // before the sample count is chosen. The name may come back null, which counts as hardware.
  software_ = IsSoftwareRenderer(rendererName ? rendererName : "");
  for (auto& b : builds) {
    std::string e;
    if (!b.program.Build(ShaderSource(b.kind, false), ShaderSource(b.kind, true), es, e)) {
      error = std::string(b.name) + " shader: " + e;
      return false;
    }
  }
  for (int v = 0; v < kLitVariants; ++v) {
    // The skipped slots stay unbuilt. DrawLit never picks them, because it sets the shadow bit
    // only for lit draws.
    if ((v & kShadowed) && !(v & kLighted)) continue;  // a shadow only dims the light
    std::string defines = software_ ? "#define ONE_SHADOW_TAP\n" : "";
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kLighted) defines += "#define LIT\n";
    if (v & kShadowed) defines += "#define SHADOWED\n";
    std::string e;
    if (!lit_[v].Build(defines + ShaderSource(ShaderKind::Lit, false), defines + ShaderSource(ShaderKind::Lit, true), es, e)) {
      error = "lit shader: " + e;
      return false;
    }
  }
  cache_ = std::make_unique<GlCache>();
  // The first viewport is the window's size when the context was made current on it.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Starting from the real window size lets the first frame count as settled, so it can already be
  // drawn straight into the window.
  lastWindowW_ = viewport[2];
  lastWindowH_ = viewport[3];

  // On a software rasteriser 2x multisampling cost as much as the rest of the frame (measured on
  // the busiest board): there edges are drawn without it.
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A driver offering 8 samples gives 2 here, one offering 1 gives 1. A value of 1 means no
  // multisampled target is made, and it is also what allows drawing directly into the window.
  samples_ = software_ ? 1 : std::clamp(maxSamples, 1, 2);  // 2x: most of 4x's smoothing at half the fill cost

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // With the compare mode set below, a lookup returns the result of a depth comparison, not a
  // depth. Linear filtering then blends neighbouring results, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // This framebuffer has depth only. Draw and read buffers must be switched off, or desktop GL may
  // treat it as incomplete for lack of a colour attachment.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // A full-screen triangle pair for copies.
  const float quad[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
  // The corners run from -1 to 1, already clip space, so the copy covers the whole viewport
  // without a matrix.
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

  // Unbound so that later buffer or attribute calls cannot change the quad's vertex array by
  // accident.
  glBindVertexArray(0);
  return true;
}

// Each particle draw of a frame gets buffers of its own, so filling them never touches data an
// earlier draw of the same frame may still be reading. Render sets the counter back to 0, so the
// pool grows to the busiest frame's number of particle draws and is then reused.
GlRenderer::StreamBuffers& GlRenderer::NextParticleBuffers() {
  if (particleDraws_ == particleBuffers_.size()) {
    StreamBuffers b;
    b.Create();
    particleBuffers_.push_back(b);
  }
  return particleBuffers_[particleDraws_++];
}

void GlRenderer::FreeTargets() {
  // The main target's colour is a texture (copied under multisampled cameras); the rest are
  // renderbuffers.
  if (main_.fbo) glDeleteFramebuffers(1, &main_.fbo);
  if (main_.color) glDeleteTextures(1, &main_.color);
  if (main_.depth) glDeleteRenderbuffers(1, &main_.depth);
  if (msaa_.fbo) glDeleteFramebuffers(1, &msaa_.fbo);
  if (msaa_.color) glDeleteRenderbuffers(1, &msaa_.color);
  if (msaa_.depth) glDeleteRenderbuffers(1, &msaa_.depth);
  // The zeroed handles matter beyond avoiding a double delete: framebuffer 0 is the window, so
  // code that binds main_.fbo draws into the window when there is no offscreen target.
  main_ = Target{};
  msaa_ = Target{};
}

void GlRenderer::EnsureTargets(int w, int h) {
  // The size alone is not enough. A direct frame records the same width and height but frees the
  // targets, so the handle is checked too.
  if (w == width_ && h == height_ && main_.fbo) return;
  FreeTargets();
  width_ = w;
  height_ = h;
  glGenFramebuffers(1, &main_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, main_.fbo);
  glGenTextures(1, &main_.color);
  glBindTexture(GL_TEXTURE_2D, main_.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps. This texture has none, and without a plain
  // filter it would be incomplete and could not be sampled by the copy shader.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, main_.color, 0);
  if (samples_ > 1) {
    glGenFramebuffers(1, &msaa_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
    glGenRenderbuffers(1, &msaa_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.color);
    glGenRenderbuffers(1, &msaa_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaa_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogLine("Renderer: multisampling unavailable; drawing without it");
      // DrawCamera tests this count, so cameras fall back to the main target from this frame on.
      // Later frames may then also be drawn straight into the window.
      samples_ = 1;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::EnsureMainDepth() {
  // Only cameras drawn without multisampling use it, so it is made on their first frame; a frame
  // drawn straight into the window uses the window's own.
  if (main_.depth || !main_.fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, main_.fbo);
  glGenRenderbuffers(1, &main_.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, main_.depth);
  // All attachments of the target should match in size, so this relies on EnsureTargets having set
  // width_ and height_ first.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, main_.depth);
}

// Transparent draws test depth but do not write it, so they cannot hide what is drawn after them.
// `additive` has no effect on an opaque draw. The depth mask stays as set here, which is why
// passes switch it back on before clearing depth.
void GlRenderer::SetBlend(bool transparent, bool additive, bool depthTest) {
  if (transparent) {
    glEnable(GL_BLEND);
    // Source 0.8 with alpha 0.5 over 0.4 gives 0.8 when additive (0.4 + 0.4) and 0.6 when blended
    // (0.4 + 0.2). Alpha has factors of its own: additive draws leave the target's alpha alone,
    // and blended ones keep an opaque target at 1.
    if (additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
}

// Leaves its results in shadowsActive_, lightViewProjection_ and the shadow map, which DrawLit
// reads, so it has to run before any camera is drawn. It also changes the bound framebuffer and
// viewport; DrawCamera sets both again.
void GlRenderer::ShadowPass(Scene& scene, const Light& light) {
  std::vector<DrawItem>& casters = casters_;
  CollectShadowCasters(scene, casters);
  if (casters.empty()) {
    shadowsActive_ = false;
    // Forgetting the signature makes the map be drawn afresh once casters return.
    shadowSignature_ = 0;
    return;
  }
  glm::vec3 dir = light.transform().forward();
  // A direction of almost no length cannot be normalised, so the light then shines straight down.
  if (glm::length(dir) < 1e-4f) dir = glm::vec3(0, -1, 0);
  dir = glm::normalize(dir);
  // The map is drawn again only when a caster, its mesh or the light has changed.
  std::uint64_t signature = Mix(0x51ad0u, casters.size());
  for (int i = 0; i < 3; ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &dir[i], sizeof bits);
    signature = Mix(signature, bits);
  }
  for (const DrawItem& d : casters) {
    // The address catches a swapped mesh, the version an edited one, and the matrix a moved one.
    signature = Mix(signature, reinterpret_cast<std::uintptr_t>(d.mesh.get()));
    signature = Mix(signature, d.mesh->version);
    signature = Mix(signature, d.model);
  }
  // Set before the early return below: an unchanged map is still valid and must still be sampled.
  shadowsActive_ = true;
  if (signature == shadowSignature_) return;
  shadowSignature_ = signature;
  ++stats_.shadowRedraws;

  // The map covers the casters the main camera can see: when the board flies apart, pieces far
  // out of view would otherwise stretch it over a wide area and turn every edge into steps.
  const Camera* seenFrom = Camera::main();
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  // The first pass takes only casters the main camera sees. If there are none, the bounds are
  // still inverted (lo above hi) and the second pass takes every caster. Once the first pass finds
  // one, the second does not run.
  for (int pass = 0; pass < 2 && lo.x > hi.x; ++pass)
    for (const DrawItem& d : casters) {
      const MeshRenderer* r = d.object->GetComponent<MeshRenderer>();
      if (pass == 0 && seenFrom && !r->IsVisibleFrom(*seenFrom)) continue;
      glm::vec3 a, b;
      r->WorldBounds(a, b);
      lo = glm::min(lo, a);
      hi = glm::max(hi, b);
    }
  const glm::vec3 centre = (lo + hi) * 0.5f;
  // Half the diagonal of the box: 6 x 2 x 3 has a diagonal of 7, so the radius is 3.5 and the
  // light's eye stands 4.5 back from the centre. The floor keeps a tiny caster from giving a
  // radius of zero.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
  // lookAt breaks down when up is parallel to the view direction, so within about 18 degrees of
  // vertical another axis is used.
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre - dir * (radius + 1.0f), centre, up);
  glm::vec3 vlo(std::numeric_limits<float>::max()), vhi(std::numeric_limits<float>::lowest());
  // The three bits of i choose the corner: 5 is binary 101, so hi.x, lo.y, hi.z. Measuring the
  // corners as the light sees them fits the map closely around the box.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    glm::vec3 v = glm::vec3(view * glm::vec4(c, 1.0f));
    vlo = glm::min(vlo, v);
    vhi = glm::max(vhi, v);
  }
  // Receivers beyond the casters (a floor that casts nothing) still fall inside the depth range.
  const glm::mat4 projection = glm::ortho(vlo.x, vhi.x, vlo.y, vhi.y, -vhi.z - 0.5f, -vlo.z + 4.0f * radius + 50.0f);
  lightViewProjection_ = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // A clear obeys both the scissor and the depth mask, so either one left over from earlier
  // drawing would leave old depths in the map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
  // surfaces do not speckle with their own shadow.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_.id());
  SetMatrix(depth_, "uViewProjection", lightViewProjection_);
  // Casters that rest between redraws are merged as the camera's are: dragging one tile would
  // otherwise redraw every piece of the board on its own, each frame of the drag.
  if (&scene != shadowScene_ || !shadowBatches_) {
    shadowBatches_ = std::make_unique<StaticBatches>();
    shadowScene_ = &scene;
  }
  for (const StaticBatches::Step& step : shadowBatches_->Plan(casters)) {
    GLuint vao = 0;
    GLsizei indexCount = 0;
    if (step.batch) {
      // A batch is drawn with the identity, so its vertices are taken as world positions already.
      SetMatrix(depth_, "uModel", glm::mat4(1.0f));
      vao = step.batch->vao;
      indexCount = step.batch->indexCount;
    } else {
      const GpuMesh& g = cache_->Mesh(step.item->mesh);
      SetMatrix(depth_, "uModel", step.item->model);
      vao = g.vao;
      indexCount = g.indexCount;
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.draws;
    stats_.triangles += indexCount / 3;
    HandOver(indexCount / 3);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The steps depend on each other: the target is chosen first, texts are laid out before glyphs are
// rendered, the shadow map comes before the cameras that sample it, and reading back comes last.
// Needs a successful Init.
void GlRenderer::Render(Engine& engine, int windowWidth, int windowHeight) {
  // A screen of zero size would ask for targets of zero size, so each side is at least 1.
  const int w = std::max(1, engine.screenWidth()), h = std::max(1, engine.screenHeight());
  // Without multisampling, a frame the window's size draws straight into the window: an offscreen
  // target would cost a full-screen copy every frame and two more frame buffers. Just after a
  // resize the window's buffers may still have the old size, so that frame goes through a copy.
  const bool settled = windowWidth == lastWindowW_ && windowHeight == lastWindowH_;
  lastWindowW_ = windowWidth;
  lastWindowH_ = windowHeight;
  // When a software-rendered window goes from 1280x720 to 1600x900, the first frame at the new
  // size is not settled and goes through the copy; the second is drawn directly.
  direct_ = samples_ == 1 && settled && w == windowWidth && h == windowHeight;
  if (direct_) {
    // This also sets main_.fbo to 0, which turns the bind below into a bind of the window.
    FreeTargets();
    width_ = w;
    height_ = h;
  } else {
    EnsureTargets(w, h);
  }
  particleDraws_ = 0;
  unflushedTriangles_ = 0;
  stats_.draws = stats_.triangles = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, main_.fbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_CULL_FACE);

  if (Scene* scene = engine.activeScene()) {
    // Lay texts out first, so their new glyph cells are rendered before anything draws.
    // The frame's lists are kept from frame to frame, so a steady frame allocates nothing.
    std::vector<Camera*>& cameras = cameras_;
    CamerasInDrawOrder(*scene, cameras);
    scene->ForEachObjectOfType<SdfText>([&](SdfText* t) {
      if (std::any_of(cameras.begin(), cameras.end(),
                      [t](const Camera* c) { return TextMayShow(t->gameObject(), t->rectSize, *c); }))
        t->EnsureLayout();
    });
    scene->ForEachObjectOfType<TextMesh>([](TextMesh* t) { t->mesh(); });
    FontLibrary::Shared().RenderPending();

    const Light* light = nullptr;
    // The first enabled light wins and the rest are ignored. The visit does not stop early, hence
    // the check for one already found.
    scene->ForEachObjectOfType<Light>([&](Light* l) {
      if (!light && l->enabled()) light = l;
    });
    // Cleared each frame so that a frame without a shadow-casting light does not sample the map of
    // an earlier one.
    shadowsActive_ = false;
    if (light && light->shadows && Rendering::ShadowsEnabled())
      ShadowPass(*scene, *light);
    else
      shadowSignature_ = 0;
    for (Camera* camera : cameras) DrawCamera(*scene, *camera, light);
  }

  // A blit into the window would also be cut by the scissor.
  glDisable(GL_SCISSOR_TEST);
  if (!direct_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, main_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Stretches the whole frame over the whole window, so differing proportions distort the
    // picture instead of leaving bars.
    glBlitFramebuffer(0, 0, w, h, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The window's pixels are gone once it is presented, so a wanted frame is read back now.
  kept_.clear();
  // kept_ was just emptied, so ReadPixels reports failure after a direct frame nobody asked for,
  // instead of returning an older one.
  if (direct_ && keepNext_) ReadTarget(0, kept_);
  keepNext_ = false;
  // Let go of the frame's meshes now (a scene left behind should not wait for the next frame).
  draws_.clear();
  casters_.clear();
  // Comes after the lists are emptied: their items hold shared pointers, and a mesh kept alive by
  // them would not yet count as ownerless.
  cache_->EndFrame();
  rendered_ = true;
}

// Draws one camera into its part of the frame. A multisampled camera draws into msaa_ and is
// resolved into main_ at the end, so main_ holds the finished picture of every camera so far.
void GlRenderer::DrawCamera(Scene& scene, Camera& camera, const Light* light) {
  const glm::vec4 r = camera.pixelRect();
  // Rounds to whole pixels and keeps the rectangle inside the target. In a frame 1280 wide, x
  // 100.6 becomes 101 and a width of 1279.7 is cut to 1179. A camera wholly off the frame ends
  // with no width or height and is skipped.
  const int x = std::clamp(static_cast<int>(r.x + 0.5f), 0, width_), y = std::clamp(static_cast<int>(r.y + 0.5f), 0, height_);
  const int rw = std::clamp(static_cast<int>(r.z + 0.5f), 0, width_ - x), rh = std::clamp(static_cast<int>(r.w + 0.5f), 0, height_ - y);
  if (rw <= 0 || rh <= 0) return;
  const bool msaa = camera.allowMSAA && samples_ > 1 && msaa_.fbo;
  if (msaa) {
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, rw, rh);
    // The copied quad must line up pixel for pixel with the main target, so it is drawn at full
    // size and the scissor trims it to this camera. The camera's own viewport is set afterwards.
    glViewport(0, 0, width_, height_);
    if (!camera.clearColor) {
      // Bring in what earlier cameras drew (a resolve cannot go the other way).
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glUseProgram(copy_.id());
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, main_.color);
      glUniform1i(copy_.Uniform("uTexture"), 0);
      glBindVertexArray(quadVao_);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
  } else {
    EnsureMainDepth();
    glBindFramebuffer(GL_FRAMEBUFFER, main_.fbo);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, rw, rh);
  }
  glViewport(x, y, rw, rh);
  // An earlier transparent draw may have left depth writes off, and the depth clear would then do
  // nothing.
  glDepthMask(GL_TRUE);
  if (camera.clearColor) {
    const glm::vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours of earlier cameras but drops their depths, so this camera's objects land
    // on top of that picture.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  std::vector<DrawItem>& draws = draws_;
  CollectDraws(scene, camera, draws);
  if (&scene != batchedScene_) {
    // The plans are keyed by camera address, and a camera of a new scene could reuse an old
    // address, so all of them go.
    batches_.clear();
    batchedScene_ = &scene;
  }
  // Each camera collects its own list of draws, so each keeps its own plan from frame to frame.
  std::unique_ptr<StaticBatches>& batches = batches_[&camera];
  if (!batches) batches = std::make_unique<StaticBatches>();
  for (const StaticBatches::Step& step : batches->Plan(draws)) {
    if (step.batch) {
      DrawBatch(*step.batch, viewProjection, light);
      continue;
    }
    const DrawItem& d = *step.item;
    switch (d.kind) {
      case DrawItem::Kind::Mesh: DrawMesh(d, viewProjection, light); break;
      case DrawItem::Kind::SdfText: DrawSdfText(d, viewProjection); break;
      case DrawItem::Kind::TextMesh: DrawTextMesh(d, viewProjection); break;
      case DrawItem::Kind::Particles: DrawParticles(d, viewProjection, camera); break;
    }
  }

  if (msaa) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, main_.fbo);
    glDisable(GL_SCISSOR_TEST);
    // Resolving samples needs source and destination rectangles of the same size, so no scaling
    // may happen here.
    glBlitFramebuffer(x, y, x + rw, y + rh, x, y, x + rw, y + rh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_SCISSOR_TEST);
}

// Turns a draw item and its material into the plain values DrawLit needs. Without a material the
// mesh is white, with no texture and no emission.
void GlRenderer::DrawMesh(const DrawItem& d, const glm::mat4& viewProjection, const Light* light) {
  const Material* m = d.material.get();
  if (m && !KnownShader(m->shader) &&
      std::find(unknownShaders_.begin(), unknownShaders_.end(), m->shader) == unknownShaders_.end()) {
    unknownShaders_.push_back(m->shader);
    LogLine("Renderer: no shader '" + m->shader + "'; drawing it as Diffuse");
  }
  const ShaderLook look = LookOf(m);
  SetBlend(d.transparent(), look.additive, look.depthTest);
  const GpuMesh& g = cache_->Mesh(d.mesh);
  LitDraw draw;
  draw.vao = g.vao;
  draw.indexCount = g.indexCount;
  draw.model = d.model;
  // Scale sits in x and y, offset in z and w; 1, 1, 0, 0 leaves the coordinates as they are.
  draw.uvTransform = m ? glm::vec4(m->mainTextureScale, m->mainTextureOffset) : glm::vec4(1, 1, 0, 0);
  draw.colour = m ? m->color : glm::vec4(1.0f);
  draw.emission = m ? m->emission : glm::vec4(0.0f);
  draw.lit = look.lit;
  draw.receiveShadows = d.receiveShadows;
  // Without a texture this gives the cache's white one, so something valid is always bound, while
  // the flag below picks the shader variant.
  draw.texture = cache_->Texture(m ? m->mainTexture : nullptr);
  draw.textured = m && m->mainTexture;
  DrawLit(draw, viewProjection, light);
}

// Model, colour and texture transform stay at LitDraw's defaults, so whatever differs between the
// merged meshes must already be in the batch's vertices. The blend state is fixed to opaque and
// depth-tested, so only such draws may be merged.
void GlRenderer::DrawBatch(const StaticBatches::Batch& b, const glm::mat4& viewProjection, const Light* light) {
  SetBlend(false, false, true);
  LitDraw draw;
  draw.vao = b.vao;
  draw.indexCount = b.indexCount;
  draw.emission = b.emission;
  draw.lit = b.lit;
  draw.receiveShadows = b.receiveShadows;
  draw.texture = cache_->Texture(nullptr);
  DrawLit(draw, viewProjection, light);
}

void GlRenderer::DrawLit(const LitDraw& d, const glm::mat4& viewProjection, const Light* light) {
  const bool shadowed = d.lit && shadowsActive_ && d.receiveShadows;
  // The flags add up to the index of the variant built in Init, and the choice must stay in step
  // with the slots that loop skips.
  GlProgram& p = lit_[(d.textured ? kTextured : 0) | (d.lit ? kLighted : 0) | (shadowed ? kShadowed : 0)];
  glUseProgram(p.id());
  SetMatrix(p, "uModel", d.model);
  SetMatrix(p, "uViewProjection", viewProjection);
  SetMatrix(p, "uLightViewProjection", lightViewProjection_);
  // A plain model matrix tilts normals when the scale is uneven. With scale (2, 1, 1) the edge (1,
  // -1, 0) becomes (2, -1, 0). The inverse transpose turns the normal (1, 1, 0) into (0.5, 1, 0),
  // still at right angles; the model matrix would give (2, 1, 0), which is not.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
  glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
  SetVec4(p, "uUvTransform", d.uvTransform);
  SetVec4(p, "uColor", d.colour);
  SetVec4(p, "uEmission", d.emission);
  // Without a light, the light's colour is black and the ambient white.
  glm::vec3 lightDir(0, 0, 1), lightColor(0.0f), ambient(1.0f);
  if (light) {
    lightDir = glm::normalize(light->transform().forward());
    lightColor = glm::vec3(light->color) * light->intensity;
    ambient = glm::vec3(light->ambient);
  }
  glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(lightDir));
  glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  // The width of one shadow-map texel in texture coordinates: 1/1024 for a map 1024 wide.
  glUniform1f(p.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, d.texture);
  glUniform1i(p.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  // Back to unit 0, so that a later texture bind without a unit of its own does not replace the
  // shadow map.
  glActiveTexture(GL_TEXTURE0);
  // Uploads wind every triangle to face where its normals point, so the faces turned away are
  // hidden behind near ones: not rasterising them halved the fragments of the busiest board.
  // Which winding faces the camera follows the handedness of the whole transform.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Mirroring a model, say with scale -1 on x, flips the sign of the determinant and the winding
  // on screen together, so front faces stay front faces.
  glFrontFace(glm::determinant(viewProjection * d.model) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(d.vao);
  glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT, nullptr);
  // Text and particle draws do not set culling themselves; with it off they show from both sides.
  glDisable(GL_CULL_FACE);
  ++stats_.draws;
  stats_.triangles += d.indexCount / 3;
  HandOver(d.indexCount / 3);
}

void GlRenderer::HandOver(long triangles) {
  // A software rasteriser transforms on this thread and shades on its own threads only once the
  // commands are flushed: handing the frame over in pieces lets them shade one piece while the
  // next is transformed, instead of all of it after the last draw.
  if (!software_) return;
  // The count restarts from zero after a flush and the excess is dropped: with a threshold of
  // 1000, draws of 600 and 500 flush once, at 1100. Text and particle triangles are not counted.
  unflushedTriangles_ += triangles;
  if (unflushedTriangles_ < kFlushTriangles) return;
  glFlush();
  unflushedTriangles_ = 0;
}

// Draws a laid-out text's glyphs, one call per atlas page it uses.
void GlRenderer::DrawTextPages(const GpuMesh& g, const std::vector<TextSubMesh>& subMeshes) {
  FontLibrary& fonts = FontLibrary::Shared();
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  for (const TextSubMesh& s : subMeshes) {
    // Skips ranges whose page is not in the atlas, since page() below is asked for that very
    // index.
    if (s.page < 0 || s.page >= static_cast<int>(fonts.atlas().pages().size())) continue;
    glBindTexture(GL_TEXTURE_2D, cache_->AtlasPage(fonts.atlas().page(s.page)));
    // With an index buffer bound, the last argument is an offset in bytes: first index 12 means
    // 48.
    glDrawElements(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(s.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.draws;
    stats_.triangles += s.indexCount / 3;
  }
}

void GlRenderer::DrawSdfText(const DrawItem& d, const glm::mat4& viewProjection) {
  SdfText& t = *d.sdfText;
  // Render lays out only texts that some camera may show, so this makes sure of it here; it costs
  // little when no field has changed.
  t.EnsureLayout();
  if (t.subMeshes_.empty()) return;
  // A text in queue 3000 is hidden by nearer objects; one in queue 5000 ignores depth and shows
  // over them.
  SetBlend(true, false, d.queue < kOnTopQueue);
  const GpuMesh& g = cache_->Mesh(t.mesh_);
  glUseProgram(text_.id());
  SetMatrix(text_, "uModel", d.model);
  SetMatrix(text_, "uViewProjection", viewProjection);
  SetVec4(text_, "uFaceColor", t.faceColor);
  SetVec4(text_, "uOutlineColor", t.outlineColor);
  glUniform1f(text_.Uniform("uOutlineWidth"), t.outlineWidth);
  glUniform1i(text_.Uniform("uUnderlay"), t.underlay ? 1 : 0);
  SetVec4(text_, "uUnderlayColor", t.underlayColor);
  FontLibrary& fonts = FontLibrary::Shared();
  // Converts underlay offsets from glyph spreads to texture coordinates. With a spread of 8 on a
  // page of 1024 the factor is 0.0078, so an offset of 0.5 moves the sample by about 0.0039.
  const float toUv = static_cast<float>(fonts.spread()) / static_cast<float>(fonts.atlas().pageSize());
  const glm::vec2 offset(t.underlayOffset.x * toUv, -t.underlayOffset.y * toUv);  // page rows run downwards
  glUniform2fv(text_.Uniform("uUnderlayOffset"), 1, glm::value_ptr(offset));
  glUniform1f(text_.Uniform("uUnderlayDilate"), t.underlayDilate);
  glUniform1f(text_.Uniform("uUnderlaySoftness"), t.underlaySoftness);
  glUniform1i(text_.Uniform("uTexture"), 0);
  DrawTextPages(g, t.subMeshes_);
}

void GlRenderer::DrawTextMesh(const DrawItem& d, const glm::mat4& viewProjection) {
  TextMesh& t = *d.textMesh;
  // Called for its side effect: it rebuilds the glyph mesh and the page ranges if a field has
  // changed.
  t.mesh();
  if (t.subMeshes_.empty()) return;
  SetBlend(true, false, d.queue < kOnTopQueue);
  const GpuMesh& g = cache_->Mesh(t.mesh_);
  glUseProgram(text_.id());
  SetMatrix(text_, "uModel", d.model);
  SetMatrix(text_, "uViewProjection", viewProjection);
  const glm::vec4 tint = d.material ? d.material->color : glm::vec4(1.0f);
  SetVec4(text_, "uFaceColor", t.color * tint);
  // The program is shared with DrawSdfText and uniforms keep their values, so outline and underlay
  // must be reset or this text would take on those of the one drawn before.
  SetVec4(text_, "uOutlineColor", glm::vec4(0.0f));
  glUniform1f(text_.Uniform("uOutlineWidth"), 0.0f);
  glUniform1i(text_.Uniform("uUnderlay"), 0);
  glUniform1i(text_.Uniform("uTexture"), 0);
  DrawTextPages(g, t.subMeshes_);
}

// The quads are built on the CPU in world space from the camera's right and up axes, so they face
// each camera and need no model matrix. They are therefore built again for every camera that draws
// them.
void GlRenderer::DrawParticles(const DrawItem& d, const glm::mat4& viewProjection, const Camera& camera) {
  const auto& ps = d.particles->particles();
  if (ps.empty()) return;
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  std::vector<float> v;
  std::vector<std::uint32_t> idx;
  // Four corners of 12 floats make 48 per particle, and two triangles take 6 indices.
  v.reserve(ps.size() * 48);
  idx.reserve(ps.size() * 6);
  const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const float sx[4] = {-1, -1, 1, 1}, sy[4] = {-1, 1, 1, -1};
  for (const Particle& p : ps) {
    // The number of vertices written so far. For the third particle that is 96 / 12 = 8, giving
    // the indices 8, 9, 10, 10, 11, 8.
    const auto base = static_cast<std::uint32_t>(v.size() / 12);
    for (int k = 0; k < 4; ++k) {
      // The size is the full edge of the quad, so each corner lies half of it away along both
      // axes.
      const glm::vec3 pos = p.position + (right * sx[k] + up * sy[k]) * (p.size * 0.5f);
      // Position, normal, texture coordinates, colour: the order must match the attributes set up
      // for StreamBuffers.
      const float vert[12] = {pos.x, pos.y, pos.z, 0, 0, -1, uvs[k].x, uvs[k].y, p.color.r, p.color.g, p.color.b, p.color.a};
      v.insert(v.end(), vert, vert + 12);
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  const Material* m = d.material.get();
  SetBlend(true, m && m->shader.find("Additive") != std::string::npos, true);
  glUseProgram(particle_.id());
  SetMatrix(particle_, "uViewProjection", viewProjection);
  SetVec4(particle_, "uColor", m ? m->color : glm::vec4(1.0f));
  const bool textured = m && m->mainTexture;
  glUniform1i(particle_.Uniform("uSoftSpot"), textured ? 0 : 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_->Texture(textured ? m->mainTexture : nullptr));
  glUniform1i(particle_.Uniform("uTexture"), 0);
  StreamBuffers& buffers = NextParticleBuffers();
  glBindVertexArray(buffers.vao);
  // A vertex array remembers its index buffer but not the current array buffer. The vertex buffer
  // is therefore bound by hand, while the index upload below goes to the buffer that came with the
  // vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.draws;
  stats_.triangles += static_cast<long>(idx.size() / 3);
}

void GlRenderer::ReadTarget(GLuint fbo, std::vector<std::uint8_t>& rgba) const {
  rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Only the window has a back buffer to choose; an offscreen target reads its colour attachment.
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Fails before the first frame. After a direct frame it can return only what Render kept, so that
// frame must be asked for before it is drawn; an offscreen frame can be read at any time until its
// target is freed. On failure the sizes are left untouched.
bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!rendered_) return false;
  if (direct_) {
    if (kept_.empty()) return false;
    rgba = kept_;
  } else {
    if (!main_.fbo) return false;
    ReadTarget(main_.fbo, rgba);
  }
  width = width_;
  height = height_;
  return true;
}

bool GlRenderer::Screenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  return WritePng(path, rgba, w, h, true);
}

}  // namespace engine
