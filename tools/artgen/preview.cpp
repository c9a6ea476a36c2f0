// The preview renderer.
#include "tools/artgen/preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace artgen {

namespace {

// Draws a scene on the CPU. RenderPreview sorts the visible meshes into opaque and transparent
// lists, and Raster draws them into one shared Target at twice the output size. Opaque meshes must
// go first because they fill the depth buffer that transparent ones are only tested against. The
// enlarged image is then averaged down into a Picture, which WritePng saves.
struct Target {
  int w, h;
  std::vector<glm::vec3> colour;
  std::vector<float> depth;
};

// The pointers are borrowed from the scene's components, so a Draw must not outlive the
// RenderPreview call that made it.
struct Draw {
  const engine::Mesh* mesh;
  glm::mat4 model;
  const engine::Material* material;
  float sortDepth;
};

// Bilinear lookup that repeats the texture: u 1.25 on a texture five texels wide becomes 0.25 * 4,
// texel 1. v is flipped because row 0 is the top of the image. At v 1 the next row would lie past
// the end, hence the clamp on x1 and y1.
glm::vec3 Sample(const engine::Texture& t, glm::vec2 uv) {
  float u = uv.x - std::floor(uv.x), v = 1.0f - (uv.y - std::floor(uv.y));
  float x = u * (t.width - 1), y = v * (t.height - 1);
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
  float fx = x - x0, fy = y - y0;
  auto px = [&](int xx, int yy) {
    const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(yy) * t.width + xx) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  };
  return glm::mix(glm::mix(px(x0, y0), px(x1, y0), fx), glm::mix(px(x0, y1), px(x1, y1), fx), fy);
}

void Raster(Target& t, const Draw& d, const glm::mat4& vp, glm::vec3 toLight, glm::vec3 light, glm::vec3 ambient,
            bool blend) {
  const engine::Mesh& m = *d.mesh;
  const engine::Material& mat = *d.material;
  bool unlit = mat.shader.find("Unlit") != std::string::npos;
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale, such as that
  // of the board frame.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
  glm::mat4 mvp = vp * d.model;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec4 c[3];
    glm::vec3 s[3], n[3];
    glm::vec2 uv[3];
    bool skip = false;
    for (int k = 0; k < 3; ++k) {
      std::uint32_t idx = m.indices[i + k];
      c[k] = mvp * glm::vec4(m.vertices[idx], 1.0f);
      // A corner at or behind the camera plane cannot be divided by w sensibly, so the whole
      // triangle is dropped instead of being clipped.
      if (c[k].w <= 1e-4f) skip = true;
      glm::vec3 ndc = glm::vec3(c[k]) / c[k].w;
      // Pixel y grows downwards while ndc y grows upwards. On an 800x600 target, ndc (-0.5, 0.5)
      // lands at pixel (200, 150).
      s[k] = {(ndc.x * 0.5f + 0.5f) * t.w, (0.5f - ndc.y * 0.5f) * t.h, ndc.z};
      n[k] = idx < m.normals.size() ? glm::normalize(nm * m.normals[idx]) : glm::vec3(0, 0, -1);
      uv[k] = idx < m.uv.size() ? m.uv[idx] : glm::vec2(0.0f);
    }
    if (skip) continue;
    // Twice the signed area. The weights below are divided by it, so its sign cancels and
    // triangles of either winding are drawn. Values near zero are skipped to avoid that division
    // blowing up.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::abs(area) < 1e-8f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    int x1 = std::min(t.w - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    int y1 = std::min(t.h - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        // Each weight is the share of the area opposite its corner, taken at the pixel centre; a
        // negative one means the centre lies outside.
        float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        float b2 = 1.0f - b0 - b1;
        if (b0 < 0 || b1 < 0 || b2 < 0) continue;
        float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
        if (z < -1.0f || z > 1.0f) continue;
        std::size_t at = static_cast<std::size_t>(y) * t.w + x;
        // At equal depth the surface drawn earlier stays.
        if (z >= t.depth[at]) continue;
        // Perspective-correct weights.
        float w0 = b0 / c[0].w, w1 = b1 / c[1].w, w2 = b2 / c[2].w, ws = w0 + w1 + w2;
        // Halfway on screen between corners with w 1 and 3, the raw weights 0.5 and 0.167 become
        // 0.75 and 0.25, so the nearer corner counts more.
        w0 /= ws, w1 /= ws, w2 /= ws;
        glm::vec3 col(mat.color);
        if (mat.mainTexture && !mat.mainTexture->rgba.empty())
          col *= Sample(*mat.mainTexture, (uv[0] * w0 + uv[1] * w1 + uv[2] * w2) * mat.mainTextureScale + mat.mainTextureOffset);
        if (!unlit) {
          glm::vec3 nn = glm::normalize(n[0] * w0 + n[1] * w1 + n[2] * w2);
          col *= ambient + light * std::max(0.0f, glm::dot(nn, toLight));
        }
        // Added after lighting, so it also shows on unlit surfaces. Sums above 1 are clamped when
        // the picture is written.
        col += glm::vec3(mat.emission) * 0.3f;
        // Opacity comes from the material colour alone, since Sample returns no alpha. Depth is
        // left untouched so that later transparent surfaces can still blend here.
        if (blend) {
          t.colour[at] = glm::mix(t.colour[at], col, mat.color.a);
        } else {
          t.colour[at] = col;
          t.depth[at] = z;
        }
      }
  }
}

}  // namespace

