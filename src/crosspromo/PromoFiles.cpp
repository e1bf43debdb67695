// Cache paths, whole-file writes and icon pictures.
#include "crosspromo/PromoFiles.h"

#include "crosspromo/PromoSettings.h"
#include "engine/MemoryAssets.h"
#include "engine/Runtime.h"
#include "engine/render/PictureCheck.h"
#include "platform/Log.h"
#include "platform/RawFile.h"

// Keeps one feature's descriptor and icons on disk and turns kept icons into sprites. Paths are
// built by inDataFolder, whose empty result means there is no data folder: existence checks then
// say no, reads give nothing, writes fail with a reason and deletes succeed. GetSprite runs
// LoadPNG, which checks the bytes, before SpriteFromTex2d hands them to the engine's memory
// assets.
std::string PromoFiles::inDataFolder(const std::string& name) {
  const auto& dir = engine::Runtime::current().options().dataDir;
  return dir.empty() ? std::string() : (dir / name).string();
}

// With the prefix "NativeAds_", index 3 gives "NativeAds_3.png".
std::string PromoFiles::iconFile(int index) const {
  return iconPrefix_ + std::to_string(index) + ".png";
}

std::string PromoFiles::GetSettingsFilePath() const {
  return inDataFolder(descriptorFile_);
}

bool PromoFiles::ConfigFileExists() const {
  const std::string path = GetSettingsFilePath();
  return !path.empty() && platform::RawFile::exists(path);
}

std::string PromoFiles::GetImagePath(int index) const {
  return inDataFolder(iconFile(index));
}

bool PromoFiles::IconExists(int index) const {
  const std::string path = GetImagePath(index);
  return !path.empty() && platform::RawFile::exists(path);
}

std::optional<PromoTexture> PromoFiles::LoadPNG(const std::string& filePath) const {
  // A missing file returns quietly; only one that cannot be read or is refused gets an error line.
  if (filePath.empty() || !platform::RawFile::exists(filePath)) return std::nullopt;
  std::string error;
  auto bytes = platform::RawFile::read(filePath, error, PromoSettings::maxIconBytes());
  if (!bytes) {
    platform::log::error("Cross-promotion icon {} cannot be read: {}", filePath, error);
    return std::nullopt;
  }
  const engine::Vec2 size = engine::PictureCheck::png(*bytes, PromoSettings::maxIconSide(), error);
  // A width of 0 or less is how the check reports a refusal, with the reason in error.
  if (size.x <= 0) {
    platform::log::error("Cross-promotion icon {} is not shown: {}", filePath, error);
    return std::nullopt;
  }
  return PromoTexture{filePath, std::move(*bytes), int(size.x), int(size.y)};
}

PromoSprite PromoFiles::SpriteFromTex2d(const PromoTexture& texture) {
  PromoSprite sprite;
  // Keyed by the file, so a file downloaded again replaces its picture rather than adding one.
  sprite.picture.path = engine::MemoryAssets::put(texture.file, texture.bytes);
  sprite.pixels = {float(texture.width), float(texture.height)};
  // At 40 pixels per unit a 512 by 256 picture has a worldSize of 12.8 by 6.4.
  sprite.pixelsPerUnit = kPixelsPerUnit;
  sprite.pivot = {0.5f, 0.5f};
  return sprite;
}

std::optional<PromoSprite> PromoFiles::GetSprite(int index) const {
  auto texture = LoadPNG(GetImagePath(index));
  if (!texture) return std::nullopt;
  return SpriteFromTex2d(*texture);
}

std::optional<std::string> PromoFiles::ReadDescriptor() const {
  const std::string path = GetSettingsFilePath();
  if (path.empty()) return std::nullopt;
  std::string error;
  // No larger than a descriptor download may be.
  return platform::RawFile::read(path, error, PromoSettings::http(false).maxBytes);
}

namespace {

bool write(const std::string& path, const std::string& bytes, std::string& error) {
  // Caught here so that the caller's log line names the real cause.
  if (path.empty()) {
    error = "there is no data folder to keep it in";
    return false;
  }
  return platform::RawFile::replace(path, bytes, error);
}

}  // namespace

bool PromoFiles::WriteDescriptor(const std::string& text, std::string& error) const {
  return write(GetSettingsFilePath(), text, error);
}

bool PromoFiles::WriteIcon(int index, const std::string& bytes, std::string& error) const {
  return write(GetImagePath(index), bytes, error);
}

bool PromoFiles::DeleteIcon(int index, std::string& error) const {
  const std::string path = GetImagePath(index);
  // The path is the key SpriteFromTex2d stored the picture under, so the copy in memory goes along
  // with the file.
  engine::MemoryAssets::drop(path);
  // Without a data folder there is nothing to delete, which counts as success.
  return path.empty() || platform::RawFile::remove(path, error);
}
