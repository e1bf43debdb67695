// Asset paths checked and read through the platform's SDL file reads.
#include "engine/AssetReader.h"

#include <algorithm>
#include <system_error>

#include "engine/MemoryAssets.h"
#include "platform/RawFile.h"

namespace engine {

// Turns asset names into bytes: location() checks a name and joins it to the root, and
// platform::RawFile reads the file, while names of run-time pictures go to MemoryAssets instead.
// Reads, existence tests and listings first check that they run on the thread that constructed the
// reader, which is remembered here. A refused path starts as an AssetError; tryBytes and head hand
// it back as error text, and exists answers false. A call from another thread throws a
// logic_error, which none of them catches.
AssetReader::AssetReader(std::filesystem::path root)
    : root_(std::move(root)), reader_(std::this_thread::get_id()) {}

std::string AssetReader::location(std::string_view asset) const {
  auto refuse = [&](const char* why) {
    return AssetError("asset path \"" + std::string(asset) + "\" " + why);
  };
  if (asset.empty()) throw refuse("is empty");
  // The colon test refuses drive paths such as "C:/art" but also "memory:" names, so callers sort
  // those out before they come here.
  if (asset.front() == '/' || asset.front() == '\\' || asset.find(':') != std::string_view::npos)
    throw refuse("must be relative to the assets folder");
  if (asset.find('\\') != std::string_view::npos) throw refuse("must use / between folders");
  // Compares whole path parts: "art/../x.svg" is refused, while a file named "a..b.svg" passes.
  for (const auto& part : std::filesystem::path(asset))
    if (part == "..") throw refuse("may not leave the assets folder");
  return root_.empty() ? std::string(asset) : (root_ / asset).string();
}

void AssetReader::onReadingThread(std::string_view asset) const {
  if (std::this_thread::get_id() != reader_)
    throw std::logic_error("asset " + std::string(asset) +
                           " read off the main thread (SDL's file layer is the main thread's)");
}

std::optional<std::string> AssetReader::readable(std::string_view asset, std::string& error) const {
  onReadingThread(asset);
  try {
    return location(asset);
  } catch (const AssetError& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<std::string> AssetReader::tryBytes(std::string_view asset, std::string& error) const {
  if (MemoryAssets::isMemoryAsset(asset)) return memory(asset, error);
  const auto file = readable(asset, error);
  if (!file) return std::nullopt;
  std::string why;
  auto data = platform::RawFile::read(*file, why);
  if (!data) error = "cannot read " + *file + ": " + why;
  return data;
}

std::string AssetReader::bytes(std::string_view asset) const {
  std::string error;
  auto data = tryBytes(asset, error);
  if (!data) throw AssetError(error);
  // Dereferencing the optional gives an lvalue, so without the move the whole asset would be
  // copied.
  return std::move(*data);
}

std::optional<std::string> AssetReader::head(std::string_view asset, std::size_t maxBytes,
                                             std::string& error) const {
  if (MemoryAssets::isMemoryAsset(asset)) {
    auto data = memory(asset, error);
    // Cuts the copy that memory() returned, not the kept picture; a shorter picture comes back at
    // its own size.
    if (data && data->size() > maxBytes) data->resize(maxBytes);
    return data;
  }
  const auto file = readable(asset, error);
  if (!file) return std::nullopt;
  std::string why;
  auto data = platform::RawFile::readHead(*file, maxBytes, why);
  if (!data) error = "cannot read " + *file + ": " + why;
  return data;
}

bool AssetReader::exists(std::string_view asset) const {
  onReadingThread(asset);
  if (MemoryAssets::isMemoryAsset(asset)) return MemoryAssets::find(asset) != nullptr;
  try {
    return platform::RawFile::exists(location(asset));
  } catch (const AssetError&) {
    return false;
  }
}

std::optional<std::string> AssetReader::memory(std::string_view asset, std::string& error) const {
  onReadingThread(asset);
  if (const std::string* bytes = MemoryAssets::find(asset)) return *bytes;
  error = "picture " + std::string(asset) + " is no longer kept";
  return std::nullopt;
}

std::vector<std::string> AssetReader::list(std::string_view folder,
                                           std::string_view extension) const {
  onReadingThread(folder);
  std::vector<std::string> found;
  std::error_code ec;
  const std::filesystem::path dir(location(folder));
  // With the error_code overloads a missing folder gives an empty list instead of an exception. A
  // refused folder path still throws AssetError from location().
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The size test has to come first: for "a.js" and ".json" the subtraction 4 - 5 would wrap
    // around.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
        it->is_regular_file(ec))
      found.push_back(std::string(folder) + "/" + name);
  }
  // Directory iteration has no specified order, so the sort is what makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace engine
