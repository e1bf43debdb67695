// What the panel, the more-apps page and the native card share: the descriptor download, the
// cache with its version rule (only a descriptor with a higher "Version" replaces the cached
// one; icons past the new list's end are deleted and the rest downloaded again), the icon
// downloads one at a time, the store links, and the once-per-run update check (one flag per
// handler class, shared by its copies). Each handler gives its descriptor, cache files, log
// prefix and what a build shows.
//
// At start a handler with a cache builds from it at once and then checks for a newer
// descriptor once per run; without a cache (or with one that no longer parses) it downloads
// the descriptor first. In splash mode it only fills the cache. Downloads are step routines
// polling the game's one network loop, so no frame waits on them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/CoroutineWithData.h"
#include "crosspromo/CrossPromoDescriptor.h"
#include "crosspromo/DescriptorParser.h"
#include "crosspromo/PromoFiles.h"
#include "crosspromo/PromoSettings.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Runtime.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class PromoHandler : public engine::Behaviour {
 public:
  static constexpr const char* KEY_VERSION = DescriptorParser::KEY_VERSION;
  static constexpr const char* KEY_APPLIST = DescriptorParser::KEY_APPLIST;
  static constexpr const char* KEY_ANDROID = DescriptorParser::KEY_ANDROID;
  static constexpr const char* KEY_IOS = DescriptorParser::KEY_IOS;

  // Fill the cache only; build nothing.
  bool SplashLoadCrossPromotion = false;
  // Write the informational lines.
  bool logOn = false;

  void fields(engine::Fields& f) override;

  AppItem parseItem(const nlohmann::json& node) const { return DescriptorParser::parseItem(node); }
  std::optional<CrossPromoDescriptor> parseResponse(const std::string& json) const;
  engine::Routine DownloadJsonDescriptor();
  // Opens the store's page of `id`; an id that is not a plain package identifier (letters,
  // digits, '_' and '.') opens nothing and is logged.
  std::function<void()> getBtnAction(const std::string& id) const;
  void checkForUpdates();
  void loadConfig();
  // Makes sure every icon of the current descriptor is kept (downloading those missing, or
  // all with `forceReplace`), then builds what the handler shows.
  virtual engine::Routine updateUI(bool forceReplace);
  // Downloads icon `index` of the current descriptor into its cache file; its last value is
  // whether that worked.
  engine::Routine downloadImage(int index);

  const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }
  const std::string& descriptorAddress() const { return configFileUrl; }
  const std::string& prefix() const { return prefix_; }
  const PromoFiles& files() const { return files_; }

  static bool isPackageId(const std::string& id);

 protected:
  PromoHandler(PromoFeed feed, std::string prefix, const PromoFiles& files)
      : feed_(feed), prefix_(std::move(prefix)), files_(files) {}

  void Start() override;

  // The version rule applied to a downloaded descriptor (updateMoreAppsPage, updateNativeAds).
  engine::Routine applyDescriptor(std::string responseJson);
  // The handler's own name for applyDescriptor.
  virtual engine::Routine applyDownload(std::string responseJson) = 0;
  virtual engine::Shared<bool>& updatesChecked() = 0;
  // What a build shows once the icons are kept (not called in splash mode).
  virtual void show() {}
  // One app picked at random shown in `image`, its store page behind each of `buttons` (their
  // earlier listeners replaced). This app's own entry hides the picture, and so does an icon
  // that is not kept; the buttons work either way. Returns the index picked, -1 for an empty
  // list (nothing changes then). `shown`, when given, gets the sprite shown.
  int showRandomApp(engine::Image& image, const std::vector<engine::Button*>& buttons,
                    std::string& pickedId, PromoSprite* shown = nullptr);

  // The informational lines (with logOn) and the error lines, with the handler's prefix.
  void note(const std::string& text) const;
  void fault(const std::string& text) const;

  std::string configFileUrl;
  std::optional<CrossPromoDescriptor> _currentDesc;
  std::string packageId_;

 private:
  PromoFeed feed_;
  std::string prefix_;
  const PromoFiles& files_;
};
