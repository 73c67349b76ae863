#pragma once

#include <string>

namespace vk {

class EventLog;

// The advertising service as the game uses it. Ad types are bit codes that
// may be combined: interstitial 3, banner 4, banner placed at the top 16.
class AdService {
 public:
  static constexpr int kInterstitial = 3;
  static constexpr int kBanner = 4;
  static constexpr int kBannerTop = 16;

  virtual ~AdService() = default;
  virtual void setChildDirected(bool on) = 0;
  virtual void initialize(const std::string& appKey, int adTypes, bool consentGiven) = 0;
  virtual void load(int adType) = 0;
  virtual void show(int adType) = 0;
  virtual void hide(int adType) = 0;
  virtual void destroy(int adType) = 0;
  virtual bool isLoaded(int adType) = 0;
};

// A service that never loads anything: the desktop game has no advertising.
class NullAdService : public AdService {
 public:
  void setChildDirected(bool) override {}
  void initialize(const std::string&, int, bool) override {}
  void load(int) override {}
  void show(int) override {}
  void hide(int) override {}
  void destroy(int) override {}
  bool isLoaded(int) override { return false; }
};

// A service whose loaded state is set from outside (the scripted mode, tests,
// the desktop demo); it records every call. The application key is recorded
// as a fingerprint only.
class FakeAdService : public AdService {
 public:
  explicit FakeAdService(EventLog& events) : events_(events) {}
  void setBannerLoaded(bool on) { bannerLoaded_ = on; }
  void setInterstitialLoaded(bool on) { interstitialLoaded_ = on; }
  bool bannerShown() const { return bannerShown_; }
  bool interstitialShown() const { return interstitialShown_; }
  void closeInterstitial() { interstitialShown_ = false; }

  void setChildDirected(bool on) override;
  void initialize(const std::string& appKey, int adTypes, bool consentGiven) override;
  void load(int adType) override;
  void show(int adType) override;
  void hide(int adType) override;
  void destroy(int adType) override;
  bool isLoaded(int adType) override;

 private:
  void record(const char* call, int code, std::string detail = {});

  EventLog& events_;
  bool bannerLoaded_ = false;
  bool interstitialLoaded_ = false;
  bool bannerShown_ = false;
  bool interstitialShown_ = false;
};

}  // namespace vk
