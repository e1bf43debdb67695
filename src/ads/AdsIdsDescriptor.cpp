// The descriptor's log line.
#include "ads/AdsIdsDescriptor.h"

#include "platform/Log.h"

void AdsIdsDescriptor::Print() const {
  platform::log::info("Version: {}, AppsCount: {}", Version, AppsCount);
}
