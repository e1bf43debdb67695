// An interstitial placement: each time its object is enabled it may show one full-screen ad.
// The first activation of the run shows nothing (the player has only just arrived); with the
// fifth network's promotion on, its cached interstitial goes first; otherwise the placement's
// stored selector picks the network asked first and a fixed fallback order per first network
// follows. A network with nothing ready when its turn comes is asked to load for a later
// activation (the third and the second network only: the first network's adapter and the
// fourth network load by themselves).
//
// While another full-screen ad is on screen a placement shows nothing (it still counts): two
// placements enabled in one frame would otherwise stack two ads, and the second would be lost
// under the first.
#pragma once

#include "ads/Adspref.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

class CallingAds : public engine::Behaviour {
 public:
  Adspref AdsType = Adspref::Menu;

  // The stored selector of `AdsType`, or the holder's scene value while none is stored.
  int selector() const;
  void CallAds();
  void CallAdsForMainMenu(int sequenceIndex);
  void CallAdsForSelection(int sequenceIndex);
  void CallAdsForGamePause(int sequenceIndex);
  void CallAdsForGameEnd(int sequenceIndex);
  void AdmobAd();
  void UnityAd();
  void LovinAd();
  void IronSourceAd();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void OnEnable() override;

 private:
  void dispatch(int sequenceIndex);
  // Runs one chain under its own guard: a failure ends that chain only.
  template <class Chain>
  void runChain(Chain&& chain);
};
