// Every text a player can see is a term of the sheet (so it reads in all twelve languages), or is
// one of a few texts without words: the scenes' placed texts and the display texts in the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

void CollectTexts(const nlohmann::json& object, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
  const std::string here = path + "/" + object.value("name", std::string("?"));
  for (const auto& c : object.value("components", nlohmann::json::array())) {
    const std::string type = c.value("type", "");
    if ((type == "SdfText" || type == "TextMesh") && c.contains("text")) out.emplace_back(here, c["text"]);
  }
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectTexts(child, here, out);
}

TEST(EveryText, PlacedInAShippedSceneIsATermOrCarriesNoWords) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENZA_SOURCE_DIR) / "assets" / "scenes")) {
    if (entry.path().extension() != ".json" || kToolScenes.count(entry.path().filename().string())) continue;
    std::ifstream in(entry.path());
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& o : scene["objects"]) CollectTexts(o, entry.path().filename().string(), texts);
    for (const auto& [where, text] : texts) {
      ++checked;
      if (text.empty() || !HasLetters(text) || kWordFree.count(text)) continue;
      EXPECT_TRUE(IsTerm(text)) << where << ": \"" << text << "\" is no term of the sheet";
    }
  }
  EXPECT_GT(checked, 100);
}

// Display texts in the code: every literal handed to the lookup, and every literal written in
// capitals as the game's labels are (log lines and environment names aside).
TEST(EveryText, ShownByTheCodeIsATerm) {
  const std::regex lookedUp(R"re((?:LocalizedText|LocalizeAndResetCurveForTextObject)\("((?:[^"\\]|\\.)*)")re");
  const std::regex capitals(R"re("([A-Z][A-Z0-9 !?.,:'{}()-]*[A-Z!?.)}])")re");
  const std::set<std::string> notShown = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                          "CONNECT"};  // the title of no theme, left as it is
  int checked = 0;
  for (const char* folder : {"play", "menus", "levels", "rewards", "localisation", "board"}) {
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
