// The one way the game reads its assets (scenes, templates, settings, pictures, sounds, the
// font): by a path relative to the assets root ("art/coin.svg"), through SDL's file layer, so
// the same code reads a desktop folder and the assets inside an Android package (whose root
// is empty: SDL reads relative paths from the package). Only the main thread reads; workers
// that decode get the bytes. An asset path from scene data may not climb out of the root.
// Names of pictures made at run time ("memory:...", engine/MemoryAssets.h) read from memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// A failed read; the message names the asset and where it was looked for.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AssetReader {
 public:
  // `root` is the assets folder; empty for an Android package. The thread that makes the
  // reader is the one allowed to read.
  explicit AssetReader(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The asset's bytes (text is bytes too); throws AssetError.
  std::string bytes(std::string_view asset) const;
  // The same, or nothing with `error` set, for callers that report and go on.
  std::optional<std::string> tryBytes(std::string_view asset, std::string& error) const;
  // At most `maxBytes` from the start (headers).
  std::optional<std::string> head(std::string_view asset, std::size_t maxBytes,
                                  std::string& error) const;
  bool exists(std::string_view asset) const;
  // The assets in `folder` whose names end with `extension`, sorted, as asset paths
  // ("scenes/Hair.json"). Lists a desktop folder (the scene check); an Android package has no
  // listing, so the game itself never needs one.
  std::vector<std::string> list(std::string_view folder, std::string_view extension) const;

  // The file an asset path names, after checking it; throws AssetError for a path that is
  // empty, absolute, or climbs out of the root ("..").
  std::string location(std::string_view asset) const;

 private:
  void onReadingThread(std::string_view asset) const;
  // The checked file of an asset, on the reading thread; nothing, with `error` set, for a path
  // that is refused.
  std::optional<std::string> readable(std::string_view asset, std::string& error) const;
  // The bytes of a picture made at run time.
  std::optional<std::string> memory(std::string_view asset, std::string& error) const;

  std::filesystem::path root_;
  std::thread::id reader_;
};

}  // namespace engine
