#pragma once

#include <string>

namespace vk {

// What an ad-type code asks for, for the services of this platform layer;
// the one place where the codes meet a service's own operations.
enum class AdKind { None, Banner, Interstitial };
AdKind adKindOf(int adType);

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

}  // namespace vk
