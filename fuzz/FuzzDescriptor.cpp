// Fuzzes the cross-promotion descriptor reader: a descriptor comes from a server outside the
// game. Any text must end in a descriptor or a refusal; a crash, a leak or undefined behaviour
// is a fault, and so is a descriptor that breaks its own rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "crosspromo/DescriptorParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SALON_LOG", "off", 1);  // refusals are the common case; their lines are noise here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int kMaxApps = 8;
  if (auto desc = DescriptorParser::parseResponse(text, "NativeAds: ", kMaxApps)) {
    if (desc->AppsCount != int(desc->Items.size()) || desc->AppsCount > kMaxApps) std::abort();
    desc->Print();
    for (const auto& item : desc->Items) item.Print();
  }
  return 0;
}
