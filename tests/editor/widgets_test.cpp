// The widget components on their own: change events, and a canvas run from pointer and typed text.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"
#include "tests/editor/widget_layout.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ui::Dropdown;
using engine::ui::InputField;

// Each test gets a live engine with one canvas holding a dropdown and a text field. Input goes in
// through the engine's input object, a frame runs, and the test then reads the widgets, their
// events or the drawn mesh. Positions come from the layout helper, whose size has to match the
// screen size set here.
class Widgets : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    StartEngine(assets.str(), false);
    // The scene names these component types in its JSON, so they are registered before it is
    // loaded.
    engine::ui::RegisterWidgetComponents(eng().registry());
    eng().SetScreenSize(1080, 1920);
    assets.Write("scenes/W.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "WidgetCanvas", "camera": "Cam"}]},
      {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true}]},
      {"name": "List", "components": [{"type": "Dropdown", "caption": "Pick", "options": ["a", "b", "c"],
        "rect": [0.1, 0.1, 0.3, 0.085]}]},
      {"name": "Field", "components": [{"type": "InputField", "caption": "Name", "rect": [0.5, 0.1, 0.3, 0.085]}]}]})");
    eng().LoadSceneNow("W");
    list = eng().activeScene()->Find("List")->GetComponent<Dropdown>();
    field = eng().activeScene()->Find("Field")->GetComponent<InputField>();
    canvas = eng().activeScene()->FindObjectOfType<engine::ui::WidgetCanvas>();
    // One frame runs before a test begins, so the canvas has been updated once with its widgets.
    Step();
  }
  // Pointer and text input for one frame each, as script pixels (top-left origin).
  void Press(glm::vec2 p) {
    // The layout counts y from the top and the engine from the bottom, so a point 300 pixels down
    // becomes 1920 - 300 = 1620.
    const glm::vec2 at(p.x, 1920.0f - p.y);
    eng().input().BeginFrame();
    eng().input().PointerDown(at);
    eng().Frame(1.0f / 60.0f);
    // The release gets its own frame, so the canvas sees the button go down in one frame and up in
    // the next.
    eng().input().BeginFrame();
    eng().input().PointerUp(at);
    eng().Frame(1.0f / 60.0f);
  }
  void TypeText(const std::string& text) {
    eng().input().BeginFrame();
    eng().input().TextTyped(text);
    eng().Frame(1.0f / 60.0f);
  }
  Dropdown* list = nullptr;
  InputField* field = nullptr;
  engine::ui::WidgetCanvas* canvas = nullptr;
  testing_support::WidgetLayout layout{1080, 1920};
};

TEST_F(Widgets, ValuesSetByCodeRaiseTheirEventOnlyWhenTheyChange) {
  std::vector<int> values;
  std::vector<std::string> texts;
  // The fixture serves as the owner of the handlers.
  list->onValueChanged.Add(this, [&](int v) { values.push_back(v); });
  field->onValueChanged.Add(this, [&](std::string t) { texts.push_back(t); });
  list->SetValue(2);
  list->SetValue(2);
  list->SetValue(9);  // clamped to the last option: no change
  field->SetText("12");
  field->SetText("12");
  EXPECT_EQ(values, std::vector<int>{2});
  EXPECT_EQ(texts, std::vector<std::string>{"12"});
}

TEST_F(Widgets, ThePointerPicksAnOptionAndTypedTextReachesTheFocusedField) {
  std::vector<int> values;
  list->onValueChanged.Add(this, [&](int v) { values.push_back(v); });
  Press(layout.BoxCentre(list->rect));
  // The list opens from the first press; a frame passes before the test aims at one of its
  // options.
  Step();
  Press(layout.OptionCentre(list->rect, 1));
  EXPECT_EQ(list->value(), 1);
  EXPECT_EQ(values, std::vector<int>{1});

  TypeText("lost");  // no field has the keyboard yet
  EXPECT_EQ(field->text(), "");
  Press(layout.BoxCentre(field->rect));
  EXPECT_TRUE(canvas->textFieldFocused());
  TypeText("abc");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(Widgets, TheCanvasKnowsWhenThePointerIsOverAWidgetAndDrawsWithinTheScreen) {
  eng().input().BeginFrame();
  eng().input().PointerMove({layout.BoxCentre(list->rect).x, 1920.0f - layout.BoxCentre(list->rect).y});
  eng().Frame(1.0f / 60.0f);
  EXPECT_TRUE(canvas->pointerOverWidget());
  eng().input().BeginFrame();
  // In bottom-left pixels this is 1520 below the top edge, while both widget rects end at 0.185 *
  // 1920, about 355 below it.
  eng().input().PointerMove({540.0f, 400.0f});
  eng().Frame(1.0f / 60.0f);
  EXPECT_FALSE(canvas->pointerOverWidget());

  engine::GameObject* drawn = eng().activeScene()->Find("Widget Triangles");
  ASSERT_TRUE(drawn);
  const engine::Mesh& mesh = *drawn->GetComponent<engine::MeshFilter>()->mesh;
  // With no triangles the loop below would check nothing, so the test stops here.
  ASSERT_FALSE(mesh.indices.empty());
  auto* cam = eng().activeScene()->Find("Cam")->GetComponent<engine::Camera>();
  // Everything is drawn in the widgets' band along the top of the screen, across both widgets.
  float left = 1e9f, right = -1e9f;
  for (const glm::vec3& v : mesh.vertices) {
    const glm::vec3 s = cam->WorldToScreenPoint(v);  // origin bottom-left
    // The lower limit is 1536, so the drawing stays in the top fifth of the screen; the upper one
    // leaves half a pixel for rounding.
    EXPECT_GT(s.y, 1920.0f * 0.8f);
    EXPECT_LE(s.y, 1920.5f);
    left = std::min(left, s.x);
    right = std::max(right, s.x);
  }
  // The list starts at 0.1 * 1080 = 108 and the field ends at (0.5 + 0.3) * 1080 = 864.
  EXPECT_NEAR(left, 108.0f, 20.0f);
  EXPECT_NEAR(right, 864.0f, 20.0f);
}

}  // namespace
