// The real play scene in other languages: placed texts localised with their script's face, every
// text fitting its box, the settings and language dialogs, the rate prompt and the try-theme marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/store/prefs.h"
#include "engine/text/fonts.h"
#include "levels/global_settings.h"
#include "localisation/game_language.h"
#include "localisation/localizer.h"
#include "menus/rate_prompt.h"
#include "play/dark_overlay.h"
#include "play/end_game_ui.h"
#include "play/language_menu_ui.h"
#include "play/settings_menu_ui.h"
#include "platform/device/url_opener.h"
#include "tests/support/game_scene.h"
#include "tests/support/text_fit.h"

namespace {

using testing_support::GameScene;
using testing_support::TempDir;

const std::string kCards = "Main Camera/Cards/";

class LocalisedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      launched.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override { platform::SetUrlLauncherForTests(nullptr); }

  engine::GameObject& Obj(GameScene& g, const std::string& path) {
    engine::GameObject* o = g.eng().activeScene()->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  engine::SdfText& Text(GameScene& g, const std::string& path) { return *Obj(g, path).GetComponent<engine::SdfText>(); }
  template <class T>
  T& Card(GameScene& g, const std::string& name) {
    return *Obj(g, kCards + name).GetComponent<T>();
  }

  // A press and release on the object, one frame each.
  void Tap(GameScene& g, const std::string& path) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(Obj(g, path).transform().position());
    engine::Input& in = g.eng().input();
    in.BeginFrame();
    in.PointerDown({s.x, s.y});
    g.eng().Frame(1.0f / 60.0f);
    in.BeginFrame();
    in.PointerUp({s.x, s.y});
    g.eng().Frame(1.0f / 60.0f);
  }

  // Plays until the pause card is open and still.
  void Pause(GameScene& g) {
    ASSERT_TRUE(g.WaitForPlay());
    g.Step(20);
    g.PressBack();
    ASSERT_EQ(g.state(), GameState::Paused);
    g.Step(20);
  }
  void OpenSettings(GameScene& g) {
    Pause(g);
    Tap(g, kCards + "PauseCard/Settings");
    g.Step(20);
    ASSERT_TRUE(Card<SettingsMenuUI>(g, "SettingsCard").isOnScreen);
  }
  void OpenLanguages(GameScene& g) {
    OpenSettings(g);
    Tap(g, kCards + "SettingsCard/Language");
    g.Step(20);
    ASSERT_TRUE(Card<LanguageMenuUI>(g, "LanguageCard").isOnScreen);
  }

  TempDir data;
  std::vector<std::string> launched;
};

TEST_F(LocalisedGame, JapanesePlacedTextsTakeTheJapaneseFaceAndNumbersStayAsTheyAre) {
  {
  GameScene g(data.str());
  GameLanguage::SetSelectedLanguage(Language::Japanese);
  g.Start(1, 1, 5);
  engine::SdfText& title = Text(g, kCards + "PauseCard/Title");
  EXPECT_EQ(title.text, "一時停止中");
  EXPECT_EQ(title.font, "NotoSansMonoCJKscBold_Jap_SDF");
  EXPECT_EQ(Text(g, kCards + "PauseCard/Resume/Label").text, "再開");
  EXPECT_EQ(Text(g, "Main Camera/HUD/LevelPanel/Caption").text, "レベル");
  // The level number is a number: neither its text nor its face is touched.
  engine::SdfText& number = Text(g, "Main Camera/HUD/LevelPanel/Number");
  EXPECT_EQ(number.text, "5");
  EXPECT_EQ(number.font, "SohomaExtrabold_SDF");
  }

  // French has no face of its own: the design font stays, the text is the French cell.
  GameScene f(data.str());
  GameLanguage::SetSelectedLanguage(Language::French);
  f.Start(1, 1, 5);
  EXPECT_EQ(Text(f, kCards + "PauseCard/Title").text, "EN PAUSE");
  EXPECT_EQ(Text(f, kCards + "PauseCard/Title").font, "SohomaExtrabold_SDF");
}

