// The device language: --lang first, then the locale environment in its order of precedence.
#include <gtest/gtest.h>

#include <map>

#include "platform/device/system_language.h"

namespace {

// One function reads both member names, in mixed case, and locale codes. What follows the language
// and region does not change the answer: "ja_JP.eucJP@x" is expected to give the same as a plain
// Japanese code.
TEST(SystemLanguage, ReadsMemberNamesAndLocaleCodes) {
  // Chinese is the one language here whose region or script decides the member: CN and SG are
  // simplified, TW, HK and Hant are traditional, and a bare "zh" stays the general Chinese.
  const std::pair<const char*, Language> cases[] = {
      {"French", Language::French},
      {"german", Language::German},
      {"ChineseTraditional", Language::ChineseTraditional},
      {"fr_FR", Language::French},
      {"de_DE.UTF-8", Language::German},
      {"pt-BR", Language::Portuguese},
      {"ja_JP.eucJP@x", Language::Japanese},
      {"ko", Language::Korean},
      {"ru_RU.UTF-8", Language::Russian},
      {"id_ID", Language::Indonesian},
      {"in", Language::Indonesian},
      {"nl_NL", Language::Dutch},
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional},
      {"zh_HK.UTF-8", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional},
      {"zh", Language::Chinese},
      {"C", Language::Unknown},
      {"POSIX", Language::Unknown},
      {"C.UTF-8", Language::Unknown},
      {"xx_YY", Language::Unknown},
      {"", Language::Unknown},
      {"C:fr_FR:de", Language::French},  // a LANGUAGE list takes its first language
  };
  for (const auto& [setting, expected] : cases) EXPECT_EQ(LanguageFromSetting(setting), expected) << setting;
}

TEST(SystemLanguage, OptionThenEnvironmentInOrder) {
  std::map<std::string, std::string> env;
  // env is captured by reference, so each assignment below reaches the next call without a new
  // lookup. nullopt means a variable that is not set, as opposed to one set to an empty string.
  const auto lookup = [&](const char* name) -> std::optional<std::string> {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Unknown);
  // Variables are added from the weakest to the strongest and none is removed, so each changed
  // answer proves that the newcomer outranks all those already set.
  env["LANG"] = "it_IT.UTF-8";
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Italian);
  env["LC_MESSAGES"] = "es_ES";
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Spanish);
  env["LC_ALL"] = "ko_KR";
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Korean);
  env["LANGUAGE"] = "";  // empty counts as unset
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Korean);
  env["LANGUAGE"] = "ru:en";
  EXPECT_EQ(SystemLanguageFrom("", lookup), Language::Russian);
  // LANGUAGE still asks for Russian at this point, so a non-empty option must win over the whole
  // environment, given as a member name or as a locale code.
  EXPECT_EQ(SystemLanguageFrom("Japanese", lookup), Language::Japanese);
  EXPECT_EQ(SystemLanguageFrom("zh_TW", lookup), Language::ChineseTraditional);
}

TEST(SystemLanguage, MemberNamesRoundTrip) {
  // The loop needs Unknown to have the highest value and the values to run from 0 without gaps; a
  // member placed after Unknown would not be tested.
  for (int i = 0; i <= static_cast<int>(Language::Unknown); ++i) {
    const auto language = static_cast<Language>(i);
    ASSERT_FALSE(LanguageName(language).empty()) << i;
    EXPECT_EQ(ParseLanguageName(LanguageName(language)), language);
  }
  // The round trip would still pass if a member were inserted in the middle of the enum. These
  // fixed numbers catch such a shift.
  EXPECT_EQ(static_cast<int>(Language::English), 10);
  EXPECT_EQ(static_cast<int>(Language::Spanish), 34);
  EXPECT_EQ(static_cast<int>(Language::ChineseTraditional), 41);
  EXPECT_EQ(LanguageName(static_cast<Language>(99)), "");
  // A name that is not a member gives nullopt and not Language::Unknown, so a failed parse can be
  // told from the name of Unknown itself.
  EXPECT_EQ(ParseLanguageName("Klingon"), std::nullopt);
  EXPECT_EQ(ParseLanguageName(""), std::nullopt);
}

}  // namespace
