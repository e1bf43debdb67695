// The install id file in the data folder.
#include "platform/InstallId.h"

#include <spdlog/fmt/fmt.h>

#include <fstream>
#include <map>
#include <random>

#include "platform/Log.h"
#include "platform/RawFile.h"

namespace platform {
namespace {

std::string makeId() {
  std::random_device rd;
  std::string id;
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", rd());
  return id;
}

}  // namespace

bool InstallId::isValid(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string InstallId::get(const std::filesystem::path& dataDir) {
  // An id that could not be kept still stays the same for the life of the process.
  static std::map<std::filesystem::path, std::string> unkept;
  auto it = unkept.find(dataDir);
  if (it != unkept.end()) return it->second;
  std::string id;
  const auto file = dataDir / kFileName;
  if (dataDir.empty()) {
    id = makeId();
  } else if (RawFile::isIrregular(file)) {
    // A FIFO would hang the start and a device feed it without end: left alone.
    log::error("Install id: {} is not a regular file; skipped, and the id lasts for this run only",
               file.string());
    id = makeId();
  } else {
    std::ifstream in(file);
    if (in) std::getline(in, id);
    if (isValid(id)) return id;
    id = makeId();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (out) return id;
    log::error("Install id: {} cannot be written; the id lasts for this run only", file.string());
  }
  unkept.emplace(dataDir, id);
  return id;
}

}  // namespace platform
