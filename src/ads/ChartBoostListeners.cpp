// The fifth network's event handlers.
#include "ads/ChartBoostListeners.h"

#include "engine/Registry.h"
#include "engine/audio/Audio.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"

// Connects a fixed set of static handlers to the SDK's event lists while the component is enabled,
// and disconnects them when it is disabled. OnEnable keeps the SDK's address and the numbers
// returned by add(); OnDisable uses both to take the same handlers off, so the two methods must
// list the events in the same order. The handlers touch no instance data: they write to the log,
// and the interstitial display, dismiss and close handlers also switch the game-wide audio pause.
// The "should display" handlers return their answer straight to the SDK.
SALON_COMPONENT(ChartBoostListeners);

void ChartBoostListeners::OnEnable() {
  // Without a binding the method leaves attachedTo_ null and ids_ empty, the state in which
  // OnDisable has nothing to remove.
  platform::AdNetworks::Binding* binding = platform::AdNetworks::binding();
  if (!binding) {
    platform::log::info("ChartBoostListeners: no ad networks, nothing to listen to");
    return;
  }
  platform::ChartboostSdk& cb = binding->chartboost();
  // The address is remembered because the binding can be replaced while this component lives;
  // OnDisable compares it with the current SDK before using any number.
  attachedTo_ = &cb;
  // A braced list is evaluated from left to right, so each number's position is fixed by the order
  // written here: ids_[0] belongs to didFailToLoadInterstitial and ids_[25] to
  // didPauseClickForConfirmation. A new event needs its entry here, its remove() at the same
  // position in OnDisable, and a higher count in the size check there.
  ids_ = {cb.didFailToLoadInterstitial.add(&didFailToLoadInterstitial),
          cb.didDismissInterstitial.add(&didDismissInterstitial),
          cb.didCloseInterstitial.add(&didCloseInterstitial),
          cb.didClickInterstitial.add(&didClickInterstitial),
          cb.didCacheInterstitial.add(&didCacheInterstitial),
          cb.shouldDisplayInterstitial.add(&shouldDisplayInterstitial),
          cb.didDisplayInterstitial.add(&didDisplayInterstitial),
          cb.didFailToLoadMoreApps.add(&didFailToLoadMoreApps),
          cb.didDismissMoreApps.add(&didDismissMoreApps),
          cb.didCloseMoreApps.add(&didCloseMoreApps),
          cb.didClickMoreApps.add(&didClickMoreApps),
          cb.didCacheMoreApps.add(&didCacheMoreApps),
          cb.shouldDisplayMoreApps.add(&shouldDisplayMoreApps),
          cb.didDisplayMoreApps.add(&didDisplayMoreApps),
          cb.didFailToRecordClick.add(&didFailToRecordClick),
          cb.didFailToLoadRewardedVideo.add(&didFailToLoadRewardedVideo),
          cb.didDismissRewardedVideo.add(&didDismissRewardedVideo),
          cb.didCloseRewardedVideo.add(&didCloseRewardedVideo),
          cb.didClickRewardedVideo.add(&didClickRewardedVideo),
          cb.didCacheRewardedVideo.add(&didCacheRewardedVideo),
          cb.shouldDisplayRewardedVideo.add(&shouldDisplayRewardedVideo),
          cb.didCompleteRewardedVideo.add(&didCompleteRewardedVideo),
          cb.didDisplayRewardedVideo.add(&didDisplayRewardedVideo),
          cb.didCacheInPlay.add(&didCacheInPlay),
          cb.didFailToLoadInPlay.add(&didFailToLoadInPlay),
          cb.didPauseClickForConfirmation.add(&didPauseClickForConfirmation)};
}

