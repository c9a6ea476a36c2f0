// The terms the language service carries itself: every language's own name and the word "LANGUAGE".
#pragma once

#include "localisation/localized_text_table.h"

LocalizedTextTable BuiltInTerms();
