#pragma once

#include <string>

#include "platform/ad_service.h"

namespace vk {

class EventLog;

// A service whose loaded state is set from outside (the scripted mode, tests,
// the desktop demo); it records every call. The application key is recorded
// as a fingerprint only.
class FakeAdService : public AdService {
 public:
  explicit FakeAdService(EventLog& events) : events_(events) {}
  void setBannerLoaded(bool on) { bannerLoaded_ = on; }
  void setInterstitialLoaded(bool on) { interstitialLoaded_ = on; }
  bool bannerLoaded() const { return bannerLoaded_; }
  bool interstitialLoaded() const { return interstitialLoaded_; }
  bool bannerShown() const { return bannerShown_; }
  bool interstitialShown() const { return interstitialShown_; }
  virtual void closeInterstitial() { interstitialShown_ = false; }

  void setChildDirected(bool on) override;
  void initialize(const std::string& appKey, int adTypes, bool consentGiven) override;
  void load(int adType) override;
  void show(int adType) override;
  void hide(int adType) override;
  void destroy(int adType) override;
  bool isLoaded(int adType) override;

 private:
  void record(const char* call, int code, std::string detail = {});

 protected:
  // A shown interstitial is used up; the service may load the next one.
  virtual void interstitialUsed() {}

 private:
  EventLog& events_;
  bool bannerLoaded_ = false;
  bool interstitialLoaded_ = false;
  bool bannerShown_ = false;
  bool interstitialShown_ = false;
};

// The stand-in for watching the whole flow on a desktop: it loads a banner
// 2 s and an interstitial 5 s after it starts, by itself, and loads the next
// interstitial 5 s after one was shown. A shown interstitial covers the
// screen until a tap or 5 s close it; meanwhile the game stands still, as it
// does behind a real one. Time passes through advance().
class DemoAdService : public FakeAdService {
 public:
  static constexpr float kBannerLoadsAfter = 2.0f;
  static constexpr float kInterstitialLoadsAfter = 5.0f;
  static constexpr float kInterstitialCloses = 5.0f;

  explicit DemoAdService(EventLog& events) : FakeAdService(events) {}

  // Seconds since the last frame, loading and closing what is due.
  void advance(float dt);
  void closeInterstitial() override;
  // Seconds the shown interstitial has left, 0 when none shows.
  float interstitialSecondsLeft() const { return interstitialShown() ? closesIn_ : 0.0f; }

 private:
  void interstitialUsed() override;

  float bannerIn_ = kBannerLoadsAfter;
  float interstitialIn_ = kInterstitialLoadsAfter;
  float closesIn_ = 0.0f;
};

}  // namespace vk
