// The natural size of a picture file in pixels: the width and height attributes of an SVG
// (its viewBox when they are missing) or the size in a PNG header. Read from the file's head
// through the asset reader, without decoding, so that sizes are known when nothing is drawn
// (tests, hit areas).
#pragma once

#include <filesystem>
#include <string>

#include "engine/AssetReader.h"
#include "engine/Math.h"

namespace engine {

class ArtInfo {
 public:
  // Art is laid out at this many picture pixels per world unit.
  static constexpr float kPixelsPerUnit = 100.f;

  // (0, 0) when the asset is missing or its size cannot be read. Cached by file.
  static Vec2 pixelSize(const AssetReader& assets, const std::string& asset);
  // The size in a picture's bytes (or their head); (0, 0) when it has none.
  static Vec2 sizeOf(const std::string& bytes, bool svg);
  // The size parsed from SVG text; (0, 0) when it has none.
  static Vec2 svgSize(const std::string& text);
  static bool isSvg(const std::string& path);
  static void clearCache();
};

// The own size in world units of the last picture a sprite asked for, so drawing goes to the
// file cache only when the sprite's picture changes.
class NaturalSize {
 public:
  Vec2 of(const AssetReader& assets, const std::string& path) const;

 private:
  mutable std::string path_;
  mutable Vec2 size_;
};

}  // namespace engine
