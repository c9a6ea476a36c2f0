// Every card, list and dialog of the shipped scenes in all twelve languages at three screen shapes
// (9:16, 9:20, 3:4): each text's ink lies inside the face it is written on with a margin and
// clear of the pictures and icons beside it, a card's title is larger than the texts below it,
// and a list's titles (and its subtitles) share one size and one case.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/text/fonts.h"
#include "levels/level_pack_manager.h"
#include "localisation/case_fold.h"
#include "localisation/game_language.h"
#include "localisation/localizer.h"
#include "menus/level_pack_purchase_ui.h"
#include "menus/level_select_menu.h"
#include "play/end_game_pack_complete_ui.h"
#include "play/end_game_ui.h"
#include "play/game_dialog.h"
#include "tests/support/game_scene.h"

namespace {

using testing_support::SceneHarness;
using testing_support::TempDir;

struct Box {
  glm::vec2 min{1e9f}, max{-1e9f};
  bool empty() const { return max.x < min.x; }
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  glm::vec2 size() const { return max - min; }
  float area() const { return size().x * size().y; }
};

struct Screen {
  const char* name;
  int width, height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
constexpr Screen kScreens[] = {{"540x960", 540, 960}, {"1080x2400", 1080, 2400}, {"1536x2048", 1536, 2048}};

// Where a world point shows against a card whose front stands at `plane`: through a perspective
// camera a text nearer the camera than its card shows larger, so points are scaled about the card's
// middle by their depth, as when the card stands in front of the camera.
struct View {
  glm::vec3 middle{0.0f};
  float cameraZ = 0.0f;
  bool flat = true;
  glm::vec2 operator()(glm::vec3 p) const {
    if (flat) return {p.x, p.y};
    const float scale = (middle.z - cameraZ) / std::max(p.z - cameraZ, 1e-3f);
    return glm::vec2(middle) + (glm::vec2(p) - glm::vec2(middle)) * scale;
  }
};

View ViewOf(const engine::Renderer* face) {
  View v;
  const engine::Camera* cam = engine::Camera::main();
  if (!face || !cam || cam->orthographic) return v;
  glm::vec3 lo, hi;
  face->WorldBounds(lo, hi);
  v.middle = glm::vec3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, lo.z);
  v.cameraZ = cam->transform().position().z;
  v.flat = false;
  return v;
}

// The shown box of a text's ink: its glyph quads less the distance field's margin round the ink.
Box InkBox(engine::SdfText& t, const View& shown = {}) {
  t.ForceMeshUpdate();
  Box local;
  for (const engine::GlyphInfo& g : t.glyphs()) {
    if (!g.isVisible) continue;
    local.Add({g.bottomLeft.x, g.bottomLeft.y});
    local.Add({g.topRight.x, g.topRight.y});
  }
  Box world;
  if (local.empty()) return world;
  const float pad = engine::FontLibrary::Shared().spreadEm() * t.fontSizeFitted();
  local.min += glm::vec2(pad);
  local.max -= glm::vec2(pad);
  if (local.empty()) return world;
  const glm::mat4 m = t.transform().localToWorldMatrix();
  for (glm::vec2 c : {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)})
    world.Add(shown(glm::vec3(m * glm::vec4(c, 0.0f, 1.0f))));
  return world;
}

std::string Print(const Box& b) {
  return std::to_string(b.min.x) + "," + std::to_string(b.min.y) + " .. " + std::to_string(b.max.x) + "," +
         std::to_string(b.max.y);
}

// The shown box of a drawn thing's front.
Box RendererBox(const engine::Renderer& r, const View& shown = {}) {
  glm::vec3 lo, hi;
  r.WorldBounds(lo, hi);
  Box b;
  for (glm::vec3 c : {lo, glm::vec3(hi.x, hi.y, lo.z), glm::vec3(lo.x, hi.y, lo.z), glm::vec3(hi.x, lo.y, lo.z)}) b.Add(shown(c));
  return b;
}

