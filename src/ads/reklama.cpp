#include "ads/reklama.h"

#include "platform/ad_service.h"
#include "platform/context.h"

namespace vk::game {

void Reklama::InitReklama(Context& ctx) {
  if (appKey_.empty()) return;
  AdService& ads = ctx.ads();
  ads.setChildDirected(true);
  ads.initialize(appKey_, kAdTypes, false);
}

void Reklama::perFrame(Context& ctx) {
  AdService& ads = ctx.ads();
  BuferCJState& f = s_.BuferCJ;
  if (f.BannerLoad) {
    ads.load(AdService::kBanner);
    f.BannerLoad = false;
  }
  if (f.BannerDel) {
    ads.destroy(AdService::kBanner);
    f.BannerDel = false;
  }
  if (f.BannerOn) {
    ads.show(AdService::kBannerTop);
    f.BannerOn = false;
  }
  if (f.BannerOff) {
    ads.hide(AdService::kBanner);
    f.BannerOff = false;
  }
  f.BannerZagr = ads.isLoaded(AdService::kBanner);
  if (f.FullBannerLoad) {
    ads.load(AdService::kInterstitial);
    f.FullBannerLoad = false;
  }
  if (f.FullBannerOn) {
    ads.show(AdService::kInterstitial);
    f.FullBannerOn = false;
  }
  f.FullBannerZagr = ads.isLoaded(AdService::kInterstitial);
}

}  // namespace vk::game