// Every text of the play scene stays inside its box in every language, the texts the code puts
// into the card titles included (the longest tutorial titles and the result card's titles).
TEST_F(LocalisedGame, EveryTextFitsItsBoxInEveryLanguage) {
  const char* titles[] = {"SLIDING TILES", "LEVEL CLEARED", "TRY AGAIN", "TELEPORTING PYRAMIDS", "REVERSE SPRINGS",
                          "MOVING CARS", "CHANGE DIRECTION"};
  const char* bodies[] = {"ICE TILES SLIDE UNTIL IT HITS ANOTHER", "SHIFT CAR WITH TILE TO GUIDE IT HOME",
                          "HOLD FAST FORWARD BUTTON TO SPEED UP.", "YOU HAVE ENOUGH KEYS. LET'S TRY MULTI-BALL."};
  for (Language language : kLocalizerLanguages) {
    GameScene g(data.str());
    GameLanguage::SetSelectedLanguage(language);
    g.Start(1, 1, 5);
    auto fits = [&](engine::SdfText& t, const std::string& what) {
      testing_support::ExpectFitsItsBox(t, what + " in " + std::string(LanguageName(language)));
    };
    for (engine::SdfText* t : g.eng().activeScene()->FindObjectsOfType<engine::SdfText>())
      if (t->gameObject().GetComponent<Localizer>()) fits(*t, t->gameObject().name());
    engine::SdfText& tutorialTitle = Text(g, kCards + "TutorialCard/Title");
    for (const char* term : titles) {
      tutorialTitle.text = GameLanguage::LocalizedText(term);
      fits(tutorialTitle, term);
    }
    engine::SdfText& body = Text(g, kCards + "TutorialCard/Text");
    for (const char* term : bodies) {
      body.text = GameLanguage::LocalizedText(term);
      fits(body, term);
      // No wrapped line holds a single character of its own.
      std::vector<int> perLine;
      float baseline = 1e9f;
      for (const engine::GlyphInfo& gl : body.glyphs()) {
        if (!gl.isVisible) continue;
        if (perLine.empty() || gl.baseLine != baseline) perLine.push_back(0);
        baseline = gl.baseLine;
        ++perLine.back();
      }
      for (int n : perLine) EXPECT_GT(n, 1) << term << " in " << LanguageName(language) << ": " << body.text;
    }
  }
}

TEST_F(LocalisedGame, PickingALanguageStoresItOnDiskAndReloadsTheSceneInIt) {
  GameScene g(data.str());
  GameLanguage::SetSelectedLanguage(Language::English);
  g.Start(1, 1, 5);
  OpenLanguages(g);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GameLanguage);
  // Counted by loads: a new scene may well be built where the old one stood in memory.
  int before = g.eng().sceneLoadCount();
  Tap(g, kCards + "LanguageCard/russianButton");

  // On disk before the reload: another reader of the store file sees it.
  engine::Prefs reader(g.store().path());
  EXPECT_EQ(reader.GetString("Localizer_defLang"), "Russian");
  EXPECT_EQ(GameLanguage::SelectedLanguage(), Language::Russian);
  g.Step(2);
  EXPECT_GT(g.eng().sceneLoadCount(), before);
  EXPECT_EQ(g.eng().activeSceneName(), "SceneGame");
  EXPECT_EQ(Text(g, kCards + "PauseCard/Title").text, "ПАУЗА");
  EXPECT_EQ(Text(g, kCards + "PauseCard/Title").font, "NotoSansMonoCJKscBold_Russian_SDF");

  // Picking the language already chosen stores it again and still reloads.
  OpenLanguages(g);
  before = g.eng().sceneLoadCount();
  Tap(g, kCards + "LanguageCard/russianButton");
  g.Step(2);
  EXPECT_GT(g.eng().sceneLoadCount(), before);
}

