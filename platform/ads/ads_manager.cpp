// Adverts without a service yet: there is never a banner to hide.
#include "platform/ads/ads_manager.h"

#include "engine/core/log.h"

void AdsManager::HideBannerAd() { engine::LogLine("Banner hidden (no advert service)"); }

void AdsManager::ShowBannerAd() { engine::LogLine("Banner requested (no advert service)"); }