Picture RenderPreview(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Get();
  const int ss = 2, W = e.screenWidth(), H = e.screenHeight();
  engine::Camera* cam = nullptr;
  // The first camera found serves until one marked main replaces it.
  for (engine::Camera* c : scene.FindObjectsOfType<engine::Camera>())
    if (!cam || c->isMain) cam = c;
  Picture out;
  out.width = W;
  out.height = H;
  if (!cam) return out;
  Target t{W * ss, H * ss, {}, {}};
  t.colour.assign(static_cast<std::size_t>(t.w) * t.h, glm::vec3(cam->backgroundColor));
  t.depth.assign(t.colour.size(), std::numeric_limits<float>::max());
  glm::mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
  // Used when the scene has no Light. toLight points from the surface to the light, hence the
  // negated forward below.
  glm::vec3 toLight(0.3f, 0.5f, -0.8f), light(1.0f), ambient(0.45f);
  if (auto* l = scene.FindObjectOfType<engine::Light>()) {
    toLight = -l->transform().forward();
    light = glm::vec3(l->color) * l->intensity;
    ambient = glm::vec3(l->ambient);
  }
  toLight = glm::normalize(toLight);
  std::vector<Draw> opaque, clear;
  glm::vec3 camPos = cam->transform().position();
  for (auto& obj : scene.objects()) {
    if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
    auto* r = obj->GetComponent<engine::MeshRenderer>();
    auto* f = obj->GetComponent<engine::MeshFilter>();
    if (!r || !f || !f->mesh || !r->enabled() || !r->sharedMaterial()) continue;
    glm::mat4 model = obj->transform().localToWorldMatrix();
    // Transparent meshes are ordered by the distance of their origin, not triangle by triangle.
    Draw d{f->mesh.get(), model, r->sharedMaterial().get(), glm::length(glm::vec3(model[3]) - camPos)};
    (r->sharedMaterial()->transparent() ? clear : opaque).push_back(d);
  }
  std::sort(clear.begin(), clear.end(), [](const Draw& a, const Draw& b) { return a.sortDepth > b.sortDepth; });
  for (const Draw& d : opaque) Raster(t, d, vp, toLight, light, ambient, false);
  for (const Draw& d : clear) Raster(t, d, vp, toLight, light, ambient, true);
  out.rgba.resize(static_cast<std::size_t>(W) * H * 4);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      glm::vec3 sum(0.0f);
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) sum += t.colour[static_cast<std::size_t>(y * ss + j) * t.w + x * ss + i];
      // Three white samples and one black give 0.75, which is stored as 191.
      sum /= static_cast<float>(ss * ss);
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * W + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(sum[k], 0.0f, 1.0f) * 255.0f));
      p[3] = 255;
    }
  return out;
}

bool WritePng(const Picture& p, const std::string& path) {
  return stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

}  // namespace artgen