// Close and the back key hand back to the settings dialog; closing it and the pause card leaves
// no dimming layer behind that would swallow the player's taps.
TEST_F(LocalisedGame, TheLanguageDialogHandsBackAndLeavesNoOverlayBehind) {
  GameScene g(data.str());
  g.Start(1, 1, 5);
  OpenLanguages(g);
  LanguageMenuUI& language = Card<LanguageMenuUI>(g, "LanguageCard");
  SettingsMenuUI& settings = Card<SettingsMenuUI>(g, "SettingsCard");
  g.PressBack();
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GameSettings);
  EXPECT_TRUE(settings.isOnScreen);
  g.Step(20);
  EXPECT_FALSE(language.isOnScreen);
  const glm::vec3 anchor = Obj(g, kCards + "Anchor").transform().position();
  EXPECT_NEAR(language.transform().position().x, anchor.x - 25.0f, 1e-3f);

  Tap(g, kCards + "SettingsCard/Language");
  g.Step(20);
  Tap(g, kCards + "LanguageCard/Close");
  g.Step(20);
  EXPECT_TRUE(settings.isOnScreen);
  Tap(g, kCards + "SettingsCard/Close");
  g.Step(20);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::GamePause);
  Tap(g, kCards + "PauseCard/Resume");
  g.Step(40);
  EXPECT_NE(g.state(), GameState::Paused);
  EXPECT_EQ(UIHelpers::CurrentDialogActive, UIHelpers::CurrentDialog::None);
  engine::GameObject& overlay = Obj(g, "Main Camera/DarkOverlay");
  EXPECT_FALSE(overlay.activeSelf() && overlay.GetComponent<DarkOverlay>()->isShowing);
  engine::Collider* blocker = overlay.GetComponent<engine::Collider>();
  EXPECT_TRUE(!overlay.activeInHierarchy() || !blocker || !blocker->enabled());
}

// Each toggle acts at once and reaches the store; every label shows the state the game is in.
TEST_F(LocalisedGame, SettingsTogglesActAtOnceAndPersist) {
  GameScene g(data.str());
  GameLanguage::SetSelectedLanguage(Language::German);
  g.Start(1, 1, 5);
  OpenSettings(g);
  const std::string s = kCards + "SettingsCard/";
  EXPECT_EQ(Text(g, s + "Sound/Label").text, "SOUNDEFFEKTE AN");
  Tap(g, s + "Sound");
  Tap(g, s + "Vibrate");
  Tap(g, s + "Music");
  g.Step(5);
  EXPECT_FALSE(GlobalSettings::SoundFxEnabled());
  EXPECT_FALSE(GlobalSettings::VibrateEnabled());
  EXPECT_FALSE(GlobalSettings::MusicEnabled());
  EXPECT_EQ(Text(g, s + "Sound/Label").text, "SOUNDEFFEKTE AUS");
  EXPECT_EQ(Text(g, s + "Vibrate/Label").text, "VIBRATION AUS");
  EXPECT_EQ(Text(g, s + "Music/Label").text, "MUSIK AUS");
  // Sound back on: music keeps its own switch, and its label still says so.
  Tap(g, s + "Sound");
  EXPECT_TRUE(GlobalSettings::SoundFxEnabled());
  EXPECT_EQ(Text(g, s + "Music/Label").text, GlobalSettings::MusicEnabled() ? "MUSIK AN" : "MUSIK AUS");

  ASSERT_TRUE(g.store().Save());
  engine::Prefs reader(g.store().path());
  EXPECT_EQ(reader.GetInt("quenza2_soundOn", -1), 1);
  EXPECT_EQ(reader.GetInt("quenza2_vibrateOn", -1), 0);
  EXPECT_EQ(reader.GetInt("quenza2_musicOn", -1), 0);
}

