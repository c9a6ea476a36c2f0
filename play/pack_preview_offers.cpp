// The installed try-another-theme offer.
#include "play/pack_preview_offers.h"

namespace {

// Keeps the installed offers pointer in a function-local static, which starts as null and is ready
// at first use, whatever order other static objects are built in.
PackPreviewOffers*& Slot() {
  static PackPreviewOffers* offers = nullptr;
  return offers;
}

}  // namespace

PackPreviewOffers* PackPreviewOffers::Installed() { return Slot(); }

void PackPreviewOffers::Install(PackPreviewOffers* offers) { Slot() = offers; }

DialogSetType PackPreviewNavigationTypeToDialogSetType(PackPreviewNavigationType type) {
  return type == PackPreviewNavigationType::TryPyramid ? DialogSetType::TryPyramid : DialogSetType::TryMultiBall;
}
