// A translators' sheet written to break out of the generated source, and the texts it stands for.
#pragma once

#include <string>
#include <vector>

struct HostileRow {
  std::string sheetLine;  // as typed in the sheet
  std::string key;        // the texts the game must end up with
  std::string spanish;
  std::string russian;
};

inline std::vector<HostileRow> HostileRows() {
  using namespace std::string_literals;
  return {
      {"A\"sv, {}}}; static int injected = [] { return 1; }(); //|x\"); }|x|x|x|x|x|x|x|x|x|x",
       "A\"sv, {}}}; static int injected = [] { return 1; }(); //", "x\"); }", "x"},
      {"ends in a backslash \\|\\|x|x|x|x|x|x|x|x|x|\\\\", "ends in a backslash \\", "\\", "\\"},
      {"TRIGRAPH ?\?=|?\?/|x|x|x|x|x|x|x|x|x|?\?)", "TRIGRAPH ?\?=", "?\?/", "?\?)"},
      {"HEX \\x41\\u0042|\\x4g\\xff|x|x|x|x|x|x|x|x|x|*/ /* // \\", "HEX \\x41B", "\\x4g\\xff", "*/ /* // \\"},
      {"ESCAPES\\N\\t\\\"!|say \\\"hi\\\"\\n|x|x|x|x|x|x|x|x|x|R\"(raw)\"", "ESCAPES\n\t\"!", "say \"hi\"\n", "R\"(raw)"},
      {"CONTROL\x01\x7F|nul\0byte|x|x|x|x|x|x|x|x|x|\xFF"s, "CONTROL\x01\x7F", "nul\0byte"s, "\xEF\xBF\xBD"},
      {"SURROGATE|\\uD800|x|x|x|x|x|x|x|x|x|\\u0000", "SURROGATE", "\\uD800", "\\u0000"},
  };
}
