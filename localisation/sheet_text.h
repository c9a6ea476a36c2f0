// Text rules of the translators' sheet: trimming, outer quotes and the escapes typed in cells.
#pragma once

#include <string>
#include <string_view>

// Without leading and trailing white space (every Unicode white-space character).
std::string_view TrimWhiteSpace(std::string_view text);
// Without every leading and trailing double quote.
std::string_view StripDoubleQuotes(std::string_view text);
// Trimmed, then stripped of outer double quotes.
std::string_view TrimAndUnquote(std::string_view text);

// The text a cell stands for: the escapes translators type (\n \r \t \" \' \\ and \uXXXX)
// become their characters; a backslash starting anything else stays a backslash.
std::string DecodeSheetEscapes(std::string_view cell);

// A C++ string literal (with the sv suffix) holding exactly this text: quotes, backslashes,
// question marks and control characters are escaped, so no text can end the literal.
std::string CppStringLiteral(std::string_view text);
