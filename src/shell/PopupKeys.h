// The stored keys and link settings of the main page's pop-ups, in one place.
#pragma once

#include <string_view>

struct PopupKeys {
  // 1 once the privacy notice was read on the web, closed or accepted.
  static constexpr std::string_view kPrivacyPolicy = "PrivacyPolicy";
  // 1 once the consent panel was closed.
  static constexpr std::string_view kPrivacy = "privacy";
  // Read by the menu's back key; no part of the game writes it (earlier builds did).
  static constexpr std::string_view kRateUs = "rateus";
  // 1 once the player went to the store from the rating pop-up.
  static constexpr std::string_view kAppRate = "AppRate";
  // The rating pop-up's start count (read with a default of 1).
  static constexpr std::string_view kRatePopupCount = "ratePopupCount";

  // Link settings.
  static constexpr std::string_view kLinkRateUs = "links.rate_us";
  static constexpr std::string_view kLinkMoreGames = "links.more_games";
  static constexpr std::string_view kLinkPrivacyPolicy = "links.privacy_policy";
  // The store's details page; the package identifier follows it.
  static constexpr std::string_view kLinkStoreDetails = "links.store_details";
  static constexpr std::string_view kPackageId = "app.package_id";
};
