// Whether the banner is shown at all.
#pragma once

#include <utility>

#include "engine/Fields.h"

enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

template <>
struct engine::EnumNames<ShowBannerEnum> {
  static constexpr std::pair<const char*, ShowBannerEnum> values[] = {
      {"hideBanner", ShowBannerEnum::hideBanner}, {"showBanner", ShowBannerEnum::showBanner}};
};
