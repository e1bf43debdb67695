// A random identifier made once per installation and kept in the data folder. The game tells
// the developers this id in its exception reports instead of any hardware identifier, so a
// report can be matched with others from the same install without identifying the device or
// the child using it. Deleting the data folder makes a new one.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class InstallId {
 public:
  // The id kept in `dataDir`/install_id, made (32 lower-case hex digits from the system's
  // random source) when the file is missing or does not hold one. With no data folder, or
  // when the file cannot be written, the id lasts for this run only.
  static std::string get(const std::filesystem::path& dataDir);
  static bool isValid(const std::string& id);
  static constexpr const char* kFileName = "install_id";
};

}  // namespace platform
