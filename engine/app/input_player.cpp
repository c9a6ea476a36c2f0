// Turns scripted events into the pointer and key input of each frame.
#include <algorithm>

#include "engine/app/application.h"
#include "engine/render/renderer.h"

namespace engine {

// Plays scripted input back by turning the events due on each frame into pointer and key calls on
// engine.input(). Plain pointer events carry their own pixels, while taps and world drags are
// placed by projecting objects or world points through the scene's cameras. A tap or drag begins
// with a press in one Apply and is carried to its release by later calls through pendingUps_ and
// active_, so Apply has to run every frame with rising frame numbers.
std::optional<glm::vec2> WorldToScreen(Engine& engine, const glm::vec3& world) {
  (void)engine;
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  glm::vec3 s = cam->WorldToScreenPoint(world);
  return glm::vec2(s.x, s.y);
}

std::optional<glm::vec2> ObjectOnScreen(Engine& engine, const std::string& name) {
  Scene* scene = engine.activeScene();
  if (!scene) return std::nullopt;
  GameObject* obj = scene->Find(name);
  if (!obj || !obj->activeInHierarchy()) return std::nullopt;
  glm::vec3 centre = obj->transform().position();
  // An object's position may lie off its visible shape, so the centre of the renderer's world box
  // is preferred, then the collider's.
  if (auto* r = obj->GetComponent<Renderer>()) {
    glm::vec3 mn, mx;
    r->WorldBounds(mn, mx);
    centre = (mn + mx) * 0.5f;
  } else if (auto* c = obj->GetComponent<Collider>()) {
    glm::vec3 mn, mx;
    c->WorldBounds(mn, mx);
    centre = (mn + mx) * 0.5f;
  }
  auto cams = scene->FindObjectsOfType<Camera>();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  for (Camera* cam : cams) {
    if (!cam->enabled()) continue;
    glm::vec3 v = cam->WorldToViewportPoint(centre);
    if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) {
      glm::vec3 s = cam->WorldToScreenPoint(centre);
      return glm::vec2(s.x, s.y);
    }
  }
  return std::nullopt;
}

void InputPlayer::Apply(Engine& engine, long frame) {
  Input& in = engine.input();
  float h = static_cast<float>(engine.screenHeight());
  // Script pixels count y down from the top: on a screen 960 pixels high, y 100 becomes 860.
  // Projected points are bottom-left already and must skip this.
  auto fromScript = [h](glm::vec2 p) { return glm::vec2(p.x, h - p.y); };

  // Releases and running drags come before new events, so a press made on this frame is not also
  // released on it.
  for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
    if (it->first <= frame) {
      in.PointerUp(it->second);
      it = pendingUps_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = active_.begin(); it != active_.end();) {
    long step = frame - it->startFrame;
    // For a 4-frame drag begun on frame 10, frame 11 moves to t = 0.25 and frame 14 releases at t
    // = 1.
    float t = std::min(1.0f, static_cast<float>(step) / static_cast<float>(it->frames));
    glm::vec2 p = it->from + (it->to - it->from) * t;
    if (step >= it->frames) {
      in.PointerUp(p);
      it = active_.erase(it);
    } else {
      in.PointerMove(p);
      ++it;
    }
  }
  // Events must be in frame order, since one with a later frame holds back those behind it.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++];
    switch (e.kind) {
      case InputEvent::Kind::Down: in.PointerDown(fromScript(e.pixel)); break;
      case InputEvent::Kind::Move: in.PointerMove(fromScript(e.pixel)); break;
      case InputEvent::Kind::Up: in.PointerUp(fromScript(e.pixel)); break;
      case InputEvent::Kind::Back: in.BackPressed(); break;
      case InputEvent::Kind::Key: in.KeyPressed(static_cast<Key>(e.key)); break;
      case InputEvent::Kind::Text: in.TextTyped(e.text); break;
      case InputEvent::Kind::RightDown: in.RightPointerDown(fromScript(e.pixel)); break;
      case InputEvent::Kind::RightUp: in.RightPointerUp(fromScript(e.pixel)); break;
      case InputEvent::Kind::Tap: {
        auto p = ObjectOnScreen(engine, e.object);
        if (!p) {
          LogLine("Input: line " + std::to_string(e.line) + ": '" + e.object + "' is not on screen; tap skipped");
          break;
        }
        in.PointerDown(*p);
        pendingUps_.emplace_back(frame + 1, *p);
        break;
      }
      case InputEvent::Kind::DragWorld: {
        auto a = WorldToScreen(engine, e.from), b = WorldToScreen(engine, e.to);
        if (!a || !b) {
          LogLine("Input: line " + std::to_string(e.line) + ": no camera for drag-world; skipped");
          break;
        }
        in.PointerDown(*a);
        active_.push_back({frame, e.frames, *a, *b});
        break;
      }
    }
  }
}

}  // namespace engine
