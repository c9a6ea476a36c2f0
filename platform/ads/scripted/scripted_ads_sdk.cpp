// The scripted advert SDK: recorded requests and notices raised on cue.
#include "platform/ads/scripted/scripted_ads_sdk.h"

#include <algorithm>

// Plays the advert SDK for a test: requests are appended to a text log that Count searches, and
// none of them triggers an answer by itself. Notices come from the test, either raised at once or
// queued until DeliverPendingNotices passes them to Raise in order.
void ScriptedAdsSdk::Start(const std::string& appKey, const std::vector<AdUnit>&) {
  calls.push_back("Start " + appKey);
}

void ScriptedAdsSdk::ShowInterstitial() {
  calls.push_back("ShowInterstitial");
  // A show uses up the advert, so readiness stays false until an InterstitialReady notice or a
  // direct write to the flag.
  interstitialReady = false;
}

int ScriptedAdsSdk::Count(const std::string& call) const {
  // Whole entries are compared: after Start with key "k", "Start k" counts 1 and "Start" counts 0.
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdsSdk::Queue(std::vector<Notice> notices) {
  for (Notice n : notices) queued_.push_back(n);
}

void ScriptedAdsSdk::DeliverPendingNotices() {
  std::deque<Notice> now;
  // Emptying the queue first leaves notices queued by a handler for the next delivery.
  now.swap(queued_);
  for (Notice n : now) Raise(n);
}

void ScriptedAdsSdk::Raise(Notice n) {
  const AdsSdkError error{1, "scripted failure"};
  switch (n) {
    // The flag changes before the event, so a handler asking for readiness sees the new state.
    case Notice::RewardedAvailable: rewardedVideoAvailable = true; notices.rewardedVideoAvailabilityChanged(true); break;
    case Notice::RewardedUnavailable:
      rewardedVideoAvailable = false;
      notices.rewardedVideoAvailabilityChanged(false);
      break;
    case Notice::Rewarded: notices.rewardedVideoRewarded(AdsSdkPlacement{"DefaultRewardedVideo", "Reward", 1}); break;
    case Notice::RewardedClosed: notices.rewardedVideoClosed(); break;
    case Notice::RewardedShowFailed: notices.rewardedVideoShowFailed(error); break;
    case Notice::InterstitialReady: interstitialReady = true; notices.interstitialReady(); break;
    case Notice::InterstitialLoadFailed: notices.interstitialLoadFailed(error); break;
    case Notice::InterstitialShowSucceeded: notices.interstitialShowSucceeded(); break;
    case Notice::InterstitialShowFailed: notices.interstitialShowFailed(error); break;
    case Notice::InterstitialClicked: notices.interstitialClicked(); break;
    case Notice::InterstitialOpened: notices.interstitialOpened(); break;
    case Notice::InterstitialClosed: notices.interstitialClosed(); break;
    case Notice::BannerLoaded: notices.bannerLoaded(); break;
    case Notice::BannerLoadFailed: notices.bannerLoadFailed(error); break;
  }
}
