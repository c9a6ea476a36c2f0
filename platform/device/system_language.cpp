// Maps the --lang option and POSIX locale settings onto the platform's language identifiers.
#include "platform/device/system_language.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/engine.h"

namespace {

// ISO 639 codes (and a few legacy ones) of the languages the platform names.
constexpr std::array<std::pair<std::string_view, Language>, 47> kCodes = {{
    {"af", Language::Afrikaans},  {"ar", Language::Arabic},     {"eu", Language::Basque},
    {"be", Language::Belarusian}, {"bg", Language::Bulgarian},  {"ca", Language::Catalan},
    {"zh", Language::Chinese},    {"cs", Language::Czech},      {"da", Language::Danish},
    {"nl", Language::Dutch},      {"en", Language::English},    {"et", Language::Estonian},
    {"fo", Language::Faroese},    {"fi", Language::Finnish},    {"fr", Language::French},
    {"de", Language::German},     {"el", Language::Greek},      {"he", Language::Hebrew},
    {"iw", Language::Hebrew},     {"hu", Language::Hungarian},  {"is", Language::Icelandic},
    {"id", Language::Indonesian}, {"in", Language::Indonesian}, {"it", Language::Italian},
    {"ja", Language::Japanese},   {"ko", Language::Korean},     {"lv", Language::Latvian},
    {"lt", Language::Lithuanian}, {"nb", Language::Norwegian},  {"nn", Language::Norwegian},
    {"no", Language::Norwegian},  {"pl", Language::Polish},     {"pt", Language::Portuguese},
    {"ro", Language::Romanian},   {"ru", Language::Russian},    {"sr", Language::SerboCroatian},
    {"hr", Language::SerboCroatian}, {"bs", Language::SerboCroatian}, {"sh", Language::SerboCroatian},
    {"sk", Language::Slovak},     {"sl", Language::Slovenian},  {"es", Language::Spanish},
    {"sv", Language::Swedish},    {"th", Language::Thai},       {"tr", Language::Turkish},
    {"uk", Language::Ukrainian},  {"vi", Language::Vietnamese},
}};

// Changes ASCII letters only, whatever the C locale is, so the result can be compared with the
// lower-case codes in this file.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "zh_TW.UTF-8@x" -> language "zh", region "tw", script "" ; "zh-Hant-HK" -> "zh", "hk", "hant".
struct LocaleParts {
  // In lower case; a part the code lacks stays empty.
  std::string language, script, region;
};

LocaleParts SplitLocale(std::string_view code) {
  // Drops the encoding and the modifier; without "." or "@" the whole code is kept.
  code = code.substr(0, code.find_first_of(".@"));
  LocaleParts parts;
  std::size_t start = 0;
  int index = 0;
  // The last piece ends at the size, so start becomes size + 1 and the loop stops. For "fr", end
  // is 2 and start becomes 3.
  while (start <= code.size()) {
    std::size_t end = code.find_first_of("_-", start);
    if (end == std::string_view::npos) end = code.size();
    const std::string piece = Lower(code.substr(start, end - start));
    // Position decides the language, length the script: the first later piece of four characters
    // is the script, and the first remaining one is the region. In "sr-Latn-RS" that gives "sr",
    // "latn" and "rs". Pieces that find their place taken are dropped.
    if (index == 0)
      parts.language = piece;
    else if (piece.size() == 4 && parts.script.empty())
      parts.script = piece;
    else if (parts.region.empty())
      parts.region = piece;
    ++index;
    start = end + 1;
  }
  return parts;
}

Language FromLocaleCode(std::string_view code) {
  const LocaleParts parts = SplitLocale(code);
  // Chinese is the one language where script or region picks the value: "zh_TW" is
  // ChineseTraditional, "zh_SG" is ChineseSimplified, and a bare "zh" stays Chinese.
  if (parts.language == "zh") {
    if (parts.script == "hant" || parts.region == "tw" || parts.region == "hk" || parts.region == "mo")
      return Language::ChineseTraditional;
    if (parts.script == "hans" || parts.region == "cn" || parts.region == "sg")
      return Language::ChineseSimplified;
    return Language::Chinese;
  }
  // The region plays no part here, so "pt_BR" and "pt_PT" are both Portuguese. The locales "C" and
  // "POSIX" match no code and end as Unknown.
  for (const auto& [iso, language] : kCodes)
    if (parts.language == iso) return language;
  return Language::Unknown;
}

// Returns a view into the caller's text, which must outlive it; a blank text gives an empty view.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

Language LanguageFromSetting(std::string_view setting) {
  std::size_t start = 0;
  while (start <= setting.size()) {
    std::size_t end = setting.find(':', start);
    if (end == std::string_view::npos) end = setting.size();
    const std::string_view entry = Trimmed(setting.substr(start, end - start));
    if (!entry.empty()) {
      // Names are tried before codes, on the whole entry. An entry that is neither lets the search
      // go on: "xx:fr_CA:en" skips "xx" and gives French. The name "Unknown" itself ends the
      // search.
      if (auto named = ParseLanguageName(entry)) return *named;
      const Language fromCode = FromLocaleCode(entry);
      if (fromCode != Language::Unknown) return fromCode;
    }
    start = end + 1;
  }
  return Language::Unknown;
}

Language SystemLanguageFrom(std::string_view option,
                            const std::function<std::optional<std::string>(const char*)>& environment) {
  // An option that is not blank decides alone; if it names no language the answer is Unknown and
  // the environment is not asked.
  if (!Trimmed(option).empty()) return LanguageFromSetting(option);
  // The first variable that is not blank decides, even when it names no language: LC_ALL=C with
  // LANG=fr_FR gives Unknown. A blank LANGUAGE is passed over.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = environment(name);
    if (value && !Trimmed(*value).empty()) return LanguageFromSetting(*value);
  }
  return Language::Unknown;
}

Language SystemLanguage() {
  // Without an engine the option is empty and the environment decides, so this can be called
  // before the engine exists.
  const std::string option =
      engine::Engine::Exists() ? engine::Engine::Get().options().deviceLanguage : std::string();
  return SystemLanguageFrom(option, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    if (!value) return std::nullopt;
    return std::string(value);
  });
}
