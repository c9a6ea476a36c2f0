// Writes GeneratedLanguageDictionary.cpp: one block per term, every text an escaped literal.
#include "localisation/generated_source_writer.h"

#include "localisation/localized_text_table.h"
#include "localisation/sheet_text.h"

// Assembles a complete C++ source text from the terms, in their given order, and returns it
// without touching any file. Keys and translations first pass through DecodeSheetEscapes and then
// through CppStringLiteral, so the sheet's escapes are resolved before the text is escaped again
// for C++.
std::string GeneratedSourceText(const std::vector<TranslationTerm>& terms) {
  std::string out;
  out += "// The generated term table's rows, written by the translation importer from CSV_Translations.tsv.\n";
  out += "// Change the sheet and import again rather than editing this file.\n";
  out += "#include \"localisation/generated_language_dictionary.h\"\n";
  out += "\n";
  out += "using namespace std::string_view_literals;\n";
  out += "\n";
  out += "namespace {\n";
  out += "\n";
  out += "constexpr GeneratedTerm kGeneratedTerms[] = {\n";
  for (const TranslationTerm& term : terms) {
    out += "    {" + CppStringLiteral(DecodeSheetEscapes(term.EnglishTerm())) + ",\n";
    // The outer brace opens the std::array, the inner one the plain array inside it.
    out += "     {{\n";
    // GeneratedTerm has room for eleven cells, so a longer language list would produce source that
    // does not compile.
    for (const Language language : kTranslatedLanguages) {
      out += "         {Language::" + std::string(LanguageName(language)) + ", " +
             CppStringLiteral(DecodeSheetEscapes(term.GetTranslatedTerm(language))) + "},\n";
    }
    out += "     }}},\n";
    out += "\n";
    out += "\n";
  }
  out += "};\n";
  out += "\n";
  out += "}  // namespace\n";
  out += "\n";
  out += "LocalizedTextTable GeneratedLanguageDictionary::Build() { return TableFromGeneratedTerms(kGeneratedTerms); }\n";
  return out;
}