void ChartBoostListeners::OnDisable() {
  platform::ChartboostSdk* cb = attachedTo_;
  // Cleared before anything else, so a second call without a new OnEnable finds null and stops at
  // the check below. The local copy is only compared as an address until the current binding is
  // known to hold that same SDK.
  attachedTo_ = nullptr;
  // The binding may have gone first (the runtime's end); its events went with it.
  if (!cb || platform::AdNetworks::binding() == nullptr ||
      &platform::AdNetworks::binding()->chartboost() != cb || ids_.size() != 26) {
    // These numbers mean something only to the event lists that issued them, so they are dropped
    // rather than tried on another SDK.
    ids_.clear();
    return;
  }
  // The index moves on by one with each removal and so retraces the order of the list in OnEnable:
  // ids_[0] goes to the first event, ids_[5] to shouldDisplayInterstitial and ids_[14] to
  // didFailToRecordClick. Swapping two lines here would hand an event a number that another event
  // issued.
  std::size_t i = 0;
  cb->didFailToLoadInterstitial.remove(ids_[i++]);
  cb->didDismissInterstitial.remove(ids_[i++]);
  cb->didCloseInterstitial.remove(ids_[i++]);
  cb->didClickInterstitial.remove(ids_[i++]);
  cb->didCacheInterstitial.remove(ids_[i++]);
  cb->shouldDisplayInterstitial.remove(ids_[i++]);
  cb->didDisplayInterstitial.remove(ids_[i++]);
  cb->didFailToLoadMoreApps.remove(ids_[i++]);
  cb->didDismissMoreApps.remove(ids_[i++]);
  cb->didCloseMoreApps.remove(ids_[i++]);
  cb->didClickMoreApps.remove(ids_[i++]);
  cb->didCacheMoreApps.remove(ids_[i++]);
  cb->shouldDisplayMoreApps.remove(ids_[i++]);
  cb->didDisplayMoreApps.remove(ids_[i++]);
  cb->didFailToRecordClick.remove(ids_[i++]);
  cb->didFailToLoadRewardedVideo.remove(ids_[i++]);
  cb->didDismissRewardedVideo.remove(ids_[i++]);
  cb->didCloseRewardedVideo.remove(ids_[i++]);
  cb->didClickRewardedVideo.remove(ids_[i++]);
  cb->didCacheRewardedVideo.remove(ids_[i++]);
  cb->shouldDisplayRewardedVideo.remove(ids_[i++]);
  cb->didCompleteRewardedVideo.remove(ids_[i++]);
  cb->didDisplayRewardedVideo.remove(ids_[i++]);
  cb->didCacheInPlay.remove(ids_[i++]);
  cb->didFailToLoadInPlay.remove(ids_[i++]);
  cb->didPauseClickForConfirmation.remove(ids_[i++]);
  // The size is 0 again until the next OnEnable, which assigns a whole new list.
  ids_.clear();
}