// The settings card keeps inside the screen at every shape, after the play scene's widening.
TEST_F(LocalisedGame, TheSettingsAndLanguageCardsFitTheScreen) {
  for (auto [w, h] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
    GameScene g(data.str());
    g.eng().SetScreenSize(w, h);
    g.Start(1, 1, 5);
    OpenLanguages(g);
    const engine::Camera& cam = *engine::Camera::main();
    for (const char* card : {"SettingsCard/Panel", "LanguageCard/Panel"}) {
      engine::GameObject& panel = Obj(g, kCards + card);
      glm::vec3 min, max;
      panel.GetComponent<engine::Renderer>()->WorldBounds(min, max);
      // Measured in its on-screen place.
      const glm::vec3 shift = Obj(g, kCards + "Anchor").transform().position() - panel.transform().parent()->position();
      const float left = cam.WorldToViewportPoint(min + glm::vec3(shift.x, 0, 0)).x;
      const float right = cam.WorldToViewportPoint(max + glm::vec3(shift.x, 0, 0)).x;
      EXPECT_GE(left, 0.0f) << card << " at " << w << "x" << h;
      EXPECT_LE(right, 1.0f) << card << " at " << w << "x" << h;
    }
  }
}

// The rate prompt's stages: each path of presses, where it ends, whether the prompt is marked
// shown for good, and which links open.
TEST_F(LocalisedGame, RatePromptStagesLeadWhereTheyShould) {
  using Stage = RateMePrompt::RateMeStage;
  const struct {
    bool fast;
    std::vector<const char*> presses;  // panel/button
    bool closed;
    Stage stage;
    bool marked;
    std::vector<std::string> links;
  } cases[] = {
      {false, {"likePromptPanel/confirmButton", "rateUsPanel/rateButton"}, false, Stage::Thanks, true, {"store"}},
      {false, {"likePromptPanel/confirmButton", "rateUsPanel/cancelButton"}, true, Stage::Rate, true, {}},
      {false, {"likePromptPanel/confirmButton", "rateUsPanel/askMeLaterButton"}, true, Stage::Rate, false, {}},
      {false, {"likePromptPanel/denyButton", "contactPanel/contactButton"}, false, Stage::Thanks, false, {"mail"}},
      {false, {"likePromptPanel/denyButton", "contactPanel/dontContactButton"}, true, Stage::Contact, true, {}},
      {true, {"fastRateMePanel/fastRateMeButton"}, false, Stage::Thanks, true, {"store"}},
      {true, {"fastRateMePanel/fastContactButton"}, false, Stage::Thanks, true, {"mail"}},
      {true, {"fastRateMePanel/fastBackButton"}, true, Stage::FastDialog, false, {}},
      {true, {"fastRateMePanel/fastRateMeButton", "thanksPanel/thanksButton"}, true, Stage::Thanks, true, {"store"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    GameScene g(dir.str());
    g.Start(1, 1, 5);
    ASSERT_TRUE(g.WaitForPlay());
    launched.clear();
    RateMePrompt& prompt = Card<RateMePrompt>(g, "RatePrompt");
    prompt.Initialise(c.fast);
    g.Step(20);
    for (const char* press : c.presses) {
      Tap(g, kCards + "RatePrompt/" + press);
      g.Step(90);  // past the pause and the panel change
    }
    const std::string what = std::string(c.fast ? "short: " : "full: ") + c.presses.back();
    EXPECT_EQ(!prompt.IsShowing(), c.closed) << what;
    EXPECT_EQ(prompt.rateMeStage, c.stage) << what;
    EXPECT_EQ(GlobalSettings::RatePromptShown(), c.marked) << what;
    std::vector<std::string> kinds;
    for (const std::string& url : launched) kinds.push_back(url.rfind("mailto:", 0) == 0 ? "mail" : "store");
    EXPECT_EQ(kinds, c.links) << what;
  }
}

// A press during the pause after a link, or during a panel change, does nothing; so does the key.
TEST_F(LocalisedGame, RatePromptIgnoresPressesWhileItMoves) {
  GameScene g(data.str());
  g.Start(1, 1, 5);
  ASSERT_TRUE(g.WaitForPlay());
  RateMePrompt& prompt = Card<RateMePrompt>(g, "RatePrompt");
  prompt.Initialise(true);
  g.Step(20);
  Tap(g, kCards + "RatePrompt/fastRateMePanel/fastRateMeButton");
  ASSERT_GT(prompt.curThanksPromptDelay, 0.0f);
  g.PressBack();
  Tap(g, kCards + "RatePrompt/fastRateMePanel/fastBackButton");
  EXPECT_TRUE(prompt.IsShowing());
  EXPECT_EQ(launched.size(), 1u);
  g.Step(90);
  g.PressBack();  // idle now: the key closes it
  g.Step(2);
  EXPECT_FALSE(prompt.IsShowing());
}

// Every opening triples the threshold; it stops at the top of the integer range instead of
// wrapping round to a negative number that every count of won levels would pass.
TEST_F(LocalisedGame, RatePromptThresholdTriplesAndSaturates) {
  GameScene g(data.str());
  g.Start(1, 1, 5);
  RateMePrompt& prompt = Card<RateMePrompt>(g, "RatePrompt");
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 70);
  prompt.Initialise(true);
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 210);
  prompt.Initialise(false);
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), 630);
  EXPECT_EQ(g.store().GetInt("quenza2_ratePromptLevelThreshold"), 630);

  GlobalSettings::RateMePromptLevelThreshold(INT_MAX / 3 + 1);
  prompt.Initialise(false);
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), INT_MAX);
  prompt.Initialise(false);
  EXPECT_EQ(GlobalSettings::RateMePromptLevelThreshold(), INT_MAX);
  GlobalSettings::LevelsPlayed(1000);
  EXPECT_FALSE(GlobalSettings::CheckRateMeLevelsPassed());
}

