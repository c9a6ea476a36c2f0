// The built-in terms, cells in the canonical language order.
#include "localisation/built_in_terms.h"

// Builds a new table of two terms on each call and returns it by value, so a caller can change its
// table without affecting later calls. Each term pairs an English key with cells for eleven
// languages; English has no cell, because the key itself is the English text.
LocalizedTextTable BuiltInTerms() {
  LocalizedTextTable table;
  // A text "ENGLISH" shows the selected language's own name (the language button's label).
  table.Add("ENGLISH", {{Language::Spanish, "ESPAÑOL"},
                        {Language::ChineseSimplified, "简体中文"},
                        {Language::ChineseTraditional, "繁體中文"},
                        {Language::French, "FRANÇAIS"},
                        {Language::Japanese, "日本語"},
                        {Language::German, "DEUTSCHE"},
                        {Language::Indonesian, "BAHASA"},
                        {Language::Portuguese, "PORTUGUÊS"},
                        {Language::Italian, "ITALIANO"},
                        {Language::Korean, "한국어"},
                        {Language::Russian, "РУССКИЙ"}});
  // Here the cells translate the word itself. Indonesian has "BAHASA" under both keys, so a cell's
  // text alone does not tell which term it came from.
  table.Add("LANGUAGE", {{Language::Spanish, "IDIOMA"},
                         {Language::ChineseSimplified, "语言"},
                         {Language::ChineseTraditional, "語言"},
                         {Language::French, "LANGUE"},
                         {Language::Japanese, "言語"},
                         {Language::German, "SPRACHE"},
                         {Language::Indonesian, "BAHASA"},
                         {Language::Portuguese, "IDIOMA"},
                         {Language::Italian, "LINGUA"},
                         {Language::Korean, "언어"},
                         {Language::Russian, "ЯЗЫК"}});
  return table;
}
