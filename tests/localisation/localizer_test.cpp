// The scene-text localisers: lookup, the script's own face, sizes and scales per language, the
// look carried over a font change, and what they leave alone.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "localisation/curved_text.h"
#include "localisation/game_language.h"
#include "localisation/localizer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds small scenes by hand and runs the localisers on them directly, without waiting for the
// engine to start the components. A test first selects the language, then creates a text with its
// localiser, sets the per-language fields and calls LoadLocalizedText or ScaleText. The order
// matters, since these calls apply the language selected at that moment. Flat texts, curved texts
// and 3D meshes are covered, along with the cases in which a font, size or scale must stay as
// designed.
class SceneTexts : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // Runs with the repository's own assets, and before the scene is created.
    StartEngine(testing_support::RepoAssets());
    scene_ = std::make_unique<engine::Scene>("Texts");
  }
  void TearDown() override {
    // The scene and its components go first, while the engine is still running; the base class
    // then shuts the engine down.
    scene_.reset();
    EngineTest::TearDown();
  }
  // A signed-distance-field text with its localiser.
  std::pair<engine::SdfText*, Localizer*> Sdf(const std::string& text, const std::string& font) {
    // The scene owns the object and both components. The returned pointers are borrowed and end
    // with the scene.
    auto& obj = scene_->CreateObject(text);
    auto* t = obj.AddComponent<engine::SdfText>();
    t->text = text;
    t->font = font;
    // A world size, while the localiser's per-language sizes are whole numbers a hundred times
    // larger: 30 there would equal this 0.3.
    t->fontSize = 0.3f;
    return {t, obj.AddComponent<Localizer>()};
  }
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(SceneTexts, JapaneseTakesTheJapaneseFaceAndTheTranslation) {
  GameLanguage::SetSelectedLanguage(Language::Japanese);
  auto [text, localizer] = Sdf("PAUSE", "SohomaExtrabold_SDF");
  localizer->LoadLocalizedText();
  EXPECT_EQ(text->font, "NotoSansMonoCJKscBold_Jap_SDF");
  EXPECT_EQ(text->text, "ポーズ");
  // The English text is remembered apart from the shown one. A second run can therefore look up
  // "PAUSE" again rather than the Japanese word, which is no key.
  EXPECT_EQ(localizer->englishText(), "PAUSE");
  // Run again (it never is in a scene), it still starts from the English design text.
  localizer->LoadLocalizedText();
  EXPECT_EQ(text->text, "ポーズ");
}

TEST_F(SceneTexts, EachLanguageGetsItsFaceOrKeepsTheDesignFont) {
  const struct {
    Language language;
    const char* font;
    const char* text;
  } cases[] = {
      {Language::Korean, "NotoSansMonoCJKscBold_Korean_SDF", "메뉴"},
      {Language::ChineseSimplified, "NotoSansMonoCJKscBold_ChineseSimplified_SDF", "菜单"},
      {Language::ChineseTraditional, "NotoSansMonoCJKscBold_ChineseTraditional_SDF", "選單"},
      {Language::Russian, "NotoSansMonoCJKscBold_Russian_SDF", "МЕНЮ"},
      {Language::French, "OswaldBold_SDF", "MENU"},
      {Language::German, "OswaldBold_SDF", "MENÜ"},
      {Language::English, "OswaldBold_SDF", "MENU"},
  };
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    // A new object for each language, so no face or translation from the previous case is carried
    // over.
    auto [text, localizer] = Sdf("MENU", "OswaldBold_SDF");
    localizer->LoadLocalizedText();
    EXPECT_EQ(text->font, c.font) << LanguageName(c.language);
    EXPECT_EQ(text->text, c.text) << LanguageName(c.language);
  }
}

