// The link settings of the menus' pop-ups, in one place.
#pragma once

#include <string_view>

struct PopupLinks {
  static constexpr std::string_view kRateUs = "links.rate_us";
  static constexpr std::string_view kMoreGames = "links.more_games";
  static constexpr std::string_view kPrivacyPolicy = "links.privacy_policy";
  // The store's details page; the package identifier follows it.
  static constexpr std::string_view kStoreDetails = "links.store_details";
  static constexpr std::string_view kPackageId = "app.package_id";
};
