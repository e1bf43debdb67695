// Reading a cross-promotion descriptor (JSON): "Version" (an integer; missing, or anything but
// a whole number that fits an int, reads as 0) and the list under "AppsList-Android" (missing:
// no apps), each app an object whose "AppTitle", "IconUrl" and "Id" are texts (missing or null:
// empty). Anything else that does not fit (not JSON, a list that is not an array, an app that is
// not an object, a value that is not a text) fails the whole document. At most `maxApps`
// entries are taken, in order; the rest are left out with an error line, since the list comes
// from outside and every entry costs a download.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "crosspromo/CrossPromoDescriptor.h"

class DescriptorParser {
 public:
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_ANDROID = "-Android";
  // The list of the other mobile platform; not read on this one.
  static constexpr const char* KEY_IOS = "-iOS";

  // The descriptor, or nothing after the error line `prefix` + "Json parse error".
  static std::optional<CrossPromoDescriptor> parseResponse(std::string_view json,
                                                           std::string_view prefix, int maxApps);
  // One app object; throws std::runtime_error when it does not fit.
  static AppItem parseItem(const nlohmann::json& node);
};
