// Fuzzes the translators' sheet import: reading, merging and writing the generated source.
#include "localisation/character_sets.h"
#include "localisation/generated_source_writer.h"
#include "localisation/translation_sheet.h"
#include "localisation/utf8.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const std::string text = ValidUtf8(fuzz::Text(data, size), nullptr);
  int skipped = 0;
  std::vector<TranslationTerm> terms = ReadTranslationSheet(text, &skipped);
  RemoveEmptyTerms(terms);
  (void)GeneratedSourceText(terms);
  (void)BuildCharacterSets(terms);
  return 0;
}
