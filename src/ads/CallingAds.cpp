// The placement's activation and its four fallback chains.
#include "ads/CallingAds.h"

#include <stdexcept>

#include "ads/AdmobInititializer.h"
#include "ads/AdsIdsInitializer.h"
#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

// Tries to show an interstitial when a placement is enabled. OnEnable rules out the cases that
// show nothing and gives Chartboost the first try when promotion is on; otherwise CallAds reads
// the selector for the placement's kind and dispatch picks one of four chains. The chains ask the
// same four networks in different orders and stop at the first with an ad ready. AppLovin and
// ironSource are told to load when found empty, so that a later placement may succeed.
SALON_COMPONENT(CallingAds);

namespace {

platform::AdNetworks::Binding& networks() {
  return platform::AdNetworks::require("CallingAds");
}

// The first network's adapter; a chain cannot ask it anything before it started.
AdmobInititializer& admob() {
  const engine::Ref<AdmobInititializer>& ref = AdmobInititializer::_instance.get();
  if (AdmobInititializer* a = ref.get()) return *a;
  throw std::runtime_error(ref.wasAssigned() ? "CallingAds: the AdMob adapter is gone"
                                             : "CallingAds: the AdMob adapter has not started");
}

// Like its three siblings, this both asks and shows: true means an ad was started. Joined with ||,
// the helpers therefore start at most one ad per chain.
bool admobShown() {
  AdmobInititializer& a = admob();
  if (!a.HasAdmobInterstialAvaible()) return false;
  a.ShowAdmobInterstialAd();
  return true;
}

bool lovinShown() {
  platform::AppLovinSdk& lovin = networks().appLovin();
  if (!lovin.hasPreloadedInterstitial()) return false;
  lovin.showInterstitial();
  return true;
}

bool unityShown() {
  platform::UnityAdsSdk& unity = networks().unityAds();
  if (!unity.isReady()) return false;
  unity.show();
  return true;
}

bool ironShown() {
  platform::IronSourceSdk& iron = networks().ironSource();
  if (!iron.isInterstitialReady()) return false;
  iron.showInterstitial();
  return true;
}

}  // namespace

void CallingAds::fields(engine::Fields& f) {
  f("AdsType", AdsType);
}

void CallingAds::methods(engine::Methods& m) {
  m("CallAds", &CallingAds::CallAds);
  m("AdmobAd", &CallingAds::AdmobAd);
  m("UnityAd", &CallingAds::UnityAd);
  m("LovinAd", &CallingAds::LovinAd);
  m("IronSourceAd", &CallingAds::IronSourceAd);
}

void CallingAds::OnEnable() {
  // A run started at a later scene (a test, a person trying one level) has no configuration
  // and no networks' adapters: there is nothing to show and nothing went wrong.
  if (!AdsIdsInitializer::instance.get().wasAssigned()) {
    platform::log::info("CallingAds: {} shows nothing: this run has no ad configuration",
                        gameObject().path());
    return;
  }
  FailureGuard::run([&] {
    // A reference to the shared counter, so the increment at the end is seen by every placement
    // and not just this one.
    int& counter = AdsIdsInitializer::adsCounter.get();
    if (counter == 0) {
      platform::log::info("CallingAds: the first placement of the run shows nothing");
    } else if (platform::AdNetworks::adOnScreen()) {
      platform::log::info("CallingAds: {} shows nothing: an ad is on screen already",
                          gameObject().path());
    } else if (!AdsIdsInitializer::CB_Promotion) {
      CallAds();
    } else {
      platform::ChartboostSdk& cb = networks().chartboost();
      if (cb.hasInterstitial(platform::ChartboostSdk::kMainMenu)) {
        cb.showInterstitial(platform::ChartboostSdk::kMainMenu);
      } else {
        // Nothing is cached, so an ad is requested for a later placement and this one falls back
        // to the ordinary chains.
        cb.cacheInterstitial(platform::ChartboostSdk::kMainMenu);
        CallAds();
      }
    }
    // Counts placements, not ads: the silent first one raises 0 to 1, which lets the second go on.
    // An exception leaving the code above skips this line.
    counter += 1;
  });
}

