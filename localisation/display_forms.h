// How looked-up texts are put on screen: a count in the language's own words, a label with the
// language's own colon, and capitals where the design draws capitals.
#pragma once

#include <string>
#include <string_view>

// "2 KEYS", "+1 HINT": the sheet's row for the whole phrase where it has one ("2 КЛЮЧА", "カギ2本");
// otherwise the number and the noun the language uses for that number. `gain` writes the "+".
std::string CountPhrase(int count, std::string_view singular, std::string_view plural, bool gain = false);

// Whether the language writes a count with the singular noun (1 in most, also 0 in French and
// Portuguese).
bool TakesSingular(int count);

// What the language puts between a label and its value, as its own "Target: {0}" row writes it
// (": " in English, " : " in French, "：" in Chinese).
std::string LabelSeparator();

// "Moves" and 5 as a label line: "Mouvements : 5", "移动次数：5".
std::string LabelText(std::string_view englishLabel, std::string_view value);

// The lookup for a text the design draws in capitals: a row kept in sentence case for the places
// that show it so ("Solve multiple paths") answers in capitals here.
std::string LocalizedCapitals(std::string_view englishValue);
