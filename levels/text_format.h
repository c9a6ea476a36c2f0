// FormatText: fills "{0}", "{1}"... in a resource name or key pattern with the given texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every "{N}" whose N names an argument is replaced; other text, braces included, is kept.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// The same with integer arguments, written in decimal.
std::string FormatInts(std::string_view pattern, std::initializer_list<long long> args);
