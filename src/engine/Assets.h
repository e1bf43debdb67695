// Handles to assets named in scene files. They are plain names; the systems that use them
// (renderer, audio, instantiation) load and cache the data behind them.
#pragma once

#include <string>

namespace engine {

// "art/hair_long.svg" or a PNG: a picture drawn by sprites and UI images.
struct SpriteAsset {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteAsset&) const = default;
};

// "sounds/click.ogg": a clip played by audio sources.
struct AudioClipAsset {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AudioClipAsset&) const = default;
};

// "prefab:Coin": a template from assets/prefabs/Coin.json.
struct Prefab {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Prefab&) const = default;
};

}  // namespace engine
