// GlobalSettings: the gift timer of the daily free gift, stored as tick text under one key.
#include "engine/core/engine.h"
#include "levels/gift_timer.h"
#include "levels/global_settings.h"

namespace {

// Keeps the last gift time twice: as plain ticks in memory, used for the countdown, and as encoded
// text in the store, read back by InitGlobals. Both setters update the two together.
constexpr const char* kLastMysteryBoxTime = "quenza2_lastMysteryBoxTime";

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

}  // namespace

void GlobalSettings::LoadGiftTimer() {
  if (Store().GetString(kLastMysteryBoxTime, "").empty()) SetLastTimeMysteryBoxToMin();
  lastTimeMysteryBoxShown = gift_timer::Decode(Store().GetString(kLastMysteryBoxTime, "0"));
}

void GlobalSettings::SetLastTimeMysteryBoxShown() {
  std::int64_t now = gift_timer::TicksFrom(engine::Engine::Get().clock().UtcNow());
  // The stored text carries the UTC bit and the field does not; Decode strips it on loading.
  Store().SetString(kLastMysteryBoxTime, gift_timer::EncodeUtc(now));
  lastTimeMysteryBoxShown = now;
}

void GlobalSettings::SetLastTimeMysteryBoxToMin() {
  Store().SetString(kLastMysteryBoxTime, "0");
  lastTimeMysteryBoxShown = 0;
}

int GlobalSettings::CheckMysteryBoxTimePassed() {
  InitGlobals();
  std::int64_t now = gift_timer::TicksFrom(engine::Engine::Get().clock().UtcNow());
  // A gift taken an hour ago leaves 86400 - 3600 = 82800 seconds, shown as "23:00:00"; the minimum
  // date gives 0.
  return gift_timer::SecondsLeft(lastTimeMysteryBoxShown, now, mysteryBoxCooldown);
}

std::string GlobalSettings::GetTimeLeftString() { return gift_timer::CountdownText(CheckMysteryBoxTimePassed()); }
