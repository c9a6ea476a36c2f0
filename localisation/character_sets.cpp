// Gathers each script's characters from the terms' cells, one entry per code point.
#include "localisation/character_sets.h"

#include <unordered_set>

#include "localisation/sheet_text.h"
#include "localisation/utf8.h"

namespace {

// Collects the distinct characters that each script's languages use. BuildCharacterSets starts
// every set with CharacterSetSeed, then passes the decoded cells of the set's languages through
// AddDistinct. One seen set per script keeps a character that recurs across terms or languages
// from being added twice, while different scripts may hold the same character.
struct SetSources {
  const char* scriptName;
  std::vector<Language> languages;
};

// Appends the code points of text not yet in the set.
void AddDistinct(std::string& out, std::unordered_set<char32_t>& seen, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = NextCodePoint(text, pos);
    // Drops the control ranges below U+0020 and from U+007F to U+009F, line breaks among them.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
    if (seen.insert(cp).second) AppendUtf8(out, cp);
  }
}

}  // namespace

std::string CharacterSetSeed() {
  std::string seed = "! ";
  // From 0x22 to 0x7E is 93 characters, which makes 95 with the two already there.
  for (char c = '"'; c <= '~'; ++c) seed += c;
  return seed;
}

std::vector<CharacterSet> BuildCharacterSets(const std::vector<TranslationTerm>& terms) {
  const std::vector<SetSources> sources = {
      {"ChineseSimplified", {Language::ChineseSimplified}},
      {"ChineseTraditional", {Language::ChineseTraditional}},
      {"Japanese", {Language::Japanese}},
      {"Korean", {Language::Korean}},
      {"Russian", {Language::Russian}},
      {"EnglishAndCatchAll",
       {Language::Spanish, Language::French, Language::German, Language::Italian, Language::Portuguese,
        Language::Indonesian}},
  };
  std::vector<CharacterSet> sets;
  for (const SetSources& source : sources) {
    CharacterSet set{source.scriptName, {}};
    std::unordered_set<char32_t> seen;
    AddDistinct(set.text, seen, CharacterSetSeed());
    for (const TranslationTerm& term : terms)
      for (const Language language : source.languages)
        AddDistinct(set.text, seen, DecodeSheetEscapes(term.GetTranslatedTerm(language)));
    sets.push_back(std::move(set));
  }
  return sets;
}
