// A parsed remote ad configuration document: its version, how many apps it lists and their
// entries in document order.
#pragma once

#include <vector>

#include "ads/AdIdsObject.h"

struct AdsIdsDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<AdIdsObject> Items;

  // Logs "Version: <v>, AppsCount: <n>".
  void Print() const;
};