// Over the result card, one back press closes the prompt and nothing else: the level stays.
TEST_F(LocalisedGame, OneBackPressOverTheResultCardClosesOnlyThePrompt) {
  GameScene g(data.str());
  g.Start(1, 1, 2, true);
  ASSERT_TRUE(g.ReplayHints());
  EndGameUI& result = Card<EndGameUI>(g, "ResultCard");
  ASSERT_TRUE(g.StepUntil([&] { return result.isOnScreen && !result.isMoving; }, 600));
  RateMePrompt& prompt = Card<RateMePrompt>(g, "RatePrompt");
  prompt.Initialise(false);
  g.Step(20);
  const engine::Scene* scene = g.eng().activeScene();
  g.PressBack();
  g.Step(3);
  EXPECT_FALSE(prompt.IsShowing());
  EXPECT_EQ(g.eng().activeScene(), scene);
  EXPECT_TRUE(result.isOnScreen);
  EXPECT_FALSE(g.eng().log().Contains("Should be going to main menu from end game"));
  // The next press is the result card's again.
  g.Step(20);
  g.PressBack();
  EXPECT_TRUE(g.eng().log().Contains("Should be going to main menu from end game"));
}

// Starting a Multi or Temple level marks that theme's offer as made, once.
TEST_F(LocalisedGame, PlayingAThemeMarksItsOfferAsMade) {
  GameScene g(data.str());
  g.Start(1, 1, 5);
  EXPECT_FALSE(g.store().HasKey("ppnavt1"));
  EXPECT_FALSE(g.store().HasKey("ppnavt2"));
  g.Start(5, 1, 1);
  EXPECT_EQ(g.store().GetInt("ppnavt1", 0), 1);
  EXPECT_FALSE(g.store().HasKey("ppnavt2"));
  g.Start(4, 1, 1);
  EXPECT_EQ(g.store().GetInt("ppnavt2", 0), 1);
  g.store().SetInt("ppnavt2", 7);
  g.Start(4, 1, 2);
  EXPECT_EQ(g.store().GetInt("ppnavt2", 0), 7);  // a second start changes nothing
}

}  // namespace
