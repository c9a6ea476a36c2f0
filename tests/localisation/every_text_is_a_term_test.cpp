// Every text a player can see is a term of the sheet (so it reads in all twelve languages), or is
// one of a few texts without words: the scenes' placed texts and the display texts in the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "localisation/built_in_terms.h"
#include "localisation/generated_language_dictionary.h"

namespace {

namespace fs = std::filesystem;

// Signs and pictograms on buttons, and the languages' own names on the language buttons, which
// read the same in every language.
const std::set<std::string> kWordFree = {
    "II", "R", "E", "H", "X", "?", "!", ">>", "<", ">", "★", "⚙", "♕", "♛", "+1",
    "English", "한국어", "Français", "Deutsch", "Português", "日本語", "Español", "简体中文", "繁體中文",
    "Bahasa Indonesia", "Italiano", "Русский",
    "QUENZA"};  // the game's name, the same in every language
// Scenes of the engine's and the art tool's own checks, and the level editor, an authoring
// scene in English only: never shown to a player.
const std::set<std::string> kToolScenes = {"WindowTest.json", "ArtPreview.json", "EngineTest.json",
                                           "SceneLevelEditor.json"};

bool IsTerm(const std::string& text) {
  return GeneratedLanguageDictionary::GeneratedLcalizedTexts().Find(text) != nullptr ||
         BuiltInTerms().Find(text) != nullptr;
}

bool HasLetters(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

struct PlacedText {
  std::string where, text;
  bool localised = false;  // the object carries a Localizer
  bool numeric = false;    // and it is marked never to look the text up
};

void CollectTexts(const nlohmann::json& object, const std::string& path, std::vector<PlacedText>& out) {
  const std::string here = path + "/" + object.value("name", std::string("?"));
  PlacedText placed{here, "", false, false};
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Localizer") {
      placed.localised = true;
      placed.numeric = c.value("IsNumeric", false);
    }
  for (const auto& c : object.value("components", nlohmann::json::array())) {
    const std::string type = c.value("type", "");
    if ((type == "SdfText" || type == "TextMesh") && c.contains("text")) {
      placed.text = c["text"];
      out.push_back(placed);
    }
  }
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectTexts(child, here, out);
}

// The placed texts of every shipped scene a player sees, by scene file.
std::map<std::string, std::vector<PlacedText>> ShippedSceneTexts() {
  std::map<std::string, std::vector<PlacedText>> out;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENZA_SOURCE_DIR) / "assets" / "scenes")) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".json" || kToolScenes.count(file)) continue;
    std::ifstream in(entry.path());
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"]) CollectTexts(o, file, out[file]);
  }
  return out;
}

TEST(EveryText, PlacedInAShippedSceneIsATermOrCarriesNoWords) {
  int checked = 0;
  for (const auto& [scene, texts] : ShippedSceneTexts())
    for (const PlacedText& t : texts) {
      ++checked;
      if (t.text.empty() || !HasLetters(t.text) || kWordFree.count(t.text)) continue;
      EXPECT_TRUE(IsTerm(t.text)) << t.where << ": \"" << t.text << "\" is no term of the sheet";
    }
  EXPECT_GT(checked, 100);
}

// A term only reads in the player's language when its text carries a Localizer, and so do the
// texts the code fills in (they take the script's face from it). The splash, menu, gift, shop and
// play scenes each have texts; every one is covered, and only word-free texts skip the lookup.
TEST(EveryText, PlacedInAShippedSceneCarriesALocalizer) {
  std::set<std::string> withTexts;
  for (const auto& [scene, texts] : ShippedSceneTexts())
    for (const PlacedText& t : texts) {
      withTexts.insert(scene);
      if (!t.localised) {
        ADD_FAILURE() << t.where << ": \"" << t.text << "\" has no Localizer";
        continue;
      }
      const bool lookedUp = !t.numeric;
      EXPECT_TRUE(lookedUp || !HasLetters(t.text) || kWordFree.count(t.text))
          << t.where << ": \"" << t.text << "\" is never looked up";
    }
  for (const char* scene : {"SceneSplash.json", "SceneMenu.json", "SceneMysteryBox.json", "ShopPreview.json",
                            "SceneGame.json"})
    EXPECT_TRUE(withTexts.count(scene)) << scene;
}

// Display texts in the code: every literal handed to the lookup, and every literal written in
// capitals as the game's labels are (log lines and environment names aside).
TEST(EveryText, ShownByTheCodeIsATerm) {
  const std::regex lookedUp(R"re((?:LocalizedText|LocalizeAndResetCurveForTextObject)\("((?:[^"\\]|\\.)*)")re");
  const std::regex capitals(R"re("([A-Z][A-Z0-9 !?.,:'{}()-]*[A-Z!?.)}])")re");
  const std::set<std::string> notShown = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                          "CONNECT",  // the title of no theme, left as it is
                                          "ADPMFFPS"};  // a store key
  int checked = 0;
  for (const char* folder : {"play", "menus", "levels", "rewards", "localisation", "board", "platform"}) {
    const fs::path dir = fs::path(QUENZA_SOURCE_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".cpp" || name == "GeneratedLanguageDictionary.cpp" ||
          name == "built_in_terms.cpp")
        continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        if (line.find("Log") != std::string::npos) continue;
        const std::string where = name + ":" + std::to_string(n);
        for (std::sregex_iterator it(line.begin(), line.end(), lookedUp), end; it != end; ++it) {
          ++checked;
          EXPECT_TRUE(IsTerm((*it)[1])) << where << ": \"" << (*it)[1] << "\" is looked up but no term";
        }
        for (std::sregex_iterator it(line.begin(), line.end(), capitals), end; it != end; ++it) {
          const std::string text = (*it)[1];
          if (text.size() < 2 || notShown.count(text) || kWordFree.count(text)) continue;
          ++checked;
          EXPECT_TRUE(IsTerm(text)) << where << ": \"" << text << "\" is no term of the sheet";
        }
      }
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
