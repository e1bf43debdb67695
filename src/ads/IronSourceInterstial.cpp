// The interstitial-only start of the second network.
#include "ads/IronSourceInterstial.h"

#include "diagnostics/FailureGuard.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Settings.h"

// Initialises the SDK for interstitials alone, with a key read from the runtime's settings, and
// connects empty handlers once per SDK object. Nothing here loads or shows an ad.
SALON_COMPONENT(IronSourceInterstial);

namespace {
// Local to this source file, so it is independent of the marker of the same name in the other
// start-up component: each one tracks its own handlers. The pointer is compared, never followed.
engine::Shared<const platform::IronSourceSdk*> gAttached{nullptr};
}

void IronSourceInterstial::Start() {
  FailureGuard::run([&] {
    platform::IronSourceSdk& sdk =
        platform::AdNetworks::require("IronSourceInterstial").ironSource();
    const std::string key =
        gameObject().runtime().settings().getString("ads.ironsource_interstitial_app_key");
    sdk.init(key, {platform::IronSourceSdk::kInterstitial});
    // Leaves only the lambda, which is also the end of Start. Initialisation has already run by
    // then, so a repeated Start renews that step but adds no handlers.
    if (gAttached.get() == &sdk) return;
    gAttached = &sdk;
    sdk.onInterstitialAdReadyEvent.add(&InterstitialAdReadyEvent);
    sdk.onInterstitialAdLoadFailedEvent.add(&InterstitialAdLoadFailedEvent);
    sdk.onInterstitialAdShowSucceededEvent.add(&InterstitialAdShowSucceededEvent);
    sdk.onInterstitialAdShowFailedEvent.add(&InterstitialAdShowFailedEvent);
    sdk.onInterstitialAdClickedEvent.add(&InterstitialAdClickedEvent);
    sdk.onInterstitialAdOpenedEvent.add(&InterstitialAdOpenedEvent);
    sdk.onInterstitialAdClosedEvent.add(&InterstitialAdClosedEvent);
  });
}

// These handlers hold no state and have no effect.
void IronSourceInterstial::InterstitialAdReadyEvent() {}
void IronSourceInterstial::InterstitialAdLoadFailedEvent(const platform::IronSourceError&) {}
void IronSourceInterstial::InterstitialAdShowSucceededEvent() {}
void IronSourceInterstial::InterstitialAdShowFailedEvent(const platform::IronSourceError&) {}
void IronSourceInterstial::InterstitialAdClickedEvent() {}
void IronSourceInterstial::InterstitialAdOpenedEvent() {}
void IronSourceInterstial::InterstitialAdClosedEvent() {}
