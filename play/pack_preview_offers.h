// PackPreviewOffers: what the play scene asks of the try-another-theme offer, which the menus own.
// The offer's keeper installs itself here; with none installed no offer stands and nothing is marked.
#pragma once

#include "levels/game_theme.h"
#include "play/dialog_set_type.h"

enum class PackPreviewNavigationType { None = 0, TryMultiball = 1, TryPyramid = 2 };

class PackPreviewOffers {
 public:
  virtual ~PackPreviewOffers() = default;
  // Whether to offer a pack of another theme on leaving this level, and which.
  virtual bool ShouldTriggerPreview(GameTheme theme, int pack, int level, PackPreviewNavigationType& type) = 0;
  // Remembers that the offer was made (or is no longer wanted).
  virtual void FlagHasTriggeredPreview(PackPreviewNavigationType type) = 0;

  static PackPreviewOffers* Installed();
  static void Install(PackPreviewOffers* offers);  // not owned; null removes it
};

// TryPyramid gives the TryPyramid card, anything else the TryMultiBall card.
DialogSetType PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType type);
