// The utilities every cross-promotion handler names for its own cache files (its descriptor and
// its numbered icons in the data folder): one template over the two file names, so the three
// handlers' utilities cannot drift apart.
#pragma once

#include <optional>
#include <string>

#include "crosspromo/PromoFiles.h"

namespace Lumen61 {

// `Names` gives kDescriptorFile (the cached descriptor) and kIconPrefix (icon N is
// kIconPrefix + N + ".png").
template <class Names>
class PromoUtils {
 public:
  static const PromoFiles& files() {
    static const PromoFiles kFiles(Names::kDescriptorFile, Names::kIconPrefix);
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

}  // namespace Lumen61
