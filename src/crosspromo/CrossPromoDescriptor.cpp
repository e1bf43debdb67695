// The log line of a descriptor.
#include "crosspromo/CrossPromoDescriptor.h"

#include "platform/Log.h"

void CrossPromoDescriptor::Print() const {
  platform::log::info("Version: {}, AppsCount: {}", Version, AppsCount);
}
