// The holder of the advertising configuration for the whole run. At creation it publishes, in
// its statics, the configuration an earlier run stored (falling back to its own values, which
// come from the build's settings), keeps its object alive across scene loads and starts two
// downloads: the permission document, which switches the fifth network's promotion on or off
// for this run, and the remote ad configuration, whose entry for this app is stored when its
// update counter is higher than the stored one. What is stored takes effect at the next start
// (identifiers, banner, links) or at the next use (the selectors, read from the store).
//
// Both documents are fetched through the game's HTTP client, polled once a frame: https from
// anywhere, plain http only from this machine (a local server standing in), at most
// kMaxDocumentBytes each.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ads/AdIdsObject.h"
#include "ads/AdsIdsDescriptor.h"
#include "ads/BannerType.h"
#include "ads/ShowBannerEnum.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "platform/AdmobSdk.h"

namespace platform {
class Settings;
}

template <>
struct engine::EnumNames<platform::AdPosition> {
  using P = platform::AdPosition;
  static constexpr std::pair<const char*, P> values[] = {
      {"Top", P::Top},           {"Bottom", P::Bottom},         {"TopLeft", P::TopLeft},
      {"TopRight", P::TopRight}, {"BottomLeft", P::BottomLeft}, {"BottomRight", P::BottomRight},
      {"Center", P::Center}};
};

class AdsIdsInitializer : public engine::Behaviour {
 public:
  static constexpr std::size_t kMaxDocumentBytes = 512u << 10;

  std::string admobBanner;
  std::string admobInterstial;
  std::string admobRewarded;
  platform::AdPosition adsPosition = platform::AdPosition::Bottom;
  BannerType bannerType = BannerType::Simple_Banner;
  ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
  std::string unityId;
  std::string LovinID;
  std::string ironSourceId;
  std::string moreGames;
  std::string ratesusIOS;
  std::string ratesusAndroid;
  std::string privacypolicy;
  int pause_ads_sequence = 0;
  int menu_ads_sequence = 0;
  int gameEnd_ads_sequence = 0;
  int selection_ads_sequence = 0;
  int rewarded_ads_sequence = 0;
  std::string CB_permissionUrl;
  nlohmann::json itemData;
  std::string moreGamesLink;
  std::string nativeAdsLink;
  std::string loadingScreenLink;
  std::string adsIdsVantorLink;
  std::string textToShare;

  static inline engine::Shared<engine::Ref<AdsIdsInitializer>> instance{nullptr};
  static inline engine::Shared<int> adsCounter{0};
  static inline engine::Shared<std::string> admobBan{std::string()};
  static inline engine::Shared<std::string> admobInter{std::string()};
  static inline engine::Shared<std::string> admobReward{std::string()};
  static inline engine::Shared<platform::AdPosition> _adsposition{platform::AdPosition::Bottom};
  static inline engine::Shared<BannerType> Banner_Type{BannerType::Simple_Banner};
  static inline engine::Shared<std::string> _lovinid{std::string()};
  static inline engine::Shared<std::string> _ironId{std::string()};
  static inline engine::Shared<std::string> more_games{std::string()};
  static inline engine::Shared<std::string> rates_us{std::string()};
  static inline engine::Shared<std::string> privacy_policy{std::string()};
  static inline engine::Shared<bool> CB_Promotion{false};

  // The live holder; std::runtime_error naming `who` when none has been created or the one
  // there was is gone.
  static AdsIdsInitializer& live(std::string_view who);

  void ShowBanner();
  void HideBanner();
  engine::Routine CheckCB_Cross_Permission();
  engine::Routine DownloadJson();
  engine::Routine GetAdsIds(std::string responseJson);
  std::optional<AdsIdsDescriptor> parseJsonResponse(const std::string& json);
  // Throws std::runtime_error for an entry that is not an object or has a bad number.
  AdIdsObject parseItem(const nlohmann::json& node);
  void OtherVerfication(const AdIdsObject& entry);
  void UpdateAdIds(const AdIdsObject& entry);

  // The value of "Permission" in the first element of "CB_Permission"; std::runtime_error
  // for bad JSON, a missing key or a value that is not a boolean. `parsed` receives the
  // document once it has been read.
  static bool parsePermission(const std::string& text, nlohmann::json& parsed);
  // The stored keys and values UpdateAdIds writes, in the order it writes them.
  using StoredValue = std::variant<int, std::string>;
  static std::vector<std::pair<std::string_view, StoredValue>> storedValues(
      const AdIdsObject& entry);
  // The package identifier entries are matched against (setting "app.package_id").
  std::string packageId() const;
  int appIndexFound() const { return appIndex; }
  const AdIdsObject& lastItem() const { return item; }

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void Awake() override;

 private:
  // The scene values the build's settings give (keys missing from the settings keep theirs).
  void applySettings(const platform::Settings& settings);
  void startUp();

  int appIndex = -1;
  AdIdsObject item;
};
