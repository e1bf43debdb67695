// Pictures the game makes while it runs (icons downloaded into the data folder), drawn like
// any asset: each is put here under a key of the caller's choosing and gets an asset name of
// its own ("memory:<key>#<n>") that sprites and UI images can show; the asset reader reads
// such names from here. Putting new bytes under a key gives a new name, so every cache keyed
// by asset name (textures, sizes) sees a new picture instead of an old one; putting the same
// bytes again gives the name already there. Main thread only, as every asset read; everything
// goes when a runtime is torn down.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class MemoryAssets {
 public:
  static constexpr std::string_view kPrefix = "memory:";

  // The asset name of `bytes` kept under `key`; the bytes kept before under the key go.
  static std::string put(const std::string& key, std::string bytes);
  // Forgets what is kept under `key`; its asset name reads as missing from then on.
  static void drop(const std::string& key);
  // The bytes behind an asset name made by put(); null when there are none (any more).
  static const std::string* find(std::string_view asset);
  static bool isMemoryAsset(std::string_view asset) { return asset.starts_with(kPrefix); }
  static std::size_t count();
};

}  // namespace engine
