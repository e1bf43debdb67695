// The more-apps page's cache files: "Lumen61_MoreApps.json" and "MoreAppIcon_" + index + ".png" in
// the data folder.
#pragma once

#include <optional>
#include <string>

#include "crosspromo/PromoFiles.h"

namespace Lumen61::MoreAppsPage {

class Utils {
 public:
  static const PromoFiles& files() {
    static const PromoFiles kFiles("Lumen61_MoreApps.json", "MoreAppIcon_");
    return kFiles;
  }
  static std::string GetSettingsFilePath() { return files().GetSettingsFilePath(); }
  static bool ConfigFileExists() { return files().ConfigFileExists(); }
  static std::string GetImagePath(int index) { return files().GetImagePath(index); }
  static std::optional<PromoTexture> LoadPNG(const std::string& filePath) {
    return files().LoadPNG(filePath);
  }
  static PromoSprite SpriteFromTex2d(const PromoTexture& texture) {
    return PromoFiles::SpriteFromTex2d(texture);
  }
  static std::optional<PromoSprite> GetSprite(int index) { return files().GetSprite(index); }
};

}  // namespace Lumen61::MoreAppsPage