TEST_F(SceneTexts, NumericTextsAndTextsThatAreNoTermStayAsTheyAre) {
  GameLanguage::SetSelectedLanguage(Language::Russian);
  auto [number, numeric] = Sdf("12", "SohomaExtrabold_SDF");
  numeric->IsNumeric = true;
  // Would give 0.8 if it were applied. The size staying at 0.3 shows that the numeric flag skips
  // the sizing as well as the font and the lookup.
  numeric->RussianFontSize = 80;
  numeric->LoadLocalizedText();
  EXPECT_EQ(number->text, "12");
  EXPECT_EQ(number->font, "SohomaExtrabold_SDF");
  EXPECT_FLOAT_EQ(number->fontSize, 0.3f);

  auto [other, plain] = Sdf("CONNECT", "SohomaExtrabold_SDF");
  plain->LoadLocalizedText();
  EXPECT_EQ(other->text, "CONNECT");
  // The face depends on the language and the design font, not on the lookup: a text without a
  // translation still gets the Russian face.
  EXPECT_EQ(other->font, "NotoSansMonoCJKscBold_Russian_SDF");
}

TEST_F(SceneTexts, ForcedSizesPerLanguageSwitchAutoSizingOff) {
  const struct {
    Language language;
    float size;  // expected world size; the design size 0.3 when none is forced
    bool autoSizing;
  } cases[] = {{Language::English, 0.4f, false}, {Language::German, 0.25f, false},
               {Language::Spanish, 0.3f, true}, {Language::Italian, 0.3f, true}};
  for (const auto& c : cases) {
    // English 40 becomes 0.4 and German 25 becomes 0.25, both with auto sizing off so that the
    // forced size holds. Spanish is left unset and Italian is 0; both keep 0.3 and their auto
    // sizing.
    GameLanguage::SetSelectedLanguage(c.language);
    auto [text, localizer] = Sdf("MOVES", "SohomaExtrabold_SDF");
    text->enableAutoSizing = true;
    localizer->EnglishFontSize = 40;
    localizer->GermanFontSize = 25;
    localizer->ItalianFontSize = 0;  // 0 means none
    localizer->LoadLocalizedText();
    EXPECT_FLOAT_EQ(text->fontSize, c.size) << LanguageName(c.language);
    EXPECT_EQ(text->enableAutoSizing, c.autoSizing) << LanguageName(c.language);
  }
  // With no size forced at all, English still runs through the localiser and keeps its words.
  GameLanguage::SetSelectedLanguage(Language::English);
  auto [english, localizer] = Sdf("MOVES", "SohomaExtrabold_SDF");
  localizer->LoadLocalizedText();
  EXPECT_EQ(english->text, "MOVES");
}

