// What the cross-promotion reads from the game's settings, in one place. The descriptor
// addresses belong to the remote ad configuration; until it publishes them they are read from
// the settings by descriptorAddress(), the one function to point at its values instead.
#pragma once

#include <cstddef>
#include <string>

#include "platform/HttpClient.h"

// Which descriptor: the panel's, the more-apps page's or the native card's.
enum class PromoFeed { Panel, MoreApps, NativeAds };

class PromoSettings {
 public:
  static std::string descriptorAddress(PromoFeed feed);
  // This game's own package identifier (its entry in a list is never promoted).
  static std::string packageId();
  // The store's app-details address; a package identifier follows it.
  static std::string appDetailsLink();
  // The largest icon kept, in pixels a side and in bytes downloaded.
  static int maxIconSide();
  static std::size_t maxIconBytes();
  // The most entries taken from one descriptor.
  static int maxApps();
  // How descriptors (`forIcons` false) and icons are fetched.
  static platform::HttpOptions http(bool forIcons);
};
