// The fourth network's self-loading placements and show results.
#include "engine/ads/StandInUnityAds.h"

#include "platform/Log.h"

namespace engine {

// Keeps two placements loaded, the default one and the rewarded one, and answers each show through
// the callback given with it. Starting begins both loads; an unfilled load repeats itself, and the
// end of a show loads that placement again. Only the first start counts, so a later game id is
// ignored.
void StandInUnityAds::initialize(const std::string& gameId, bool) {
  if (started_) return;  // started once per process
  started_ = true;
  gameId_ = gameId;
  platform::log::info("Ad stand-in: Unity Ads started for game {}",
                      gameId.empty() ? "(none)" : gameId);
  load(default_);
  load(rewarded_);
}

StandInUnityAds::Placement* StandInUnityAds::find(const std::string& placement) {
  // An empty name means the default placement, here and in isReady; an unknown name gives null,
  // which a show reports as Failed.
  if (placement.empty() || placement == kDefaultPlacement) return &default_;
  if (placement == kRewardedVideo) return &rewarded_;
  return nullptr;
}

bool StandInUnityAds::isReady(const std::string& placement) const {
  if (placement.empty() || placement == kDefaultPlacement) return default_.ready;
  return placement == kRewardedVideo && rewarded_.ready;
}

void StandInUnityAds::load(Placement& placement) {
  StandInAds* ads = link_.ads();
  if (!ads || placement.loading || placement.ready) return;
  placement.loading = true;
  // The reference points at a member of this object, so it is valid only while the token is alive,
  // which is why that check comes first.
  ads->load(AdNetwork::UnityAds, [this, &placement, alive = link_.token()](bool filled) {
    if (!alive.lock()) return;
    placement.loading = false;
    placement.ready = filled;
    if (!filled) load(placement);  // the network keeps trying by itself
  });
}

void StandInUnityAds::show(const std::string& name, ResultCallback resultCallback) {
  StandInAds* ads = link_.ads();
  if (!ads) return;
  Placement* placement = find(name);
  // Queues the result, so the caller never gets its callback inside its own show call.
  auto fail = [this, resultCallback] {
    link_.later([resultCallback] {
      if (resultCallback) resultCallback(ShowResult::Failed);
    });
  };
  if (!placement || !placement->ready) return fail();
  TestAd ad;
  ad.network = adNetworkName(AdNetwork::UnityAds);
  ad.kind = placement == &rewarded_ ? "Rewarded video" : "Video";
  ad.marks = platform::AdRequest::marks();
  // A rewarded video is watched to its end by the time it can be closed; until then either
  // kind can be skipped.
  ad.rewarded = placement == &rewarded_;
  ad.skippable = true;
  ad.onEnd = [this, placement, resultCallback, alive = link_.token()](TestAd::End end) {
    if (!alive.lock()) return;
    // Reloading comes before the callback check, so a show without a callback still refills its
    // placement.
    load(*placement);
    if (!resultCallback) return;
    // A plain close counts as Finished for both kinds, since the close button works only after the
    // count-down.
    resultCallback(end == TestAd::End::Failed    ? ShowResult::Failed
                   : end == TestAd::End::Skipped ? ShowResult::Skipped
                                                 : ShowResult::Finished);
  };
  if (!ads->showFullScreen(std::move(ad))) return fail();
  // Cleared only after the ad is up, so a show refused by another ad keeps this one; left set, it
  // would make the reload in onEnd return at once.
  placement->ready = false;
}

}  // namespace engine
