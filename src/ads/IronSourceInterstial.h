// An interstitial-only start of the second ad network, with its own app key (the setting
// "ads.ironsource_interstitial_app_key": 8 lower-case hexadecimal characters). It attaches
// seven interstitial handlers that do nothing and loads nothing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"
#include "platform/IronSourceSdk.h"

class IronSourceInterstial : public engine::Behaviour {
 public:
  static void InterstitialAdReadyEvent();
  static void InterstitialAdLoadFailedEvent(const platform::IronSourceError& error);
  static void InterstitialAdShowSucceededEvent();
  static void InterstitialAdShowFailedEvent(const platform::IronSourceError& error);
  static void InterstitialAdClickedEvent();
  static void InterstitialAdOpenedEvent();
  static void InterstitialAdClosedEvent();

 protected:
  void Start() override;
};