void ChartBoostListeners::didFailToLoadInterstitial(const std::string& location,
                                                    const std::string& error) {
  // The error is printed before the location, the reverse of the parameter order; the other
  // failure handlers do the same.
  platform::log::info("didFailToLoadInterstitial: {} at location {}", error, location);
}
void ChartBoostListeners::didDismissInterstitial(const std::string& location) {
  // Lifts the pause set by didDisplayInterstitial. The close handler does the same, so the sound
  // returns whichever of the two events arrives, in either order.
  engine::Audio::pauseAll(false);
  platform::log::info("didDismissInterstitial: {}", location);
}
void ChartBoostListeners::didCloseInterstitial(const std::string& location) {
  // Repeats the release made on dismissal, so this handler does not depend on that event having
  // come first.
  engine::Audio::pauseAll(false);
  platform::log::info("didCloseInterstitial: {}", location);
}
void ChartBoostListeners::didClickInterstitial(const std::string& location) {
  platform::log::info("didClickInterstitial: {}", location);
}
void ChartBoostListeners::didCacheInterstitial(const std::string& location) {
  platform::log::info("didCacheInterstitial: {}", location);
}
bool ChartBoostListeners::shouldDisplayInterstitial(const std::string& location) {
  platform::log::info("shouldDisplayInterstitial: {}", location);
  // The SDK takes this result as permission to show the ad; false would hold the interstitial
  // back.
  return true;
}
void ChartBoostListeners::didDisplayInterstitial(const std::string& location) {
  // The pause covers the whole game's audio, not one source, and stays until a dismiss or close
  // event releases it.
  engine::Audio::pauseAll(true);
  platform::log::info("didDisplayInterstitial: {}", location);
}
void ChartBoostListeners::didFailToLoadMoreApps(const std::string& location,
                                                const std::string& error) {
  platform::log::info("didFailToLoadMoreApps: {} at location: {}", error, location);
}
void ChartBoostListeners::didDismissMoreApps(const std::string& location) {
  platform::log::info("didDismissMoreApps at location: {}", location);
}
void ChartBoostListeners::didCloseMoreApps(const std::string& location) {
  platform::log::info("didCloseMoreApps at location: {}", location);
}
void ChartBoostListeners::didClickMoreApps(const std::string& location) {
  platform::log::info("didClickMoreApps at location: {}", location);
}
void ChartBoostListeners::didCacheMoreApps(const std::string& location) {
  platform::log::info("didCacheMoreApps at location: {}", location);
}
bool ChartBoostListeners::shouldDisplayMoreApps(const std::string& location) {
  platform::log::info("shouldDisplayMoreApps at location: {}", location);
  // As with interstitials, the answer does not depend on the location.
  return true;
}
void ChartBoostListeners::didDisplayMoreApps(const std::string& location) {
  platform::log::info("didDisplayMoreApps: {}", location);
}
void ChartBoostListeners::didFailToRecordClick(const std::string& location,
                                               const std::string& error) {
  platform::log::info("didFailToRecordClick: {} at location: {}", error, location);
}
void ChartBoostListeners::didFailToLoadRewardedVideo(const std::string& location,
                                                     const std::string& error) {
  platform::log::info("didFailToLoadRewardedVideo: {} at location {}", error, location);
}
void ChartBoostListeners::didDismissRewardedVideo(const std::string& location) {
  // Unlike the interstitial handlers, the rewarded-video ones leave the audio pause as it is.
  platform::log::info("didDismissRewardedVideo: {}", location);
}
void ChartBoostListeners::didCloseRewardedVideo(const std::string& location) {
  platform::log::info("didCloseRewardedVideo: {}", location);
}
void ChartBoostListeners::didClickRewardedVideo(const std::string& location) {
  platform::log::info("didClickRewardedVideo: {}", location);
}
void ChartBoostListeners::didCacheRewardedVideo(const std::string& location) {
  platform::log::info("didCacheRewardedVideo: {}", location);
}
bool ChartBoostListeners::shouldDisplayRewardedVideo(const std::string& location) {
  platform::log::info("shouldDisplayRewardedVideo: {}", location);
  // Permission is given for every location, so the choice of when to show a video rests with the
  // code that requests it.
  return true;
}
void ChartBoostListeners::didCompleteRewardedVideo(int reward, const std::string& location) {
  // The reward amount is only logged: no coins are paid here and no message goes to a requester.
  platform::log::info("didCompleteRewardedVideo: reward {} at location {}", reward, location);
}
void ChartBoostListeners::didDisplayRewardedVideo(const std::string& location) {
  platform::log::info("didDisplayRewardedVideo: {}", location);
}
void ChartBoostListeners::didCacheInPlay(const std::string& location) {
  platform::log::info("didCacheInPlay called: {}", location);
}
void ChartBoostListeners::didFailToLoadInPlay(const std::string& location,
                                              const std::string& error) {
  platform::log::info("didFailToLoadInPlay: {} at location: {}", error, location);
}
void ChartBoostListeners::didPauseClickForConfirmation() {
  // This event carries no location, so the log line cannot tell which placement it came from.
  platform::log::info("didPauseClickForConfirmation called");
}
