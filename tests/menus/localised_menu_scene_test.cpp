// The shipped menu in other languages, headless: theme titles, pack buttons, the level grid and
// the locked-pack dialog read in the language with its script's face, numbers keep theirs, and
// every text the menu shows fits its box in every language.
#include "tests/menus/menu_scene.h"

#include <string>

#include "engine/render/text.h"
#include "levels/level_pack_manager.h"
#include "levels/theme_manager.h"
#include "localisation/display_forms.h"
#include "localisation/localizer.h"
#include "tests/support/text_fit.h"

namespace {

using menu_testing::MenuScene;

// German and English use this face for their words too, so only the other rows can show that a
// number kept its face when the words changed theirs.
const std::string kDesignFace = "SohomaExtrabold_SDF";

// The path must lead to an object that carries an SdfText. The check names the path in the test
// log, as a bare null would not say which text was meant.
engine::SdfText& Sdf(MenuScene& m, const std::string& path) {
  engine::GameObject* o = m.Find(path);
  EXPECT_NE(o, nullptr) << path;
  return *o->GetComponent<engine::SdfText>();
}
// The turntable's percentage and the unlock cost are TextMesh objects, not SdfText, so they need a
// lookup of their own.
engine::TextMesh& Mesh(MenuScene& m, const std::string& path) {
  engine::GameObject* o = m.Find(path);
  EXPECT_NE(o, nullptr) << path;
  return *o->GetComponent<engine::TextMesh>();
}

// Opens the menu, the first theme's pack list and then the locked second pack's dialog.
void OpenLockedDialog(MenuScene& m) {
  m.Open();
  m.Tap("TurntableUI/ThemePlay");
  m.Step(30);
  // With new save data the second pack is locked, so this tap brings up the dialog instead of a
  // level grid.
  m.Tap("PackButton2");
  m.Step(30);
}

TEST(LocalisedMenu, TextsReadInTheLanguageInItsFaceAndNumbersStayAsTheyAre) {
  // The titles and subtitles are spelled out here rather than looked up, so a wrong entry in the
  // dictionary fails the test as well as a text that was not translated.
  const struct {
    Language language;
    const char* face;
    const char* classic;  // the first theme's title
    const char* subtitle;
  } cases[] = {
      {Language::Japanese, "NotoSansMonoCJKscBold_Jap_SDF", "クラシック", "道をつなげよう"},
      {Language::Korean, "NotoSansMonoCJKscBold_Korean_SDF", "클래식", "길을 완성하세요"},
      {Language::Russian, "NotoSansMonoCJKscBold_Russian_SDF", "КЛАССИКА", "Проложите путь"},
      {Language::ChineseTraditional, "NotoSansMonoCJKscBold_ChineseTraditional_SDF", "經典", "完成路徑"},
      {Language::German, "SohomaExtrabold_SDF", "KLASSISCH", "Vervollständige den Weg"},  // no face of its own
      {Language::English, "SohomaExtrabold_SDF", "CLASSIC", "Complete the path"},
  };
  for (const auto& c : cases) {
    // A data folder for each language, so no keys or progress carry over from the row before.
    testing_support::TempDir data;
    MenuScene m(data.str());
    // Chosen before the menu opens, so that the texts it writes on opening are already in this
    // language.
    GameLanguage::SetSelectedLanguage(c.language);
    const std::string what(LanguageName(c.language));
    // Set before opening as well, so that the key counter has a known number to show.
    GameSaveState::Instance().SetCurrentKeys(4);
    m.Open();
    engine::SdfText& title = Sdf(m, "TurntableUI/ThemeTitle");
    EXPECT_EQ(title.text, c.classic) << what;
    EXPECT_EQ(title.font, c.face) << what;
    EXPECT_EQ(Sdf(m, "TurntableUI/ThemeSubtitle").text, c.subtitle) << what;
    EXPECT_EQ(Sdf(m, "TurntableUI/ThemeSubtitle").font, c.face) << what;
    // Numbers: neither text nor face is touched.
    EXPECT_EQ(Mesh(m, "TurntableUI/Percent").text, "0%") << what;
    EXPECT_EQ(Mesh(m, "TurntableUI/Percent").font, kDesignFace) << what;
    EXPECT_EQ(Sdf(m, "KeyCounter/Count").text, "4") << what;
    EXPECT_EQ(Sdf(m, "KeyCounter/Count").font, kDesignFace) << what;

    m.Tap("TurntableUI/ThemePlay");
    m.Step(30);
    LevelPack* first = LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 1);
    ASSERT_NE(first, nullptr);
    const std::string pack = "LevelSelect/PackButtons/PackButton1/";
    // The expected title comes from the same dictionary the game uses. This checks that the button
    // shows the first pack's translated title, not how that translation is worded.
    EXPECT_EQ(Sdf(m, pack + "Title").text, GameLanguage::LocalizedText(first->PackTitle)) << what;
    EXPECT_EQ(Sdf(m, pack + "Title").font, c.face) << what;
    EXPECT_EQ(Sdf(m, pack + "Description").font, c.face) << what;
    EXPECT_EQ(Sdf(m, pack + "Percent").text, "0%") << what;
    EXPECT_EQ(Sdf(m, pack + "Percent").font, kDesignFace) << what;
    EXPECT_EQ(Sdf(m, "LevelSelectPanel/ListTitle").text, c.classic) << what;
    EXPECT_EQ(Sdf(m, "LevelSelectPanel/ListTitle").font, c.face) << what;

    m.Tap("PackButton2");
    m.Step(30);
    // Stops the test here, since the dialog's texts mean nothing if it did not open.
    ASSERT_TRUE(m.dialog().isOnScreen) << what;
    LevelPack* second = LevelPackManager::Instance().GetLevelPack(GameTheme::Normal, 2);
    EXPECT_EQ(Sdf(m, "LockedPackDialog/Title").text, GameLanguage::LocalizedText(second->PackTitle)) << what;
    EXPECT_EQ(Sdf(m, "LockedPackDialog/Title").font, c.face) << what;
    EXPECT_EQ(Sdf(m, "LockedPackDialog/Description").font, c.face) << what;
    // The cost comes from the pack's own data, so a change of the price needs no change here.
    EXPECT_EQ(Mesh(m, "LockedPackDialog/Unlock/Cost").text, std::to_string(second->KeysToUnlock)) << what;
    EXPECT_EQ(Sdf(m, "LockedPackDialog/KeyCounter/Count").font, kDesignFace) << what;
  }
}

