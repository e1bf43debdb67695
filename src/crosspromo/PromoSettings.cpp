// The cross-promotion's settings keys and their defaults.
#include "crosspromo/PromoSettings.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "platform/Settings.h"

namespace {

// Each getter reads its key from the running game's settings when it is called, so no value is
// cached here and a runtime must be current first. Numeric limits are clamped from below, while
// text values are passed on as read.
const platform::Settings& settings() {
  return engine::Runtime::current().settings();
}

}  // namespace

std::string PromoSettings::descriptorAddress(PromoFeed feed) {
  switch (feed) {
    case PromoFeed::Panel:
      return settings().getString("remote.crosspromo_url");
    case PromoFeed::MoreApps:
      return settings().getString("remote.more_apps_url");
    case PromoFeed::NativeAds:
      return settings().getString("remote.native_ads_url");
  }
  return {};
}

std::string PromoSettings::packageId() {
  return settings().getString("app.package_id");
}

std::string PromoSettings::appDetailsLink() {
  return settings().getString("links.app_details");
}

int PromoSettings::maxIconSide() {
  return std::max(1, settings().getInt("crosspromo.max_icon_side", 512));
}

std::size_t PromoSettings::maxIconBytes() {
  // The clamp comes before the cast: a setting of -5 gives 1, while casting it first would wrap to
  // a huge limit.
  return std::size_t(std::max(1, settings().getInt("crosspromo.max_icon_bytes", 1 << 20)));
}

int PromoSettings::maxApps() {
  // Zero is accepted here, unlike for the icon limits: -3 becomes 0, an empty list.
  return std::max(0, settings().getInt("crosspromo.max_apps", 50));
}

platform::HttpOptions PromoSettings::http(bool forIcons) {
  platform::HttpOptions o;
  if (forIcons) o.maxBytes = maxIconBytes();
  o.caFile = settings().getString("remote.ca_file");
  return o;
}
