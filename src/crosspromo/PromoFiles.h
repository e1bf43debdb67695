// The cache files of one cross-promotion feature in the data folder (no sub-folder): the last
// accepted descriptor, exactly as downloaded, and the icons of its apps by 0-based index, the
// downloaded bytes unchanged. Files are written whole (a temporary file renamed over the old
// one), so a process killed while writing leaves the old file or none, never a half. Icons
// become pictures through the engine's texture path: a kept file is read again and checked to
// be a PNG within the icon size limit before it is shown. Without a data folder nothing is
// kept.
#pragma once

#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/Math.h"

// A picture read from a cache file: its bytes, checked to decode, and its size in pixels.
struct PromoTexture {
  std::string file;
  std::string bytes;
  int width = 0, height = 0;
};

// A picture as sprites and UI images show it, with the world size it has at its pixels per
// unit about its pivot.
struct PromoSprite {
  engine::SpriteAsset picture;
  engine::Vec2 pixels;
  float pixelsPerUnit = 0;
  engine::Vec2 pivot;
  engine::Vec2 worldSize() const { return pixels / pixelsPerUnit; }
};

class PromoFiles {
 public:
  static constexpr float kPixelsPerUnit = 40.f;

  PromoFiles(std::string descriptorFile, std::string iconPrefix)
      : descriptorFile_(std::move(descriptorFile)), iconPrefix_(std::move(iconPrefix)) {}

  const std::string& descriptorFile() const { return descriptorFile_; }
  std::string iconFile(int index) const;

  // ---- the utilities' operations ----
  std::string GetSettingsFilePath() const;
  bool ConfigFileExists() const;
  std::string GetImagePath(int index) const;
  // Nothing when the file does not exist or is not a picture the game shows (logged).
  std::optional<PromoTexture> LoadPNG(const std::string& filePath) const;
  // A sprite of the whole picture, pivot at its centre, 40 pixels per unit.
  static PromoSprite SpriteFromTex2d(const PromoTexture& texture);
  std::optional<PromoSprite> GetSprite(int index) const;

  // ---- the rest of the cache ----
  bool IconExists(int index) const;
  std::optional<std::string> ReadDescriptor() const;
  // Whole-file writes and deletes; false with `error` set.
  bool WriteDescriptor(const std::string& text, std::string& error) const;
  bool WriteIcon(int index, const std::string& bytes, std::string& error) const;
  bool DeleteIcon(int index, std::string& error) const;

 private:
  // The data folder's file of that name; empty without a data folder.
  static std::string inDataFolder(const std::string& name);

  std::string descriptorFile_;
  std::string iconPrefix_;
};
