// Writes the hostile sheet into a folder and imports it there (run by the build).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "localisation/translation_importer.h"
#include "tests/localisation/hostile_cells.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hostile_sheet_import DIR\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  std::ofstream sheet(std::filesystem::path(argv[1]) / "CSV_Translations.tsv", std::ios::binary);
  for (const HostileRow& row : HostileRows()) sheet << row.sheetLine << '\n';
  sheet.close();
  return RunTranslationImport(argv[1]);
}
