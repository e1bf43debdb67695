// Fuzzes the settings file: the input is the base file and the override file in turn, then
// every reader runs over what was loaded. Refusals (std::runtime_error) are expected; any
// crash, leak or undefined behaviour is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("salon-fuzz-settings-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void readEverything(const platform::Settings& s) {
  s.describeRedacted();
  for (const auto& [key, value] : s.json().items()) {
    s.getString(key);
    s.getInt(key);
    s.getBool(key);
    if (value.is_object())
      for (const auto& [inner, v] : value.items()) s.getInt(key + "." + inner);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SALON_LOG", "off", 1);  // refusals are the common case; their lines are noise here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path fuzzed = folder() / "fuzzed.json";
  std::ofstream(fuzzed, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const fs::path shipped = fs::path(SALON_SOURCE_DIR) / "assets" / "settings.json";
  try {
    readEverything(platform::Settings::load(fuzzed));
  } catch (const std::runtime_error&) {
  }
  try {
    readEverything(platform::Settings::load(shipped, fuzzed));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
