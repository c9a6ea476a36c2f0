// Drop-down and text field values, and the canvas that runs and draws them each frame.
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/imgui_layer.h"

namespace engine::ui {

// Holds the widget values and runs the canvas that shows them. Each Update feeds input to the
// layer, offers every active widget a copy of its value, passes changes through SetValue or
// SetText so that events are raised, then rebuilds the mesh. The setters store before they raise,
// so a handler reads the new value.
void Dropdown::SetValue(int value) {
  // Three options turn 7 into 2. An empty list is handled apart because clamp needs its upper
  // bound not to be below its lower one.
  const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

// Resets the selection without raising onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // Tells the next Update to release the field if it is being typed into, so this text replaces
  // the one under edit.
  setByCode_ = true;
  onValueChanged.Invoke(text_);
}

// Defined here, where ImGuiLayer is a complete type, as the unique_ptr member needs for its
// deletion.
WidgetCanvas::WidgetCanvas() = default;
WidgetCanvas::~WidgetCanvas() = default;

void WidgetCanvas::Awake() {
  GameObject& o = scene().CreateObject("Widget Triangles");
  o.AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
  auto* r = o.AddComponent<MeshRenderer>();
  auto m = std::make_shared<Material>();
  m->shader = "Overlay";  // unlit, over everything its camera shows
  m->renderQueue = 5000;  // the queue of texts drawn over everything
  r->SetSharedMaterial(m);
  r->castShadows = r->receiveShadows = false;
  drawObject_ = &o;
}

void WidgetCanvas::OnDestroy() { layer_.reset(); }

void WidgetCanvas::Update() {
  Engine& e = Engine::Get();
  const int w = e.screenWidth(), h = e.screenHeight();
  // Sized by the height, but no larger than a 9:16 screen of this width would have it.
  const float reference = std::min(static_cast<float>(h), static_cast<float>(w) * 16.0f / 9.0f);
  // A 1920 by 1080 screen at 0.022 gives 23.76, so 24 pixels. Whole pixels keep small size changes
  // from rebuilding the layer.
  const float fontPixels = std::max(12.0f, std::round(reference * fontScreenFraction));
  // A rebuild starts a fresh context, so an open list or a field being edited is closed. The font
  // file is read only at this point.
  if (!layer_ || layer_->fontPixels() != fontPixels) layer_ = std::make_unique<ImGuiLayer>(fontFile, fontPixels);

  layer_->BeginFrame(e.input(), w, h, e.time().deltaTime);
  // Widgets raise their events here, in scene order.
  for (Dropdown* d : scene().FindObjectsOfType<Dropdown>()) {
    if (!d->isActiveAndEnabled()) continue;
    // A copy, so SetValue still sees the old value, notices the difference and raises the event.
    // The component's address serves as a widget id that stays the same between frames.
    int value = d->value();
    if (layer_->Dropdown(std::to_string(reinterpret_cast<std::uintptr_t>(d)), PixelRect(d->rect, w, h),
                         d->caption, d->options, value))
      d->SetValue(value);
  }
  for (InputField* f : scene().FindObjectsOfType<InputField>()) {
    if (!f->isActiveAndEnabled()) continue;
    std::string text = f->text();
    const bool drop = f->setByCode_;
    f->setByCode_ = false;
    if (layer_->TextField(std::to_string(reinterpret_cast<std::uintptr_t>(f)), PixelRect(f->rect, w, h),
                          f->caption, text, f->characterLimit, drop))
      f->SetText(text);
    // SetText has just marked the typed text as set by code; without this reset the next frame
    // would end the user's editing.
    f->setByCode_ = false;
  }
  pointerOver_ = layer_->wantsPointer();
  textFocused_ = layer_->wantsText();
  BuildMesh();
}

void WidgetCanvas::BuildMesh() {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Comes before the early returns, so the frame begun in Update is finished even when there is
  // nothing to draw into.
  layer_->EndFrame(vertices, indices);
  if (!drawObject_) return;
  auto* filter = drawObject_->GetComponent<MeshFilter>();
  auto* renderer = drawObject_->GetComponent<MeshRenderer>();
  if (!filter || !renderer) return;
  Mesh& mesh = *filter->mesh;
  mesh.vertices.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.indices = std::move(indices);
  renderer->material().mainTexture = layer_->atlas();
  const Camera* cam = camera.get();
  const float h = static_cast<float>(Engine::Get().screenHeight());
  if (cam) {
    // Pixels onto the camera's view plane, a little in front of it.
    const float depth = cam->nearClipPlane + 1.0f;
    mesh.vertices.reserve(vertices.size());
    for (const UiVertex& v : vertices) {
      // Widget pixels count from the top and the camera's from the bottom: on a 1080 high screen,
      // y 80 becomes 1000.
      mesh.vertices.push_back(cam->ScreenToWorldPoint(glm::vec3(v.position.x, h - v.position.y, depth)));
      mesh.uv.push_back({v.uv.x, 1.0f - v.uv.y});  // our textures keep v = 0 at the image's bottom
      mesh.colors.push_back(v.color);
    }
  } else {
    // Without a camera the vertices stay empty, so the indices must go too or they would point at
    // nothing.
    mesh.indices.clear();
  }
  mesh.Changed();
}

namespace {
const WidgetCanvas* CanvasOf(const Scene& scene) { return scene.FindObjectOfType<WidgetCanvas>(); }
}  // namespace

// Also false before the canvas has run its first Update, since its flags start out false.
bool IsPointerOverWidget(const Scene& scene) {
  const WidgetCanvas* c = CanvasOf(scene);
  return c && c->pointerOverWidget();
}

bool IsTextFieldFocused(const Scene& scene) {
  const WidgetCanvas* c = CanvasOf(scene);
  return c && c->textFieldFocused();
}

}  // namespace engine::ui
