// The simulated advert network: timed loads, fill and failure rolls, the advert card and banner.
#include "platform/ads/simulated/simulated_ad_network.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace {

// Plays the part of an advert network on the engine's own clock. Load and show requests put their
// outcome into pending_ as closures, and DeliverPendingNotices moves the clock on once per frame,
// steps the advert on screen and raises whatever has come due. Changes of rewarded availability
// are the exception: they reach the handlers inside the call that causes them. showing_ lets one
// advert up at a time, and Start must come first because loads return early until started_ is set.
AdsSdkError Error(int code, const std::string& text) { return AdsSdkError{code, text}; }

}  // namespace

// The static default outlives the call, so callers may hold the reference even without a
// configuration.
const AdNetworkConfig& SimulatedAdNetwork::Settings() const {
  static const AdNetworkConfig none;
  return config_ ? *config_ : none;
}

long SimulatedAdNetwork::Frame() const { return engine::Engine::Get().time().frameCount; }

// Rates at or beyond the ends are decided without drawing a random number, so 0 never passes and 1
// never fails. Shows pass one minus their failure rate: 0.25 becomes 0.75, and a draw of 0.8 then
// fails the show.
bool SimulatedAdNetwork::Rolls(float rate) {
  if (rate >= 1.0f) return true;
  if (rate <= 0.0f) return false;
  return engine::Engine::Get().random().Range(0.0f, 1.0f) < rate;
}

// Stamps the entry with the current frame as well as its due time. A delay of 0 queued in frame 10
// is due at once, yet is raised in frame 11 at the earliest, so callers never hear the answer
// inside their own request.
void SimulatedAdNetwork::Queue(float delay, std::function<void()> raise) {
  pending_.push_back(Pending{clock_ + delay, Frame(), std::move(raise)});
}

void SimulatedAdNetwork::Start(const std::string& appKey, const std::vector<AdUnit>& /*units*/) {
  if (!config_) config_ = LoadAdNetworkConfig();
  started_ = true;
  // A wrong key or missing configuration does not stop the network: loads still run their delay,
  // then end without a fill.
  keyValid_ = config_ && IsValidAppKey(appKey) && appKey == Settings().appKey;
  engine::LogLine(keyValid_ ? "Advert network started" : "Advert network: unknown application key; nothing will fill");
  LoadRewardedVideo();
}

void SimulatedAdNetwork::SetRewardedAvailable(bool available) {
  // Handlers hear changes only; setting the same state again is silent.
  if (rewardedLoaded_ == available) return;
  rewardedLoaded_ = available;
  notices.rewardedVideoAvailabilityChanged(available);
}

void SimulatedAdNetwork::LoadRewardedVideo() {
  if (!started_ || rewardedLoaded_ || rewardedLoading_) return;
  rewardedLoading_ = true;
  const AdUnitSettings unit = config_ ? Settings().rewardedVideo : AdUnitSettings{};
  Queue(unit.loadDelay, [this, unit] {
    // Cleared before the retry below, which would otherwise return at the guard and end the
    // background loading.
    rewardedLoading_ = false;
    if (keyValid_ && Rolls(unit.fillRate)) {
      SetRewardedAvailable(true);
    } else {
      // Mediation keeps trying for a video in the background.
      LoadRewardedVideo();
    }
  });
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  // The roll comes last, so it is made only when a video is loaded and the screen is free.
  if (showing_ != Showing::None || !rewardedLoaded_ || !Rolls(1.0f - Settings().rewardedVideo.showFailureRate)) {
    const bool busy = showing_ != Showing::None;
    Queue(0.0f, [this, busy] {
      notices.rewardedVideoShowFailed(Error(busy ? 2 : 1, busy ? "Another advert is showing" : "No video to show"));
    });
    // A failed roll uses up the loaded video, while a refusal because another advert is showing
    // keeps it. Availability has to drop before the reload, since LoadRewardedVideo does nothing
    // while a video is loaded.
    if (!busy && rewardedLoaded_) {
      SetRewardedAvailable(false);
      LoadRewardedVideo();
    }
    return;
  }
  // Set before SetRewardedAvailable runs the handlers, so a show requested from one of them is
  // refused as busy.
  showing_ = Showing::RewardedVideo;
  secondsLeft_ = Settings().advertSeconds;
  rewardEarned_ = false;
  SetRewardedAvailable(false);
  view_.Show(true, secondsLeft_);
}

