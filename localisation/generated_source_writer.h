// The source text of the generated term table, written from the imported terms.
#pragma once

#include <string>
#include <vector>

#include "localisation/translation_term.h"

std::string GeneratedSourceText(const std::vector<TranslationTerm>& terms);
