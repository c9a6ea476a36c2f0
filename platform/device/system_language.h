// The device's system language: the --lang option, else the locale environment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/language.h"

// The language the device reports: the engine's --lang value when set, else the first non-empty
// of LANGUAGE, LC_ALL, LC_MESSAGES and LANG. Unknown when nothing names a language.
Language SystemLanguage();

// The same choice with the option value and the environment passed in (getenv-like: nothing
// when a variable is unset).
Language SystemLanguageFrom(std::string_view option,
                            const std::function<std::optional<std::string>(const char*)>& environment);

// One language setting: a member name ("French") or a locale code ("fr_FR.UTF-8", "pt-BR",
// "zh_TW"); a LANGUAGE-style colon list takes its first entry that names a language.
Language LanguageFromSetting(std::string_view setting);
