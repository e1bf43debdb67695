// The stored keys of the advertising code, in one place. The remote configuration writes them
// (AdsIdsInitializer::UpdateAdIds) and the placements and the rewarded-video flow read the
// selectors at every use.
#pragma once

#include <array>
#include <string_view>

namespace AdsStoredKeys {

inline constexpr std::string_view kAppTitle = "AppTitle";
inline constexpr std::string_view kAppId = "app_Id";
inline constexpr std::string_view kUpdateCounter = "updateCounter";
inline constexpr std::string_view kPauseAdsSequence = "pause_ads_sequence";
inline constexpr std::string_view kMenuAdsSequence = "menu_ads_sequence";
inline constexpr std::string_view kSelectionAdsSequence = "selection_ads_sequence";
inline constexpr std::string_view kGameEndAdsSequence = "gameEnd_ads_sequence";
inline constexpr std::string_view kRewardedAdsSequence = "rewarded_ads_sequence";
inline constexpr std::string_view kShowBanner = "show_banner";
inline constexpr std::string_view kBannerType = "banner_type";
inline constexpr std::string_view kAdmobBanner = "admobBanner";
inline constexpr std::string_view kAdmobInterstial = "admobInterstial";
inline constexpr std::string_view kAdmobRewarded = "admobRewarded";
inline constexpr std::string_view kUnityId = "unityId";
inline constexpr std::string_view kLovinID = "LovinID";
inline constexpr std::string_view kIronSourceId = "ironSourceId";
inline constexpr std::string_view kChartboostAppID = "chartboostAppID";
inline constexpr std::string_view kChartboostAppSignature = "chartboostAppSignature";

}  // namespace AdsStoredKeys
