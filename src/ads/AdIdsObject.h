// One app's entry of the remote ad configuration document.
#pragma once

#include <string>

// Plain value whose numbers start at 0 and strings start empty, so a field left unset compares
// equal to another unset one.
struct AdIdsObject {
  std::string AppTitle;
  std::string app_Id;
  int updateCounter = 0;
  int pause_ads_sequence = 0;
  int menu_ads_sequence = 0;
  int selection_ads_sequence = 0;
  int gameEnd_ads_sequence = 0;
  int rewarded_ads_sequence = 0;
  int show_banner = 0;
  int banner_type = 0;
  std::string admobBanner;
  std::string admobInterstial;
  std::string admobRewarded;
  std::string unityId;
  std::string LovinID;
  std::string ironSourceId;
  std::string chartboostAppID;
  std::string chartboostAppSignature;

  // Compares member by member, so a field added above joins in by itself.
  bool operator==(const AdIdsObject&) const = default;
};
