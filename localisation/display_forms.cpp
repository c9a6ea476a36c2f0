// Counts, labels and capitals on screen, built over the one lookup.
#include "localisation/display_forms.h"

#include "localisation/case_fold.h"
#include "localisation/game_language.h"

namespace {

constexpr std::string_view kSeparatorMarks[] = {" ", ":", "\u00a0", "\u202f", "\uff1a"};

// The length of the separator mark that ends `text`, 0 when none does.
std::size_t MarkEnding(std::string_view text) {
  // Lengths are in bytes, so a no-break space counts 2 and the fullwidth colon 3. No mark ends
  // with another, so their order is free.
  for (std::string_view mark : kSeparatorMarks)
    if (text.ends_with(mark)) return mark.size();
  return 0;
}

}  // namespace

// Only the fallback in CountPhrase uses this rule; phrase keys follow the English one.
bool TakesSingular(int count) {
  switch (GameLanguage::SelectedLanguage()) {
    case Language::French:
    case Language::Portuguese: return count == 0 || count == 1;
    default: return count == 1;
  }
}

std::string CountPhrase(int count, std::string_view singular, std::string_view plural, bool gain) {
  const std::string number = (gain ? "+" : "") + std::to_string(count);
  // The key is English, so 0 takes the plural here even when French is selected: "0 KEYS" is tried
  // first, then "0 " with the singular noun's translation.
  const std::string phrase = number + " " + std::string(count == 1 ? singular : plural);
  // LocalizedText returns the English text when it finds nothing, so only HasTerm can tell a
  // missing phrase from a translated one.
  if (GameLanguage::HasTerm(phrase)) return GameLanguage::LocalizedText(phrase);
  return number + " " + GameLanguage::LocalizedText(TakesSingular(count) ? singular : plural);
}

std::string LabelSeparator() {
  const std::string target = GameLanguage::LocalizedText("Target: {0}");
  std::size_t end = target.find("{0}"), begin = end;
  if (end == std::string::npos) return ": ";
  while (const std::size_t length = MarkEnding(std::string_view(target).substr(0, begin))) begin -= length;
  const std::string separator = target.substr(begin, end - begin);
  const bool colon = separator.find(':') != std::string::npos || separator.find("\uff1a") != std::string::npos;
  return colon ? separator : ": ";
}

std::string LabelText(std::string_view englishLabel, std::string_view value) {
  return GameLanguage::LocalizedText(englishLabel) + LabelSeparator() + std::string(value);
}

std::string LocalizedCapitals(std::string_view englishValue) {
  return UpperCase(GameLanguage::LocalizedText(englishValue));
}