int CallingAds::selector() const {
  const platform::PreferenceStore& prefs = engine::prefs();
  auto read = [&](const stored_keys::Key& key, int AdsIdsInitializer::*scene) {
    // A stored selector wins, even when it is 0. The live holder is needed only without one, and
    // then its absence throws.
    if (prefs.hasKey(key)) return prefs.getInt(key);
    return AdsIdsInitializer::live("CallingAds").*scene;
  };
  switch (AdsType) {
    case Adspref::Menu:
      return read(stored_keys::menu_ads_sequence, &AdsIdsInitializer::menu_ads_sequence);
    case Adspref::Selection:
      return read(stored_keys::selection_ads_sequence, &AdsIdsInitializer::selection_ads_sequence);
    case Adspref::GameEnd:
      return read(stored_keys::gameEnd_ads_sequence, &AdsIdsInitializer::gameEnd_ads_sequence);
    case Adspref::GamePause:
      return read(stored_keys::pause_ads_sequence, &AdsIdsInitializer::pause_ads_sequence);
  }
  // Reached only when AdsType holds a value outside the enum.
  throw std::logic_error("CallingAds: unknown placement kind");
}

void CallingAds::CallAds() {
  const int sequence = selector();
  switch (AdsType) {
    case Adspref::Menu:
      CallAdsForMainMenu(sequence);
      break;
    case Adspref::Selection:
      CallAdsForSelection(sequence);
      break;
    case Adspref::GameEnd:
      CallAdsForGameEnd(sequence);
      break;
    case Adspref::GamePause:
      CallAdsForGamePause(sequence);
      break;
  }
}

// All four kinds end in dispatch, so they differ in the selector they read and not in what a
// selector means.
void CallingAds::CallAdsForMainMenu(int sequenceIndex) {
  dispatch(sequenceIndex);
}
void CallingAds::CallAdsForSelection(int sequenceIndex) {
  dispatch(sequenceIndex);
}
void CallingAds::CallAdsForGamePause(int sequenceIndex) {
  dispatch(sequenceIndex);
}
void CallingAds::CallAdsForGameEnd(int sequenceIndex) {
  dispatch(sequenceIndex);
}

void CallingAds::dispatch(int sequenceIndex) {
  switch (sequenceIndex) {
    case 0:
      AdmobAd();
      break;
    case 1:
      UnityAd();
      break;
    case 2:
      LovinAd();
      break;
    case 3:
      IronSourceAd();
      break;
    // Numbers outside 0 to 3, such as -1 or 4, turn the placement's ads off. A selector missing
    // from a stored remote entry is saved as 0 and so means the AdmobAd chain.
    default:
      platform::log::info("CallingAds: selector {} shows no ad", sequenceIndex);
      break;
  }
}

template <class Chain>
void CallingAds::runChain(Chain&& chain) {
  // Guarded here as well because the chain methods are also registered by name and can run without
  // OnEnable's guard.
  FailureGuard::run(chain);
}

void CallingAds::AdmobAd() {
  runChain([] {
    if (admobShown() || lovinShown()) return;
    // Preloading comes before Unity is asked, so AppLovin is refilled even when Unity shows its
    // ad.
    networks().appLovin().preloadInterstitial();
    if (unityShown() || ironShown()) return;
    networks().ironSource().loadInterstitial();
  });
}

void CallingAds::UnityAd() {
  runChain([] {
    // When Unity or AdMob shows an ad the chain ends before AppLovin is asked, so no preload is
    // requested.
    if (unityShown() || admobShown() || lovinShown()) return;
    networks().appLovin().preloadInterstitial();
    if (ironShown()) return;
    networks().ironSource().loadInterstitial();
  });
}

void CallingAds::LovinAd() {
  runChain([] {
    if (lovinShown()) return;
    networks().appLovin().preloadInterstitial();
    if (admobShown() || ironShown()) return;
    // ironSource is told to load before Unity's turn, so this happens whether or not Unity, the
    // last resort, has an ad.
    networks().ironSource().loadInterstitial();
    unityShown();
  });
}

void CallingAds::IronSourceAd() {
  runChain([] {
    if (ironShown()) return;
    // Requested at once, so ironSource is refilled whichever of the other networks fills this
    // placement.
    networks().ironSource().loadInterstitial();
    if (admobShown() || unityShown() || lovinShown()) return;
    networks().appLovin().preloadInterstitial();
  });
}