void SimulatedAdNetwork::LoadInterstitial() {
  if (!started_ || interstitialLoaded_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  const AdUnitSettings unit = config_ ? Settings().interstitial : AdUnitSettings{};
  Queue(unit.loadDelay, [this, unit] {
    interstitialLoading_ = false;
    if (keyValid_ && Rolls(unit.fillRate)) {
      interstitialLoaded_ = true;
      notices.interstitialReady();
    } else {
      notices.interstitialLoadFailed(Error(509, "No fill"));
    }
  });
}

void SimulatedAdNetwork::ShowInterstitial() {
  // Read before the flag is cleared on the next line. Every attempt uses up the loaded
  // interstitial, even one refused because another advert is showing.
  const bool ready = interstitialLoaded_ && showing_ == Showing::None;
  interstitialLoaded_ = false;
  if (!ready || !Rolls(1.0f - Settings().interstitial.showFailureRate)) {
    Queue(0.0f, [this, ready] {
      notices.interstitialShowFailed(Error(ready ? 3 : 1, ready ? "The advert could not be shown" : "No advert to show"));
    });
    return;
  }
  showing_ = Showing::Interstitial;
  secondsLeft_ = Settings().advertSeconds;
  view_.Show(false, secondsLeft_);
  Queue(0.0f, [this] {
    notices.interstitialOpened();
    notices.interstitialShowSucceeded();
  });
}

void SimulatedAdNetwork::LoadBanner(BannerSize, BannerPosition) {
  // The wish to see the banner is kept apart from the load, so HideBanner during a load keeps the
  // strip hidden when the fill arrives.
  bannerVisible_ = true;
  if (!started_ || bannerLoading_) return;
  bannerLoading_ = true;
  const AdUnitSettings unit = config_ ? Settings().banner : AdUnitSettings{};
  Queue(unit.loadDelay, [this, unit] {
    bannerLoading_ = false;
    if (keyValid_ && Rolls(unit.fillRate)) {
      bannerLoadedState_ = true;
      notices.bannerLoaded();
    } else {
      // A failed reload also takes down a banner that an earlier load had put up, because
      // bannerVisible() needs this flag.
      bannerLoadedState_ = false;
      notices.bannerLoadFailed(Error(606, "No fill"));
    }
  });
}

void SimulatedAdNetwork::DisplayBanner() { bannerVisible_ = true; }

void SimulatedAdNetwork::HideBanner() { bannerVisible_ = false; }

void SimulatedAdNetwork::OnApplicationPause(bool /*paused*/) {}

void SimulatedAdNetwork::CloseAdvert() {
  if (showing_ == Showing::None) return;
  // Copied first, because EndAdvert resets showing_.
  const Showing was = showing_;
  const bool watched = rewardEarned_;
  EndAdvert();
  if (was == Showing::Interstitial) {
    Queue(0.0f, [this] { notices.interstitialClosed(); });
    return;
  }
  const RewardOrder order = Settings().rewardedVideo.rewardOrder;
  AdsSdkPlacement placement{"DefaultRewardedVideo", "Reward", 1};
  // A video closed before its end earns nothing. With rewarded-then-closed the reward notice was
  // already queued as the video ended.
  if (watched && order == RewardOrder::ClosedThenRewarded) {
    // Both entries share a due time and frame; pending_ keeps their order, so closed arrives
    // before rewarded.
    Queue(0.0f, [this] { notices.rewardedVideoClosed(); });
    Queue(0.0f, [this, placement] { notices.rewardedVideoRewarded(placement); });
  } else {
    Queue(0.0f, [this] { notices.rewardedVideoClosed(); });
  }
  LoadRewardedVideo();
}

void SimulatedAdNetwork::EndAdvert() {
  showing_ = Showing::None;
  secondsLeft_ = 0.0f;
  view_.Hide();
}

void SimulatedAdNetwork::UpdateAdvert(float dt) {
  if (showing_ == Showing::None) return;
  // This also holds when Show found no camera and made no card: the advert then closes at the next
  // step instead of blocking later shows.
  if (!view_.Present()) {
    // The scene under the advert went away: the advert ends as if closed.
    CloseAdvert();
    return;
  }
  if (secondsLeft_ > 0.0f) {
    secondsLeft_ -= dt;
    // Reached once per advert: 0.01 s left and a step of 0.016 s give -0.006, which is set to 0,
    // and the outer test skips the block from then on. That keeps the reward from being queued
    // twice.
    if (secondsLeft_ <= 0.0f) {
      secondsLeft_ = 0.0f;
      if (showing_ == Showing::RewardedVideo && Settings().rewardedVideo.rewardOrder != RewardOrder::ClosedOnly) {
        rewardEarned_ = true;
        if (Settings().rewardedVideo.rewardOrder == RewardOrder::RewardedThenClosed) {
          AdsSdkPlacement placement{"DefaultRewardedVideo", "Reward", 1};
          Queue(0.0f, [this, placement] { notices.rewardedVideoRewarded(placement); });
        }
      }
    }
  }
  view_.SetSecondsLeft(secondsLeft_);
  // The back key does what the close button does: a video closed before its end earns nothing.
  if (view_.CloseTapped() || view_.BackPressed()) CloseAdvert();
}

void SimulatedAdNetwork::DeliverPendingNotices() {
  const long frame = Frame();
  if (frame == lastDeliveredFrame_) return;  // several managers in one scene: one step per frame
  lastDeliveredFrame_ = frame;
  const float dt = engine::Engine::Get().time().unscaledDeltaTime;
  clock_ += dt;
  UpdateAdvert(dt);
  view_.SetBannerShown(bannerVisible());
  // Raise what has come due; notices queued while raising wait for a later frame.
  auto isDue = [&](const Pending& p) { return p.due <= clock_ && p.after < frame; };
  if (std::none_of(pending_.begin(), pending_.end(), isDue)) return;  // most frames: no list made
  // Due entries leave pending_ before any is raised, because their closures may call Queue and
  // change the deque during the walk.
  std::deque<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (isDue(*it)) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Order is that of queueing, not of due time: of two entries ripe in the same frame, the one
  // queued first is raised first even if it was due later.
  for (Pending& p : due) p.raise();
}
