// The widget library behind the editor's drop-downs and text fields: input in, clipped triangles out.
#include "engine/ui/imgui_layer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/material.h"

namespace engine::ui {

namespace {

// Runs Dear ImGui in a context of its own and turns its output into one triangle list for the
// caller to draw. A frame is BeginFrame, then the widget calls, then EndFrame, which cuts the
// triangles to their clip rectangles on the CPU, so one mesh can hold them without scissor
// changes. The library's current context is global: BeginFrame selects this layer's, and the
// widget calls rely on that still being in force. The constructor builds the glyph atlas whose
// coordinates the triangles carry.
struct KeyBinding {
  ImGuiKey_ imgui;
  Key key;
};

// The keys passed on to the library. The constructor and BeginFrame both walk this table, so a new
// key needs only a new row.
constexpr KeyBinding kKeys[] = {
    {ImGuiKey_Tab, Key::Tab},       {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},    {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},       {ImGuiKey_Delete, Key::Delete},  {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},   {ImGuiKey_Escape, Key::Back},    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},           {ImGuiKey_V, Key::V},            {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},           {ImGuiKey_Z, Key::Z},
};

glm::vec4 Colour(ImU32 c) {
  return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
          static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Cuts a convex polygon to one side of an axis-aligned line (keeps coordinate axis >= edge when
// keepAbove, else <= edge).
void ClipPolygon(std::vector<UiVertex>& poly, int axis, float edge, bool keepAbove) {
  std::vector<UiVertex> out;
  const std::size_t n = poly.size();
  // Points exactly on the edge count as inside, so a polygon that touches the clip line keeps its
  // corners.
  auto inside = [&](const UiVertex& v) { return keepAbove ? v.position[axis] >= edge : v.position[axis] <= edge; };
  for (std::size_t i = 0; i < n; ++i) {
    const UiVertex& a = poly[i];
    const UiVertex& b = poly[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      // Reached only when a and b lie on different sides, so the divisor is not zero. With the
      // edge at 10, a at 4 and b at 16, t is 0.5; position, uv and colour are all blended by it.
      const float t = (edge - a.position[axis]) / (b.position[axis] - a.position[axis]);
      out.push_back(Lerp(a, b, t));
    }
  }
  poly.swap(out);
}

// Appends one triangle cut to the clip rectangle (x0, y0, x1, y1).
void AppendClipped(const UiVertex (&tri)[3], const ImVec4& clip, std::vector<UiVertex>& vertices,
                   std::vector<std::uint32_t>& indices) {
  auto within = [&](const UiVertex& v) {
    return v.position.x >= clip.x && v.position.x <= clip.z && v.position.y >= clip.y && v.position.y <= clip.w;
  };
  std::vector<UiVertex> poly(std::begin(tri), std::end(tri));
  // Triangles wholly inside skip the cutting. The others pass through the four edges in turn, each
  // cut working on the result of the one before; a triangle that ends up outside adds no vertices
  // or indices.
  if (!(within(tri[0]) && within(tri[1]) && within(tri[2]))) {
    ClipPolygon(poly, 0, clip.x, true);
    if (!poly.empty()) ClipPolygon(poly, 0, clip.z, false);
    if (!poly.empty()) ClipPolygon(poly, 1, clip.y, true);
    if (!poly.empty()) ClipPolygon(poly, 1, clip.w, false);
    if (poly.size() < 3) return;
  }
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), poly.begin(), poly.end());
  // A convex polygon splits into a fan around its first vertex: four corners give base+0, 1, 2 and
  // base+0, 2, 3. A triangle cut by four edges has at most seven corners.
  for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

constexpr ImGuiWindowFlags kWidgetWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                           ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar;

// A widget's own window over its rectangle, with the caption on the first line.
bool BeginWidgetWindow(const std::string& id, const glm::vec4& r, const std::string& caption) {
  ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
  ImGui::SetNextWindowSize(ImVec2(r.z, r.w));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  const bool open = ImGui::Begin(("##" + id).c_str(), nullptr, kWidgetWindow);
  // Popped straight after Begin, so the zero padding applies to this window and not to a list
  // opened from it.
  ImGui::PopStyleVar();
  if (open && !caption.empty()) ImGui::TextUnformatted(caption.c_str());
  // Item width belongs to the current window, so it is pushed after Begin. It is pushed even when
  // Begin returns false, because EndWidgetWindow pops it regardless; -1 stretches the widget to
  // the window's right edge.
  ImGui::PushItemWidth(-1.0f);
  return open;
}

// Must follow every BeginWidgetWindow, whatever that returned: the library requires an End for
// each Begin.
void EndWidgetWindow() {
  ImGui::PopItemWidth();
  ImGui::End();
}

}  // namespace

ImGuiLayer::ImGuiLayer(const std::string& fontFile, float fontPixels) : fontPixels_(fontPixels) {
  // The caller's context is put back at the end, so building a layer does not disturb another one
  // in use.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // widget layout is scene data: nothing is written to disk
  io.LogFilename = nullptr;
  // Announces that EndFrame adds each command's vertex offset, which lets one draw list outgrow
  // the reach of 16-bit indices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  // The library's key slots are numbered by the engine's own key values, so BeginFrame must write
  // KeysDown with the same numbers.
  for (const KeyBinding& b : kKeys) io.KeyMap[b.imgui] = static_cast<int>(b.key);

  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  // Scaling multiplies the roundings too, so they are set afterwards. A 26 pixel font doubles the
  // sizes; fonts below 13 pixels leave them unscaled.
  style.ScaleAllSizes(std::max(1.0f, fontPixels / 13.0f));
  style.FrameRounding = fontPixels * 0.25f;
  style.PopupRounding = fontPixels * 0.2f;
  style.FrameBorderSize = 1.0f;
  style.Colors[ImGuiCol_Text] = ImVec4(1, 1, 1, 1);            // captions on the dark background
  style.Colors[ImGuiCol_PopupBg] = ImVec4(0.97f, 0.95f, 0.92f, 1.0f);

  ImFontConfig config;
  config.SizePixels = fontPixels;
  std::error_code ec;
  // Checked first because the library asserts on a font file it cannot open; the error code keeps
  // the check itself from throwing.
  if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, ec)) {
    io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontPixels, &config);
  } else {
    LogLine("Widgets: no font file '" + fontFile + "'; using the built-in face");
    io.Fonts->AddFontDefault(&config);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  atlas_ = std::make_shared<Texture>();
  atlas_->name = "widget glyphs";
  atlas_->width = w;
  atlas_->height = h;
  // The pixels belong to the library and are freed by ClearTexData below, so they are copied
  // before that call.
  atlas_->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  atlas_->filterLinear = false;  // drawn pixel for pixel
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(atlas_.get()));
  io.Fonts->ClearTexData();
  ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::DestroyContext(context_);
  // When the destroyed context was the current one there is nothing valid to restore.
  if (previous != context_) ImGui::SetCurrentContext(previous);
}

