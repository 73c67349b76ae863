#include "platform/ad_service.h"

namespace vk {

AdKind adKindOf(int adType) {
  switch (adType) {
    case AdService::kBanner:
    case AdService::kBannerTop:
      return AdKind::Banner;
    case AdService::kInterstitial:
      return AdKind::Interstitial;
    default:
      return AdKind::None;
  }
}

}  // namespace vk
