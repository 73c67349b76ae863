#include "platform/headless/stand_in_ads.h"

#include <cstdio>
#include <utility>

#include "platform/events.h"

namespace vk {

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
  const AdKind kind = adKindOf(adType);
  if (kind == AdKind::Banner && bannerLoaded_) bannerShown_ = true;
  if (kind == AdKind::Interstitial && interstitialLoaded_ && !interstitialShown_) {
    interstitialShown_ = true;
    interstitialUsed();
  }
}

void FakeAdService::hide(int adType) {
  record("hide", adType);
  if (adKindOf(adType) == AdKind::Banner) bannerShown_ = false;
}

void FakeAdService::destroy(int adType) {
  record("destroy", adType);
  if (adKindOf(adType) == AdKind::Banner) {
    bannerShown_ = false;
    bannerLoaded_ = false;
  }
}

bool FakeAdService::isLoaded(int adType) {
  switch (adKindOf(adType)) {
    case AdKind::Banner:
      return bannerLoaded_;
    case AdKind::Interstitial:
      return interstitialLoaded_;
    case AdKind::None:
      break;
  }
  return false;
}

void DemoAdService::advance(float dt) {
  if (bannerIn_ > 0.0f && (bannerIn_ -= dt) <= 0.0f) setBannerLoaded(true);
  if (interstitialIn_ > 0.0f && (interstitialIn_ -= dt) <= 0.0f) setInterstitialLoaded(true);
  if (interstitialShown() && (closesIn_ -= dt) <= 0.0f) closeInterstitial();
}

void DemoAdService::interstitialUsed() {
  setInterstitialLoaded(false);
  interstitialIn_ = kInterstitialLoadsAfter;
  closesIn_ = kInterstitialCloses;
}

void DemoAdService::closeInterstitial() {
  FakeAdService::closeInterstitial();
  closesIn_ = 0.0f;
}

}  // namespace vk
