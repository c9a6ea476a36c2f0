// The per-script character sets from which the font atlases are made.
#pragma once

#include <string>
#include <vector>

#include "localisation/translation_term.h"

struct CharacterSet {
  std::string scriptName;  // "ChineseSimplified", ..., "EnglishAndCatchAll"
  std::string text;        // UTF-8, each code point once, in order of first occurrence
};

// The 95 printable ASCII characters every set starts with: '!', the space, then '"' to '~'.
std::string CharacterSetSeed();

// The six sets, in file order: ChineseSimplified, ChineseTraditional, Japanese, Korean, Russian,
// and the Latin-script languages together under EnglishAndCatchAll. Control characters are left
// out: they draw nothing.
std::vector<CharacterSet> BuildCharacterSets(const std::vector<TranslationTerm>& terms);
