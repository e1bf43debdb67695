// A parsed cross-promotion descriptor: its version and its apps in display order. The panel,
// the more-apps page and the native card read descriptors of this one format.
#pragma once

#include <vector>

#include "crosspromo/AppItem.h"

struct CrossPromoDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<AppItem> Items;

  void Print() const;
};

// The more-apps page's descriptor has the same format.
using MoreAppsDescriptor = CrossPromoDescriptor;
