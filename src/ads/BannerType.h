// The banner kinds of the configuration: the standard banner and the smart (full-width) one.
#pragma once

#include <utility>

#include "engine/Fields.h"

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2 };

template <>
struct engine::EnumNames<BannerType> {
  static constexpr std::pair<const char*, BannerType> values[] = {
      {"Simple_Banner", BannerType::Simple_Banner}, {"Smart_Banner", BannerType::Smart_Banner}};
};