// The em height of a text as shown.
float WorldSize(engine::SdfText& t, const View& shown) {
  const glm::mat4 m = t.transform().localToWorldMatrix();
  const glm::vec3 at(m[3]);
  return t.fontSizeFitted() * glm::length(shown(at + glm::vec3(m[1])) - shown(at));
}

engine::Renderer* ActiveRenderer(engine::GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  return o.GetComponent<engine::MeshRenderer>();
}

// A text as it stands on its card: the face it is written on (the smallest drawn thing of its
// parent and its siblings under its middle) and the drawn siblings beside it.
struct PlacedText {
  engine::SdfText* text;
  std::string path;
  Box ink;
  engine::Renderer* face = nullptr;
  std::vector<engine::Renderer*> beside;
  View view;  // how the text and its card show
};

// Cards and dialogs write on their panel, buttons on their own face, list entries on their face
// or its band; signs, gift boxes and the screen itself are no card.
bool IsCardFace(const engine::Renderer& face, const engine::GameObject& parent) {
  const std::string& name = face.gameObject().name();
  return name == "Panel" || &face.gameObject() == &parent || name.starts_with("Face") || name == "Band";
}

std::string PathOf(engine::GameObject& o) {
  std::string path = o.name();
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

std::vector<PlacedText> PlacedTexts(SceneHarness& s, const std::string& under) {
  std::vector<PlacedText> out;
  for (engine::SdfText* t : s.eng().activeScene()->FindObjectsOfType<engine::SdfText>()) {
    engine::GameObject& o = t->gameObject();
    if (!o.activeInHierarchy() || t->text.empty()) continue;
    // A shadow copy stands a hair off its text, on purpose.
    if (o.name().find("Shadow") != std::string::npos) continue;
    PlacedText p{t, PathOf(o), InkBox(*t), nullptr, {}, {}};
    if (p.path.find(under) == std::string::npos) continue;
    if (p.ink.empty()) continue;
    const glm::vec2 middle = (p.ink.min + p.ink.max) * 0.5f;
    engine::Transform* parent = o.transform().parent();
    if (!parent) continue;
    std::vector<engine::Renderer*> candidates;
    if (engine::Renderer* r = ActiveRenderer(parent->gameObject())) candidates.push_back(r);
    for (engine::Transform* sibling : parent->children())
      if (&sibling->gameObject() != &o)
        if (engine::Renderer* r = ActiveRenderer(sibling->gameObject())) candidates.push_back(r);
    float best = 1e30f;
    for (engine::Renderer* r : candidates) {
      const Box b = RendererBox(*r);
      if (b.Contains(middle) && b.area() < best) {
        best = b.area();
        p.face = r;
      }
    }
    if (!p.face || !IsCardFace(*p.face, parent->gameObject())) continue;
    p.view = ViewOf(p.face);
    p.ink = InkBox(*t, p.view);
    // What stands beside it: drawn siblings it partly covers (not those wholly behind it).
    glm::vec3 faceMin, faceMax;
    p.face->WorldBounds(faceMin, faceMax);
    for (engine::Renderer* r : candidates) {
      const Box b = RendererBox(*r, p.view);
      glm::vec3 lo, hi;
      r->WorldBounds(lo, hi);
      const bool under = b.Contains(p.ink.min) && b.Contains(p.ink.max);
      const bool behindFace = lo.z >= faceMin.z;  // +z points into the screen
      if (r != p.face && &r->gameObject() != &parent->gameObject() && !under && !behindFace) p.beside.push_back(r);
    }
    out.push_back(std::move(p));
  }
  return out;
}

// Each text inside its face with a margin of 3% of the face each way, clear of what stands beside
// it and of the other texts on it; each card's title larger than every text below it on the face.
// Only texts whose path holds `under` are checked.
void ExpectTextsSitOnTheirCards(SceneHarness& s, const std::string& where, const std::string& under = "") {
  const std::vector<PlacedText> texts = PlacedTexts(s, under);
  for (const PlacedText& p : texts) {
    if (!p.face) continue;
    const Box face = RendererBox(*p.face, p.view);
    // A margin of 3% of the face, and at least two fifths of the text's own size across.
    glm::vec2 margin = face.size() * 0.03f;
    margin.x = std::max(margin.x, 0.4f * WorldSize(*p.text, p.view));
    const std::string what = where + ": " + p.path + " \"" + p.text->text + "\"";
    EXPECT_GE(p.ink.min.x, face.min.x + margin.x) << what << " runs to the left edge of " << p.face->gameObject().name();
    EXPECT_LE(p.ink.max.x, face.max.x - margin.x) << what << " runs to the right edge of " << p.face->gameObject().name();
    EXPECT_GE(p.ink.min.y, face.min.y + margin.y) << what << " runs to the lower edge of " << p.face->gameObject().name();
    EXPECT_LE(p.ink.max.y, face.max.y - margin.y) << what << " runs to the upper edge of " << p.face->gameObject().name();
    Box clear = p.ink;  // with a gap of a sixth of its size all round
    clear.min -= glm::vec2(WorldSize(*p.text, p.view) / 6.0f);
    clear.max += glm::vec2(WorldSize(*p.text, p.view) / 6.0f);
    for (engine::Renderer* r : p.beside)
      EXPECT_FALSE(clear.Overlaps(RendererBox(*r, p.view)))
          << what << " runs into " << r->gameObject().name() << " (" << Print(p.ink) << " over " << Print(RendererBox(*r, p.view))
          << ")";
  }
  // Texts on one face keep apart.
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (texts[i].face == texts[j].face) {
        EXPECT_FALSE(texts[i].ink.Overlaps(texts[j].ink))
            << where << ": " << texts[i].path << " \"" << texts[i].text->text << "\" runs into " << texts[j].path
            << " \"" << texts[j].text->text << "\"";
      }
  for (const PlacedText& title : texts) {
    if (!title.face || title.text->gameObject().name() != "Title") continue;
    for (const PlacedText& other : texts)
      if (other.face == title.face && other.text != title.text && other.ink.max.y < title.ink.min.y + 1e-3f) {
        EXPECT_GT(WorldSize(*title.text, title.view), WorldSize(*other.text, other.view))
            << where << ": " << title.path << " \"" << title.text->text << "\" is no larger than " << other.path
            << " \"" << other.text->text << "\"";
      }
  }
}

// Texts of one kind in a list: one size, and capitals where the English is in capitals.
void ExpectOneSizeAndCase(const std::vector<engine::SdfText*>& kind, const std::string& where) {
  if (kind.empty()) return;
  for (engine::SdfText* t : kind) {
    t->ForceMeshUpdate();
    EXPECT_NEAR(t->fontSizeFitted(), kind.front()->fontSizeFitted(), 1e-4f)
        << where << ": \"" << t->text << "\" and \"" << kind.front()->text << "\"";
    EXPECT_EQ(UpperCase(t->text), t->text) << where << ": \"" << t->text << "\" is not in capitals";
  }
}

class CardTexts : public ::testing::TestWithParam<Screen> {
 protected:
  template <class F>
  void EveryLanguage(F f) {
    for (Language language : kLocalizerLanguages) {
      TempDir data;
      SceneHarness s(data.str(), GetParam().width, GetParam().height);
      GameLanguage::SetSelectedLanguage(language);
      f(s, std::string(LanguageName(language)) + " at " + GetParam().name);
    }
  }
};

TEST_P(CardTexts, MenuListsAndDialogs) {
  EveryLanguage([](SceneHarness& s, const std::string& where) {
    s.eng().LoadSceneNow("SceneMenu");
    s.Step(30);
    s.Play("1 tap TurntableUI/ThemePlay\n", 40);
    auto* lists = s.eng().activeScene()->FindObjectOfType<LevelSelectMenu>();
    auto* dialog = s.eng().activeScene()->FindObjectOfType<LevelPackPurchaseUI>();
    ASSERT_TRUE(lists && dialog);
    for (GameTheme theme : {GameTheme::Normal, GameTheme::Car, GameTheme::Ice, GameTheme::Temple, GameTheme::Multi}) {
      lists->InitialisePackButtons(theme);
      lists->ShowPackButtons();
      s.Step(40);
      const std::string at = where + ", pack list of theme " + std::to_string(static_cast<int>(theme));
      ExpectTextsSitOnTheirCards(s, at, theme == GameTheme::Normal ? "" : "PackButtons");
      std::vector<engine::SdfText*> titles, descriptions;
      for (int p = 1; p <= LevelPackManager::Instance().GetNumberOfPacks(theme); ++p) {
        engine::GameObject* b = s.Find("LevelSelect/PackButtons/PackButton" + std::to_string(p));
        ASSERT_NE(b, nullptr) << at;
        titles.push_back(b->transform().Find("Title")->gameObject().GetComponent<engine::SdfText>());
        descriptions.push_back(b->transform().Find("Description")->gameObject().GetComponent<engine::SdfText>());
        dialog->SetPackState(theme, p);
        ExpectTextsSitOnTheirCards(s, at + ", locked-pack dialog of pack " + std::to_string(p), "LockedPackDialog");
      }
      ExpectOneSizeAndCase(titles, at + ", titles");
      ExpectOneSizeAndCase(descriptions, at + ", subtitles");
    }
  });
}

TEST_P(CardTexts, PlaySceneCards) {
  EveryLanguage([](SceneHarness& s, const std::string& where) {
    GameSaveState& save = GameSaveState::Instance();
    save.CurrentGameTheme(GameTheme::Normal);
    save.currentLevelPack(1);
    save.currentGameLevel(6);
    s.eng().LoadSceneNow("SceneGame");
    s.Step(2);
    ExpectTextsSitOnTheirCards(s, where + ", play scene");
    for (bool win : {true, false}) {
      s.eng().LoadSceneNow("SceneGame");  // the card fills itself once per scene
      s.Step(2);
      auto* result = s.eng().activeScene()->FindObjectOfType<EndGameUI>();
      ASSERT_NE(result, nullptr);
      result->Initialise(win, nullptr, glm::quat(1, 0, 0, 0), 12, 123, 3);
      s.Step(40);
      ExpectTextsSitOnTheirCards(s, where + (win ? ", result card" : ", lose card"), "ResultCard");
    }
    auto* tutorial = s.eng().activeScene()->FindObjectOfType<GameDialog>();
    ASSERT_NE(tutorial, nullptr);
    for (int type = 1; type <= 14; ++type) {
      tutorial->ShowDialog(static_cast<DialogSetType>(type), true);
      s.Step(type == 1 ? 40 : 1);  // the first slides in; the close button then stands at its corner
      ExpectTextsSitOnTheirCards(s, where + ", tutorial card " + std::to_string(type), "TutorialCard");
    }
    auto* packDone = s.eng().activeScene()->FindObjectOfType<EndGamePackCompleteUI>();
    ASSERT_NE(packDone, nullptr);
    for (GameTheme theme : {GameTheme::Normal, GameTheme::Car, GameTheme::Ice, GameTheme::Temple, GameTheme::Multi})
      for (int p = 1; p <= LevelPackManager::Instance().GetNumberOfPacks(theme); ++p) {
        packDone->Initialise(LevelPackManager::Instance().GetLevelPack(theme, p));
        ExpectTextsSitOnTheirCards(s, where + ", pack-complete card", "PackCompleteCard");
      }
  });
}

TEST_P(CardTexts, GiftAndShops) {
  EveryLanguage([](SceneHarness& s, const std::string& where) {
    s.eng().LoadSceneNow("SceneMysteryBox");
    s.Step(5);
    ExpectTextsSitOnTheirCards(s, where + ", gift scene");
    for (const char* button : {"Buttons/Hints", "Buttons/Keys", "Buttons/Achievements"}) {
      s.eng().LoadSceneNow("ShopPreview");
      s.Step(5);
      s.Play(std::string("1 tap ") + button + "\n", 30);
      ExpectTextsSitOnTheirCards(s, where + ", " + button);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, CardTexts, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name).replace(std::string(info.param.name).find('x'), 1, "by");
                         });

}  // namespace