void ImGuiLayer::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

void ImGuiLayer::BeginFrame(const Input& input, int screenWidth, int screenHeight, float deltaTime) {
  MakeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(1, screenWidth)), static_cast<float>(std::max(1, screenHeight)));
  // The library needs a positive time step, so a paused or first frame with zero time counts as a
  // sixtieth of a second.
  io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
  const glm::vec2 p = input.mousePosition();
  io.MousePos = ImVec2(p.x, static_cast<float>(screenHeight) - p.y);  // the library counts from the top
  // A press and release in one frame still counts as a press for that frame.
  io.MouseDown[0] = input.GetMouseButton(0) || input.GetMouseButtonDown(0);
  io.MouseDown[1] = input.GetMouseButton(1) || input.GetMouseButtonDown(1);
  for (const KeyBinding& b : kKeys) io.KeysDown[static_cast<int>(b.key)] = input.GetKey(b.key);
  if (!input.inputString().empty()) io.AddInputCharactersUTF8(input.inputString().c_str());
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame(std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices) {
  MakeCurrent();
  // Render closes the frame and builds the draw data, so no widget call may follow it until the
  // next BeginFrame.
  ImGui::Render();
  vertices.clear();
  indices.clear();
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  // Lists and commands are walked in the library's back-to-front order, and the index order keeps
  // it, so open lists land over the widgets beneath them.
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;  // none of ours: nothing registers callbacks
      for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
        UiVertex tri[3];
        for (int k = 0; k < 3; ++k) {
          // Indices are relative to the command's vertex offset. The corners are copied out per
          // triangle, since clipping may change each one differently.
          const ImDrawVert& v = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)])];
          tri[k] = {{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, Colour(v.col)};
        }
        AppendClipped(tri, cmd.ClipRect, vertices, indices);
      }
    }
  }
}

// The library settles this flag in NewFrame, so it can be read once BeginFrame has run. The
// context is selected first because another layer may have been used since.
bool ImGuiLayer::wantsPointer() const {
  MakeCurrent();
  return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::wantsText() const {
  MakeCurrent();
  return ImGui::GetIO().WantTextInput;
}

bool ImGuiLayer::Dropdown(const std::string& id, const glm::vec4& pixelRect, const std::string& caption,
                          const std::vector<std::string>& options, int& value) {
  bool changed = false;
  if (BeginWidgetWindow(id, pixelRect, caption)) {
    // Dark text for the light box; the caption was already drawn in the style's white by
    // BeginWidgetWindow.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.12f, 0.14f, 0.2f, 1.0f));
    // A value outside the options, as with an empty list, shows a blank box instead of indexing
    // past the end.
    const char* shown = value >= 0 && value < static_cast<int>(options.size()) ? options[value].c_str() : "";
    if (ImGui::BeginCombo("##list", shown, ImGuiComboFlags_HeightLargest)) {
      for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // The position is part of the item's identity, so two options with the same text stay
        // separate. Picking the option already selected reports no change.
        ImGui::PushID(i);
        if (ImGui::Selectable(options[i].c_str(), i == value) && i != value) {
          value = i;
          changed = true;
        }
        ImGui::PopID();
      }
      ImGui::EndCombo();
    }
    ImGui::PopStyleColor();
  }
  EndWidgetWindow();
  return changed;
}

bool ImGuiLayer::TextField(const std::string& id, const glm::vec4& pixelRect, const std::string& caption,
                           std::string& text, int characterLimit, bool dropEditing) {
  bool changed = false;
  if (BeginWidgetWindow(id, pixelRect, caption)) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.12f, 0.14f, 0.2f, 1.0f));
    // Text set by the game while the field is being typed into shows at once.
    if (dropEditing && ImGui::GetActiveID() == ImGui::GetID("##text")) ImGui::ClearActiveID();
    char buffer[64] = {};
    // One byte is added for the terminator: a limit of 16 gives a size of 17, and limits above 63
    // are cut to what the buffer holds. The buffer starts zeroed and strncpy writes at most size -
    // 1 bytes, so the text stays terminated.
    const std::size_t size = static_cast<std::size_t>(std::clamp(characterLimit, 1, 63)) + 1;
    std::strncpy(buffer, text.c_str(), size - 1);
    if (ImGui::InputText("##text", buffer, size, ImGuiInputTextFlags_AutoSelectAll)) {
      text = buffer;
      changed = true;
    }
    ImGui::PopStyleColor();
  }
  EndWidgetWindow();
  return changed;
}

}  // namespace engine::ui
