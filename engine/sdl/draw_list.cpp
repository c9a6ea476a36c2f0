// Collecting and ordering a camera's draws.
#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/text/fonts.h"

namespace engine {

// A scene becomes a sorted list of DrawItems for one camera, or an unsorted list of shadow
// casters. Both go through Collect, which filters objects and components and fills in queue, depth
// and sorting order; CollectDraws then numbers the items and sorts them. The overloads that return
// a vector wrap those that fill the caller's list, which clear it but keep its capacity for the
// next frame.
int QueueOf(const Material* m) {
  if (!m) return kOpaqueQueue;
  // A queue set on the material beats its shader: a transparent material with queue 2000 is sorted
  // among the opaque draws.
  if (m->renderQueue >= 0) return m->renderQueue;
  return m->transparent() ? kTransparentQueue : kOpaqueQueue;
}

void CamerasInDrawOrder(Scene& scene, std::vector<Camera*>& cams) {
  cams.clear();
  scene.ForEachObjectOfType<Camera>([&](Camera* c) {
    if (!c->enabled()) return;
    // Into place by depth, after those of equal depth (a stable sort would allocate every frame).
    auto at = std::upper_bound(cams.begin(), cams.end(), c, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // With depths 0 and 5 in the list, another camera of depth 0 goes between them, after its
    // equal.
    cams.insert(at, c);
  });
}

std::vector<Camera*> CamerasInDrawOrder(Scene& scene) {
  std::vector<Camera*> cams;
  CamerasInDrawOrder(scene, cams);
  return cams;
}

bool TextMayShow(const GameObject& o, glm::vec2 box, const Camera& camera) {
  // Testing in local space lets the object's rotation and scale act on the box through the matrix.
  const glm::mat4 toClip = camera.projectionMatrix() * camera.worldToCameraMatrix() * o.transform().localToWorldMatrix();
  // Half the box plus one whole box per side is 1.5 times its size: a 10 by 2 box reaches 15 and 3
  // from the centre instead of 5 and 1. The box has no thickness of its own, so depth takes the
  // larger side.
  const glm::vec3 half(1.5f * std::abs(box.x), 1.5f * std::abs(box.y), 1.5f * std::max(std::abs(box.x), std::abs(box.y)));
  return BoxMayShow(toClip, -half, half);
}

namespace {

bool Live(const GameObject& o) { return !o.isDestroyed() && !o.isTemplate() && o.activeInHierarchy(); }

// A text object may carry a renderer: its enabled flag hides the text, its sorting order counts.
bool TextShown(const GameObject& o, int& sortingOrder) {
  // Without a renderer the text is shown and sortingOrder keeps the caller's value.
  if (const Renderer* r = o.GetComponent<Renderer>()) {
    if (!r->enabled()) return false;
    sortingOrder = r->sortingOrder;
  }
  return true;
}

void Collect(Scene& scene, const Camera* camera, bool castersOnly, std::vector<DrawItem>& out) {
  // With no camera, depth is measured along world z; the shadow list is not sorted by it.
  const glm::vec3 camPos = camera ? camera->transform().position() : glm::vec3(0.0f);
  const glm::vec3 forward = camera ? camera->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  // Signed distance along the view axis, not straight-line distance; points behind the camera come
  // out negative.
  auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - camPos, forward); };
  for (const auto& holder : scene.objects()) {
    const GameObject& o = *holder;
    if (!Live(o)) continue;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
        const MeshFilter* f = o.GetComponent<MeshFilter>();
        if (!f || !f->mesh || f->mesh->indices.empty()) continue;
        DrawItem d;
        d.kind = DrawItem::Kind::Mesh;
        d.object = &o;
        d.mesh = f->mesh;
        d.material = r->sharedMaterial();
        d.queue = QueueOf(d.material.get());
        d.castShadows = r->castShadows;
        d.receiveShadows = r->receiveShadows;
        // transparent() reads d.queue, so the queue has to be set before this test.
        if (castersOnly && (!d.castShadows || d.transparent())) continue;
        // Shadow casters skip this test, since a mesh outside the view can still throw a shadow
        // into it.
        if (camera && !r->IsVisibleFrom(*camera)) continue;
        d.model = o.transform().localToWorldMatrix();
        glm::vec3 lo, hi;
        r->WorldBounds(lo, hi);
        // The centre of the world box stands for the mesh, whose own origin may lie well away from
        // its geometry.
        d.depth = depthOf((lo + hi) * 0.5f);
        d.sortingOrder = r->sortingOrder;
        out.push_back(std::move(d));
        continue;
      }
      // From here on come texts and particles, which cast no shadows.
      if (castersOnly) continue;
      if (auto* t = dynamic_cast<SdfText*>(c.get())) {
        DrawItem d;
        // TextShown runs first because it also writes the sorting order into the item.
        if (!TextShown(o, d.sortingOrder) || t->text.empty()) continue;
        if (camera && !TextMayShow(o, t->rectSize, *camera)) continue;
        d.kind = DrawItem::Kind::SdfText;
        d.object = &o;
        d.sdfText = t;
        const Font* font = FontLibrary::Shared().Find(t->font);
        // The font decides whether a text goes on top; an unknown font falls back to the
        // transparent queue.
        d.queue = font && font->drawOnTop() ? kOnTopQueue : kTransparentQueue;
        d.model = o.transform().localToWorldMatrix();
        d.depth = depthOf(o.transform().position());
        out.push_back(std::move(d));
      } else if (auto* tm = dynamic_cast<TextMesh*>(c.get())) {
        DrawItem d;
        // A TextMesh has no rectSize to test, so it is collected even when out of view.
        if (!TextShown(o, d.sortingOrder) || tm->text.empty()) continue;
        d.kind = DrawItem::Kind::TextMesh;
        d.object = &o;
        d.textMesh = tm;
        if (const Renderer* r = o.GetComponent<Renderer>()) d.material = r->sharedMaterial();
        const Font* font = FontLibrary::Shared().Find(tm->font);
        d.queue = font && font->drawOnTop() ? kOnTopQueue : kTransparentQueue;
        d.model = o.transform().localToWorldMatrix();
        d.depth = depthOf(o.transform().position());
        out.push_back(std::move(d));
      } else if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) {
        if (p->particles().empty()) continue;
        DrawItem d;
        d.kind = DrawItem::Kind::Particles;
        d.object = &o;
        d.particles = p;
        d.material = p->material;
        // Particles never drop below the transparent queue: 2500 or an unset queue gives 3000,
        // while 3100 stays.
        d.queue = std::max(kTransparentQueue, p->material && p->material->renderQueue >= 0 ? p->material->renderQueue : 0);
        // The model matrix stays identity because particle positions are already in world space.
        d.depth = depthOf(o.transform().position());
        out.push_back(std::move(d));
      }
    }
  }
}

}  // namespace

