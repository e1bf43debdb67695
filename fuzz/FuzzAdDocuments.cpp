// Fuzzes the two remote ad documents: the input is read as the ad configuration and as the
// permission document. Refusals (nothing parsed, std::runtime_error) are expected; any crash,
// leak or undefined behaviour is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ads/AdsIdsInitializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SALON_LOG", "off", 1);  // every entry is logged; here that is noise
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AdsIdsInitializer holder;
  if (auto descriptor = holder.parseJsonResponse(text)) {
    if (descriptor->Items.size() != static_cast<std::size_t>(descriptor->AppsCount)) std::abort();
    for (const AdIdsObject& entry : descriptor->Items) AdsIdsInitializer::storedValues(entry);
  }
  nlohmann::json parsed;
  try {
    AdsIdsInitializer::parsePermission(text, parsed);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
