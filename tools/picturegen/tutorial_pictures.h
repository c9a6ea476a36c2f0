// The tutorial cards' pictures: one per card type, drawn with the Canvas into GameDialogImages/.
#pragma once

#include <string>

// Writes every picture into ASSETS_DIR/GameDialogImages; false (with a message) when a write fails.
bool WriteTutorialPictures(const std::string& assetsDir);