// Every text the menu shows stays inside its box: the placed ones, and every theme title and
// subtitle, pack title and description written where the menu writes them.
TEST(LocalisedMenu, EveryTextFitsItsBoxInEveryLanguage) {
  for (Language language : kLocalizerLanguages) {
    testing_support::TempDir data;
    MenuScene m(data.str());
    GameLanguage::SetSelectedLanguage(language);
    // Brings up the pack list and the dialog first, because the boxes filled below belong to both.
    OpenLockedDialog(m);
    const std::string lang(LanguageName(language));
    auto fits = [&](engine::SdfText& t, const std::string& what) {
      testing_support::ExpectFitsItsBox(t, what + " in " + lang);
    };
    int placed = 0;
    // A Localizer on the object marks a placed text that gets translated. Texts without one, such
    // as those filled from pack data, are covered by the loops below.
    for (engine::SdfText* t : m.eng().activeScene()->FindObjectsOfType<engine::SdfText>())
      if (t->gameObject().GetComponent<Localizer>()) {
        ++placed;
        fits(*t, t->gameObject().name());
      }
    // Without this floor, a search that found nothing would pass with no text checked.
    EXPECT_GT(placed, 10) << lang;

    const std::string pack = "LevelSelect/PackButtons/PackButton1/";
    // One pack button and the dialog stand in for every pack: their four boxes are refilled with
    // each pack's texts in turn, so a theme of four packs gives 16 checks.
    const struct {
      std::string path;
      bool title;  // titles, else descriptions
    } packTexts[] = {{pack + "Title", true}, {pack + "Description", false}, {"LockedPackDialog/Title", true},
                     {"LockedPackDialog/Description", false}};
    for (GameTheme theme : {GameTheme::Normal, GameTheme::Car, GameTheme::Ice, GameTheme::Temple, GameTheme::Multi}) {
      const ThemeManager& themes = ThemeManager::Instance();
      // The same title goes into three different boxes, and fitting one does not show that it fits
      // the others.
      for (const char* path : {"TurntableUI/ThemeTitle", "LevelSelectPanel/ListTitle", "LevelSelectPanel/ThemeName"}) {
        engine::SdfText& t = Sdf(m, path);
        // Written straight into the text, so all five themes can be tried without switching the
        // menu's theme.
        t.text = GameLanguage::LocalizedText(themes.GetTitle(theme));
        fits(t, path);
      }
      engine::SdfText& subtitle = Sdf(m, "TurntableUI/ThemeSubtitle");
      subtitle.text = GameLanguage::LocalizedText(themes.GetDescription(theme));
      fits(subtitle, "ThemeSubtitle");
      // Packs are numbered from 1, so the count itself is the last valid number.
      for (int p = 1; p <= LevelPackManager::Instance().GetNumberOfPacks(theme); ++p) {
        LevelPack* lp = LevelPackManager::Instance().GetLevelPack(theme, p);
        for (const auto& pt : packTexts) {
          engine::SdfText& t = Sdf(m, pt.path);
          // The list ends by fixing one shared size for all its buttons. With that size kept, a
          // longer text would be measured at a size chosen for other texts.
          t.enableAutoSizing = true;  // as the list does before it fills a button
          t.text = GameLanguage::LocalizedText(pt.title ? lp->PackTitle : lp->PackDescription);
          fits(t, pt.path);
        }
      }
    }
  }
}

// The gift scene's and the shops' texts, the key offer the shop writes included.
TEST(LocalisedMenu, GiftAndShopTextsFitTheirBoxesInEveryLanguage) {
  for (Language language : kLocalizerLanguages) {
    const std::string lang(LanguageName(language));
    for (const char* scene : {"SceneMysteryBox", "ShopPreview"}) {
      // A new menu and data folder for each scene as well as each language, so neither scene
      // starts from what the other left.
      testing_support::TempDir data;
      MenuScene m(data.str());
      GameLanguage::SetSelectedLanguage(language);
      // Loaded directly, without opening the menu, and only after the language is set, so that the
      // scene comes up in it.
      m.eng().LoadSceneNow(scene);
      m.Step(2);
      // Only a scene with a key shop has this object, and Find gives null in the other. The offer
      // is filled in by hand with the phrase for one key, so that it is measured with real words
      // in it.
      if (engine::GameObject* offer = m.Find("Main Camera/Cards/KeyShop/Offer"))
        offer->GetComponent<engine::SdfText>()->text = CountPhrase(1, "KEY", "KEYS");
      // Counted anew for each scene, so that one scene's texts cannot hide that the other has
      // none.
      int placed = 0;
      for (engine::SdfText* t : m.eng().activeScene()->FindObjectsOfType<engine::SdfText>())
        if (t->gameObject().GetComponent<Localizer>()) {
          ++placed;
          testing_support::ExpectFitsItsBox(*t, std::string(scene) + "/" + t->gameObject().name() + " in " + lang);
        }
      EXPECT_GE(placed, 2) << scene;
    }
  }
}

}  // namespace
