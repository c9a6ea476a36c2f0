// Which font replaces a Latin-script design font for the languages that font cannot draw.
#pragma once

#include "localisation/localized_text_table.h"

// Design font name (compared ignoring case) -> language -> replacement font name.
using FontMap = LocalizedTextTable;

FontMap DesignFontReplacements();