TEST_F(SceneTexts, AFontChangeKeepsOrTakesTheStyleMaterialsLook) {
  GameLanguage::SetSelectedLanguage(Language::Korean);
  auto [kept, keep] = Sdf("MENU", "SohomaExtrabold_SDF");
  kept->outlineWidth = 0.2f;
  kept->outlineColor = {0.1f, 0.2f, 0.3f, 1.0f};
  // No style material is given here, so the text's own outline has to survive the font change.
  keep->CopyRichTextMaterialProperties = true;
  keep->LoadLocalizedText();
  EXPECT_EQ(kept->font, "NotoSansMonoCJKscBold_Korean_SDF");
  EXPECT_FLOAT_EQ(kept->outlineWidth, 0.2f);
  EXPECT_EQ(kept->outlineColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

  auto [styled, style] = Sdf("MENU", "SohomaExtrabold_SDF");
  style->CopyRichTextMaterialProperties = true;
  // With a style material present, its values win: the outline becomes 0.35 and the face colour
  // the material's orange.
  style->AsianMaterialStyle = std::make_shared<engine::Material>();
  style->AsianMaterialStyle->SetFloat("_OutlineWidth", 0.35f);
  style->AsianMaterialStyle->SetColor("_FaceColor", {1.0f, 0.5f, 0.0f, 1.0f});
  style->LoadLocalizedText();
  EXPECT_FLOAT_EQ(styled->outlineWidth, 0.35f);
  EXPECT_EQ(styled->faceColor, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(SceneTexts, ACurvedTitleIsRefittedToItsTranslation) {
  GameLanguage::SetSelectedLanguage(Language::Russian);
  auto [text, localizer] = Sdf("LEVEL CLEARED", "SohomaExtrabold_SDF");
  text->rectSize = {20.0f, 3.0f};
  auto* curve = text->gameObject().AddComponent<quenza::CurvedText>();
  // The test calls the component's life-cycle steps itself, in the order the engine would: Awake
  // first, then a fit.
  curve->Awake();
  curve->RefreshCurve();
  // Taken while the curve is fitted to the English title, to serve as the baseline.
  const float englishScale = curve->CurveScale;
  localizer->LoadLocalizedText();
  EXPECT_EQ(text->text, "УРОВЕНЬ ПРОЙДЕН");
  // The title grows from 13 to 15 characters. No refit is called here after the translation, so a
  // changed scale means the localiser asked for it.
  EXPECT_GT(curve->CurveScale, englishScale);  // the longer text bends over its own width
}

// A 3D text mesh: the face swaps only with a renderer material; size and text follow regardless.
TEST_F(SceneTexts, TextMeshesSwapTheirFaceOnlyWithARendererMaterial) {
  GameLanguage::SetSelectedLanguage(Language::Japanese);
  auto& bare = scene_->CreateObject("Bare");
  auto* mesh = bare.AddComponent<engine::TextMesh>();
  mesh->text = "PAUSE";
  auto* localizer = bare.AddComponent<Localizer>();
  localizer->JapaneseFontSize = 50;
  localizer->LoadLocalizedText();
  // The object has no renderer, so the face stays, yet 50 still becomes a size of 0.5 and the text
  // is translated.
  EXPECT_EQ(mesh->font, "SohomaExtrabold_SDF");
  EXPECT_FLOAT_EQ(mesh->fontSize, 0.5f);
  EXPECT_EQ(mesh->text, "ポーズ");

  auto& drawn = scene_->CreateObject("Drawn");
  auto* drawnMesh = drawn.AddComponent<engine::TextMesh>();
  drawnMesh->text = "PAUSE";
  // An empty material is enough: its presence decides the swap, not its contents.
  drawn.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
  drawn.AddComponent<Localizer>()->LoadLocalizedText();
  EXPECT_EQ(drawnMesh->font, "NotoSansMonoCJKscBold_Jap_SDF");
}

TEST_F(SceneTexts, ScalerMultipliesTheSceneScaleOnceForItsLanguage) {
  const struct {
    Language language;
    float scale;
  } cases[] = {{Language::German, 0.8f}, {Language::French, 1.0f}, {Language::Korean, 1.0f}};
  for (const auto& c : cases) {
    GameLanguage::SetSelectedLanguage(c.language);
    auto& obj = scene_->CreateObject("Title");
    // Starting from 2 tells multiplying from assigning: German must end at 1.6, where a plain
    // assignment would give 0.8.
    obj.transform().localScale = glm::vec3(2.0f);
    obj.AddComponent<engine::TextMesh>()->text = "MENU";
    auto* scaler = obj.AddComponent<Localizer3DTextScaler>();
    scaler->GermanScale = 0.8f;
    // Zero and negative factors count as not set, so French and Korean keep the scale of 2 instead
    // of being mirrored or flattened to nothing.
    scaler->FrenchScale = -1.0f;
    scaler->KoreanScale = 0.0f;
    scaler->ScaleText();
    EXPECT_EQ(obj.transform().localScale, glm::vec3(2.0f * c.scale)) << LanguageName(c.language);
  }
  // Without a 3D text mesh there is nothing to scale.
  GameLanguage::SetSelectedLanguage(Language::German);
  auto& plain = scene_->CreateObject("Plain");
  auto* scaler = plain.AddComponent<Localizer3DTextScaler>();
  // A valid factor, so the missing mesh is the one reason left for the scale to stay at 1.
  scaler->GermanScale = 0.8f;
  scaler->ScaleText();
  EXPECT_EQ(plain.transform().localScale, glm::vec3(1.0f));
}

}  // namespace
