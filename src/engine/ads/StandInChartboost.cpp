// The fifth network's cached interstitials by location.
#include "engine/ads/StandInChartboost.h"

namespace engine {
namespace {
// Keeps one interstitial slot per location name, filled by a cache call and emptied by a show. A
// show runs in two steps: the slot is emptied at once, then in a later frame the game is asked for
// permission and the ad goes up. Failed loads and failed shows report through the same event with
// this one reason.
constexpr const char* kNoAd = "NO_AD_FOUND";
}

bool StandInChartboost::hasInterstitial(const std::string& location) const {
  auto it = caches_.find(location);
  return it != caches_.end() && it->second.ready;
}

void StandInChartboost::cacheInterstitial(const std::string& location) {
  StandInAds* ads = link_.ads();
  // The subscript creates an empty slot the first time a location is named.
  Cache& cache = caches_[location];
  if (!ads || cache.loading || cache.ready) return;
  cache.loading = true;
  ads->load(AdNetwork::Chartboost, [this, location, alive = link_.token()](bool filled) {
    if (!alive.lock()) return;
    Cache& c = caches_[location];
    // The slot is settled before the events, so a handler that caches this location again on a
    // failure is not turned away as still loading.
    c.loading = false;
    c.ready = filled;
    if (filled)
      didCacheInterstitial.emit(location);
    else
      didFailToLoadInterstitial.emit(location, kNoAd);
  });
}

void StandInChartboost::showInterstitial(const std::string& location) {
  if (!hasInterstitial(location)) {
    link_.later([this, location] { didFailToLoadInterstitial.emit(location, kNoAd); });
    return;
  }
  // Emptied before the delayed step, so a second show in the same frame finds nothing ready.
  caches_[location].ready = false;
  link_.later([this, location] {
    StandInAds* ads = link_.ads();
    // A refusal by the game ends the show with no event, and the slot stays empty.
    if (!ads || !shouldDisplayInterstitial.ask(location)) return;
    TestAd ad;
    ad.network = adNetworkName(AdNetwork::Chartboost);
    ad.kind = "Interstitial";
    ad.marks = platform::AdRequest::marks();
    ad.onEnd = [this, location, alive = link_.token()](TestAd::End) {
      if (!alive.lock()) return;
      didCloseInterstitial.emit(location);
      didDismissInterstitial.emit(location);
    };
    if (!ads->showFullScreen(std::move(ad))) {
      didFailToLoadInterstitial.emit(location, kNoAd);
      return;
    }
    didDisplayInterstitial.emit(location);
  });
}

}  // namespace engine