std::vector<DrawItem> CollectDraws(Scene& scene, const Camera& camera) {
  std::vector<DrawItem> out;
  CollectDraws(scene, camera, out);
  return out;
}

void CollectDraws(Scene& scene, const Camera& camera, std::vector<DrawItem>& out) {
  out.clear();
  Collect(scene, &camera, false, out);
  // Numbered before sorting, as std::sort may swap equal items; the number makes every tie
  // decidable.
  for (std::size_t i = 0; i < out.size(); ++i) out[i].order = static_cast<std::uint32_t>(i);
  // Ties keep the scene's order; sorted in place (a stable sort would allocate every frame).
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent() != b.transparent()) return !a.transparent();
    // Queue outranks depth, so a near item in queue 3000 is drawn before a far one in 3100.
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!a.transparent()) {
      if (a.depth != b.depth) return a.depth < b.depth;  // front to back: cheap depth rejection
      return a.order < b.order;
    }
    // Farther first, so nearer transparent surfaces blend over what lies behind them.
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.order < b.order;
  });
}

std::vector<DrawItem> CollectShadowCasters(Scene& scene) {
  std::vector<DrawItem> out;
  CollectShadowCasters(scene, out);
  return out;
}

void CollectShadowCasters(Scene& scene, std::vector<DrawItem>& out) {
  out.clear();
  // No camera means no culling, and true keeps only opaque meshes with castShadows set.
  Collect(scene, nullptr, true, out);
}

}  // namespace engine
