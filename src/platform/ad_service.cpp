#include "platform/ad_service.h"

#include <cstdio>
#include <utility>

#include "platform/events.h"

namespace vk {
namespace {
bool isBanner(int adType) { return (adType & (AdService::kBanner | AdService::kBannerTop)) != 0; }
}  // namespace

void FakeAdService::record(const char* call, int code, std::string detail) {
  Event e;
  e.kind = Event::Kind::Ads;
  e.source = call;
  e.code = code;
  e.detail = std::move(detail);
  events_.add(std::move(e));
}

void FakeAdService::setChildDirected(bool on) { record("setChildDirected", on ? 1 : 0); }

void FakeAdService::initialize(const std::string& appKey, int adTypes, bool consentGiven) {
  // The key is a credential: keep only whether one was given and its length.
  char summary[64];
  std::snprintf(summary, sizeof summary, "key:%zu consent:%d", appKey.size(), consentGiven ? 1 : 0);
  record("initialize", adTypes, summary);
}

void FakeAdService::load(int adType) { record("load", adType); }

void FakeAdService::show(int adType) {
  record("show", adType);
  if (isBanner(adType) && bannerLoaded_) bannerShown_ = true;
  if (adType == kInterstitial && interstitialLoaded_) interstitialShown_ = true;
}

void FakeAdService::hide(int adType) {
  record("hide", adType);
  if (isBanner(adType)) bannerShown_ = false;
}

void FakeAdService::destroy(int adType) {
  record("destroy", adType);
  if (isBanner(adType)) {
    bannerShown_ = false;
    bannerLoaded_ = false;
  }
}

bool FakeAdService::isLoaded(int adType) {
  if (adType == kInterstitial) return interstitialLoaded_;
  if (isBanner(adType)) return bannerLoaded_;
  return false;
}

}  // namespace vk
