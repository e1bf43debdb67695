// The ad networks of the device: one binding serves the five SDKs (on the desktop a stand-in
// drawn by the game, engine/ads/StandInAds; on Android the real SDKs, docs/android.md) and
// says whether a full-screen ad is on screen. The binding delivers every SDK event on the game
// thread, in a frame after the call that caused it, never inside that call.
#pragma once

#include "platform/AdmobSdk.h"
#include "platform/AppLovinSdk.h"
#include "platform/ChartboostSdk.h"
#include "platform/IronSourceSdk.h"
#include "platform/UnityAdsSdk.h"

namespace platform {

class AdNetworks {
 public:
  class Binding {
   public:
    virtual ~Binding() = default;
    virtual AdmobSdk& admob() = 0;
    virtual IronSourceSdk& ironSource() = 0;
    virtual AppLovinSdk& appLovin() = 0;
    virtual UnityAdsSdk& unityAds() = 0;
    virtual ChartboostSdk& chartboost() = 0;
    virtual bool adOnScreen() const = 0;
  };

  // The binding in use (not owned); null: there are no ad networks.
  static void setBinding(Binding* binding);
  static Binding* binding();
  // The binding, or std::runtime_error naming `who` when there is none.
  static Binding& require(const char* who);
  // False when there is no binding.
  static bool adOnScreen();
};

}  // namespace platform
