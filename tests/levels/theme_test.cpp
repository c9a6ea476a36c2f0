// Theme titles, and the scene component that tints objects and texts by the current theme.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "levels/register_level_components.h"
#include "levels/theme_colour_dictionary.h"
#include "tests/levels/levels_fixture.h"

namespace {

// Theme titles come from the ThemeManager singleton, while colours come from a
// ThemeColourDictionary, whose two parallel lists pair a theme with the colour at the same
// position. The first tests call these lookups directly. The ThemeTint tests load a scene in which
// the dictionary names its target objects, then run one step, because the tint is applied at the
// start step and not during loading.
TEST(ThemeTexts, TitleAndSubtitleOfEachTheme) {
  levels_testing::ResetProcessState();
  struct Case {
    GameTheme theme;
    const char* title;
    const char* description;
  } cases[] = {
      {GameTheme::Normal, "CLASSIC", "Complete the path"}, {GameTheme::Car, "DRIVE", "Guide the car"},
      {GameTheme::Ice, "ICE", "Slide the blocks"},         {GameTheme::Temple, "PYRAMIDS", "Teleport home"},
      {GameTheme::Multi, "MULTI-BALL", "Solve multiple paths"}, {GameTheme::None, "CONNECT", "Solve the puzzle"},
      {static_cast<GameTheme>(9), "CONNECT", "Solve the puzzle"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThemeManager::Instance().GetTitle(c.theme), c.title);
    EXPECT_EQ(ThemeManager::Instance().GetDescription(c.theme), c.description);
  }
}

// The lookup takes the first position holding the theme and reads the colour there. Car at
// positions 0 and 2 therefore gives red, not green, and Ice at position 1 with only one colour
// falls back to black.
TEST(ThemeColours, FirstPositionOfTheThemeElseOpaqueBlack) {
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
  ThemeColourDictionary d;
  EXPECT_EQ(d.GetColour(GameTheme::Normal), black);  // no themes at all
  d.themes = {GameTheme::Car, GameTheme::Ice};
  d.colours = {red, blue};
  EXPECT_EQ(d.GetColour(GameTheme::Ice), blue);
  EXPECT_EQ(d.GetColour(GameTheme::Normal), black);
  d.themes = {GameTheme::Car, GameTheme::Ice, GameTheme::Car};
  d.colours = {red, blue, green};
  EXPECT_EQ(d.GetColour(GameTheme::Car), red);
  d.themes = {GameTheme::Car, GameTheme::Ice};
  d.colours = {red};  // shorter than themes
  EXPECT_EQ(d.GetColour(GameTheme::Ice), black);
}

class ThemeTint : public levels_testing::LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    RegisterLevelComponents(eng().registry());
  }
};

TEST_F(ThemeTint, TintsWhatItCanAtSceneStartAndSkipsTheRest) {
  // The theme has to be stored before the step that applies the tint.
  store().SetInt("quenza2_lastGameTheme", 3);  // the current theme: Ice
  // Null entries, an object without a renderer and a renderer without materials stand ahead of
  // valid targets, so the later checks on Box and Label prove that a skipped entry does not end
  // the pass.
  assets.Write("scenes/Tint.json", R"({"objects": [
    {"name": "Plain", "components": [{"type": "MeshRenderer", "materials": []}]},
    {"name": "Bare"},
    {"name": "Box", "components": [{"type": "MeshRenderer", "materials": [{"shader": "Diffuse", "color": "#FFFFFF"}]}]},
    {"name": "Label", "components": [{"type": "TextMesh", "text": "a"}]},
    {"name": "Title", "components": [{"type": "SdfText", "text": "b"}]},
    {"name": "Tinter", "components": [{"type": "ThemeColourDictionary",
      "themes": [2, 3], "colours": ["#FF0000", "#0000FF80"],
      "applyToObjects": ["Plain", null, "Bare", "Box"],
      "applyToTextObjects": [null, "Label"],
      "applyToRichTextObjects": ["Title"]}]}]})");
  eng().LoadSceneNow("Tint");
  auto* tinter = eng().activeScene()->FindObjectOfType<ThemeColourDictionary>();
  ASSERT_NE(tinter, nullptr);
  // The eight-digit form carries alpha last: hex 80 is 128. Ice is theme 3, at position 1, so this
  // is the colour applied.
  EXPECT_EQ(tinter->colours[1], (Color32{0, 0, 255, 128}));
  const glm::vec4 blue = Color32{0, 0, 255, 128}.ToVec4();

  auto* box = eng().activeScene()->Find("Box")->GetComponent<engine::MeshRenderer>();
  auto shared = box->sharedMaterial();
  EXPECT_EQ(shared->color, glm::vec4(1.0f));  // nothing before the start step
  Step();
  EXPECT_EQ(box->material().color, blue);
  EXPECT_EQ(eng().activeScene()->Find("Label")->GetComponent<engine::TextMesh>()->color, blue);
  EXPECT_EQ(eng().activeScene()->Find("Title")->GetComponent<engine::SdfText>()->faceColor, blue);
  EXPECT_EQ(eng().activeScene()->Find("Plain")->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

// A list of four numbers is not accepted as a colour, and the error comes from loading the scene,
// before any step.
TEST_F(ThemeTint, AColourMustBeAHexText) {
  assets.Write("scenes/Bad.json", R"({"objects": [{"name": "T", "components": [
    {"type": "ThemeColourDictionary", "themes": [1], "colours": [[1, 0, 0, 1]]}]}]})");
  EXPECT_THROW(eng().LoadSceneNow("Bad"), engine::LoadError);
}

}  // namespace
