// The process-wide advert SDK agent.
#include "platform/ads/ads_sdk.h"

#include "platform/ads/simulated/simulated_ad_network.h"

namespace {

// Holds the one shared agent in a function-local static, built on first use, and counts
// replacements so that subscribers can notice theirs has gone.
std::unique_ptr<AdsSdk>& Slot() {
  static std::unique_ptr<AdsSdk> sdk;
  return sdk;
}

int& InstallCount() {
  static int count = 0;
  return count;
}

}  // namespace

AdsSdk& AdsSdk::Agent() {
  std::unique_ptr<AdsSdk>& sdk = Slot();
  // Installing null empties the slot, and the network then built here leaves the generation
  // unchanged.
  if (!sdk) sdk = std::make_unique<SimulatedAdNetwork>();
  return *sdk;
}

int AdsSdk::Generation() { return InstallCount(); }

std::unique_ptr<AdsSdk> AdsSdk::Install(std::unique_ptr<AdsSdk> sdk) {
  ++InstallCount();
  std::unique_ptr<AdsSdk> previous = std::move(Slot());
  Slot() = std::move(sdk);
  return previous;
}
