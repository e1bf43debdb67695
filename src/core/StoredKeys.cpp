// The catalogue's list and the keys formed from object names.
#include "core/StoredKeys.h"

#include <array>

#include "platform/PreferenceStore.h"

namespace stored_keys {

std::span<const Key> all() {
  // The array is static because the returned span only points into it. A key added to the header
  // must be added here as well, in the same place, to be part of the list.
  static constexpr std::array kAll{
      TotalCoin,
      SkillBarValue,
      SkillStarCount,
      Onetime,
      Zelvispa,
      PomraLock,
      health1,
      health2,
      daycount,
      MY_REWARD_KEY,
      LastReward,
      LastRewardTime,
      DebugTime,
      Sound,
      Selected_Ch,
      PrivacyPolicy,
      privacy,
      rateus,
      AppRate,
      ratePopupCount,
      admobBanner,
      admobInterstial,
      admobRewarded,
      unityId,
      LovinID,
      ironSourceId,
      chartboostAppID,
      chartboostAppSignature,
      AppTitle,
      app_Id,
      banner_type,
      show_banner,
      updateCounter,
      menu_ads_sequence,
      selection_ads_sequence,
      pause_ads_sequence,
      gameEnd_ads_sequence,
      rewarded_ads_sequence,
  };
  return kAll;
}

std::string objectKey(std::string_view objectName) {
  return std::string(objectName);
}

std::string videosLeftKey(std::string_view objectName) {
  // The suffix follows with no separator: an object named Crown gives CrowntotalVideo, beside its
  // own state under Crown.
  return std::string(objectName) + "totalVideo";
}

int readInt(const platform::PreferenceStore& store, const Key& key) {
  // The default comes from the key: a missing ratePopupCount reads 1, a missing TotalCoin reads 0,
  // not kFirstWallet.
  return store.getInt(key.name, key.intDefault);
}

float readFloat(const platform::PreferenceStore& store, const Key& key) {
  return store.getFloat(key.name, key.floatDefault);
}

}  // namespace stored_keys
