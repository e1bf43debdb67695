// Start-up of the ad configuration, its two downloads and the parsing and storing of the
// remote configuration.
#include "ads/AdsIdsInitializer.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "ads/AdmobInititializer.h"
#include "core/StoredKeys.h"
#include "diagnostics/FailureGuard.h"
#include "engine/GameObject.h"
#include "engine/NetworkSystem.h"
#include "engine/Registry.h"
#include "platform/AdNetworks.h"
#include "platform/Excerpt.h"
#include "platform/HttpClient.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/RemoteAddress.h"
#include "platform/Settings.h"

// Builds the ad configuration from scene values, build settings, the preference store and two
// downloaded documents. Awake lays the settings over the scene values and publishes the instance,
// then startUp fills the statics, preferring stored values, and starts the two download routines.
// DownloadJson hands its text to GetAdsIds, which parses the whole list, looks for the entry
// carrying this app's package id and passes it through the counter check to UpdateAdIds, the one
// place here that writes the store. The parsing helpers report bad data by throwing;
// parseJsonResponse turns that into an empty result, so a document with one bad entry stores
// nothing.
SALON_COMPONENT(AdsIdsInitializer);

namespace {

using nlohmann::json;
namespace keys = stored_keys;

// A whole decimal number in 32 bits, from a JSON number or a JSON string holding one.
int readInt(const json& node, std::string_view key) {
  auto it = node.find(std::string(key));
  // A missing key reads as 0, but a key present with null is not missing: it falls through to the
  // last branch and throws.
  if (it == node.end()) return 0;
  auto bad = [&] {
    return std::runtime_error(fmt::format("entry key \"{}\" is not a whole number of 32 bits: {}",
                                          key, platform::excerpt(it->dump())));
  };
  std::int64_t value = 0;
  // The unsigned test has to come first, because is_number_integer is also true for unsigned
  // numbers.
  if (it->is_number_unsigned()) {
    const auto u = it->get<std::uint64_t>();
    // Checked while still unsigned: 18446744073709551615 would become -1 in the cast below and
    // then pass the final range check.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) throw bad();
    value = static_cast<std::int64_t>(u);
  } else if (it->is_number_integer()) {
    value = it->get<std::int64_t>();
  } else if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes a minus only
    // An empty string, a lone "+" and text with a leading space all end here.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-'))
      throw bad();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with ptr
    // short of the end and is refused. A number too long for 64 bits is reported through ec.
    if (ec != std::errc() || ptr != end) throw bad();
  } else {
    // Fractions such as 1.5, booleans, null, lists and objects end here.
    throw bad();
  }
  // Needed for values that fit 64 bits but not an int, such as the string "3000000000" or the
  // number -3000000000.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw bad();
  return static_cast<int>(value);
}

// The document names each value of an entry as the store does (but for "Id").
std::string readText(const json& node, std::string_view key) {
  auto it = node.find(std::string(key));
  // Missing and null both give an empty text, unlike readInt, which accepts only the missing key.
  if (it == node.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // Without this check the dump below would turn a whole object or list into the text of an
  // identifier.
  if (it->is_object() || it->is_array())
    throw std::runtime_error(fmt::format("entry key \"{}\" holds {} instead of a text", key,
                                         it->is_object() ? "an object" : "a list"));
  return it->dump();  // a number or a boolean, as the document writes it
}

// The entry as logged: the network app signature is a secret and never reaches a log.
std::string loggable(const json& node) {
  if (!node.is_object()) return node.dump();
  // The signature is masked in a copy because parseItem still reads the real value from the same
  // node after logging it.
  json copy = node;
  if (auto it = copy.find(std::string(keys::chartboostAppSignature)); it != copy.end()) *it = "***";
  return copy.dump();
}

// Starts the GET of a remote document; `out` receives the result (at once for an address
// that is refused).
platform::NetRequest fetch(const std::string& url, std::optional<platform::HttpText>& out) {
  // A refusal fills `out` before returning an empty request, so the caller's wait ends on its own
  // and no separate error path is needed.
  if (std::string why = platform::RemoteAddress::refusal(url); !why.empty()) {
    out = platform::HttpText{"GET refused: " + why, 0, {}};
    return {};
  }
  platform::HttpOptions options;
  options.maxBytes = AdsIdsInitializer::kMaxDocumentBytes;
  options.caFile = engine::Runtime::current().settings().getString("remote.ca_file");
  // A local server is trusted for its own documents only: no redirect leads elsewhere.
  if (platform::RemoteAddress::isLoopbackHttp(url)) options.maxRedirects = 0;
  platform::HttpClient client(engine::network(), options);
  // The callback keeps a reference to `out`, so the caller's variable must outlive the request.
  // Both routines declare the result before the request, and locals are destroyed in reverse
  // order.
  return client.getText(url, [&out](platform::HttpText r) { out = std::move(r); });
}

// Characters pass through unsigned char because isspace and tolower are undefined for negative
// values. The reverse search's base() points just past the last character kept, so "  True "
// becomes "true" and a text of spaces becomes empty.
std::string trimmedLower(std::string s) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// The fields that give a stored key's default carry that key's name.
void AdsIdsInitializer::fields(engine::Fields& f) {
  f(keys::admobBanner, admobBanner);
  f(keys::admobInterstial, admobInterstial);
  f(keys::admobRewarded, admobRewarded);
  f("adsPosition", adsPosition);
  f("bannerType", bannerType);
  f("showBanner", showBanner);
  f(keys::unityId, unityId);
  f(keys::LovinID, LovinID);
  f(keys::ironSourceId, ironSourceId);
  f("moreGames", moreGames);
  f("ratesusIOS", ratesusIOS);
  f("ratesusAndroid", ratesusAndroid);
  f("privacypolicy", privacypolicy);
  f(keys::pause_ads_sequence, pause_ads_sequence);
  f(keys::menu_ads_sequence, menu_ads_sequence);
  f(keys::gameEnd_ads_sequence, gameEnd_ads_sequence);
  f(keys::selection_ads_sequence, selection_ads_sequence);
  f(keys::rewarded_ads_sequence, rewarded_ads_sequence);
  f("CB_permissionUrl", CB_permissionUrl);
  f("moreGamesLink", moreGamesLink);
  f("nativeAdsLink", nativeAdsLink);
  f("loadingScreenLink", loadingScreenLink);
  f("adsIdsVantorLink", adsIdsVantorLink);
  f("textToShare", textToShare);
}

void AdsIdsInitializer::methods(engine::Methods& m) {
  m("ShowBanner", &AdsIdsInitializer::ShowBanner);
  m("HideBanner", &AdsIdsInitializer::HideBanner);
  m("CheckCB_Cross_Permission", &AdsIdsInitializer::CheckCB_Cross_Permission);
  m("DownloadJson", &AdsIdsInitializer::DownloadJson);
  m("GetAdsIds", &AdsIdsInitializer::GetAdsIds);
}

AdsIdsInitializer& AdsIdsInitializer::live(std::string_view who) {
  // wasAssigned separates a reference that was never set from one whose object has since gone, so
  // the message tells a wrong start order from a holder lost later.
  const engine::Ref<AdsIdsInitializer>& ref = instance.get();
  if (AdsIdsInitializer* a = ref.get()) return *a;
  throw std::runtime_error(fmt::format(
      "{}: {}", who,
      ref.wasAssigned() ? "the ad configuration holder (AdsIdsInitializer.instance) is gone"
                        : "no ad configuration holder (AdsIdsInitializer.instance) has started"));
}

std::string AdsIdsInitializer::packageId() const {
  return engine::Runtime::current().settings().getString("app.package_id");
}

void AdsIdsInitializer::applySettings(const platform::Settings& s) {
  auto text = [&](const char* key, std::string& field) {
    if (s.has(key)) field = s.getString(key, field);
  };
  auto number = [&](const char* key, int& field) {
    if (s.has(key)) field = s.getInt(key, field);
  };
  text("ads.banner_id", admobBanner);
  text("ads.interstitial_id", admobInterstial);
  text("ads.rewarded_id", admobRewarded);
  text("ads.unity_game_id", unityId);
  text("ads.applovin_sdk_key", LovinID);
  text("ads.ironsource_app_key", ironSourceId);
  text("links.more_games", moreGames);
  text("links.rate_us", ratesusAndroid);
  text("links.rate_us_ios", ratesusIOS);
  text("links.privacy_policy", privacypolicy);
  text("remote.permission_url", CB_permissionUrl);
  text("remote.ad_config_url", adsIdsVantorLink);
  text("remote.crosspromo_url", loadingScreenLink);
  text("remote.more_apps_url", moreGamesLink);
  text("remote.native_ads_url", nativeAdsLink);
  text("share.text", textToShare);
  number("ads.sequences.pause", pause_ads_sequence);
  number("ads.sequences.menu", menu_ads_sequence);
  number("ads.sequences.gameEnd", gameEnd_ads_sequence);
  number("ads.sequences.selection", selection_ads_sequence);
  number("ads.sequences.rewarded", rewarded_ads_sequence);
  // The enums travel through an int because `number` writes to one. Starting from the current
  // value means that a missing key casts back to the same enum value.
  int position = static_cast<int>(adsPosition);
  number("ads.banner_position", position);
  // The check relies on Center being the last banner place. A setting of 7 is logged and leaves
  // adsPosition as it was.
  if (position >= 0 && position <= static_cast<int>(platform::AdPosition::Center))
    adsPosition = static_cast<platform::AdPosition>(position);
  else
    platform::log::error("Settings: ads.banner_position {} is not a banner place (0 to 6)",
                         position);
  int kind = static_cast<int>(bannerType);
  number("ads.banner_type", kind);
  bannerType = static_cast<BannerType>(kind);
  int visible = static_cast<int>(showBanner);
  number("ads.show_banner", visible);
  showBanner = static_cast<ShowBannerEnum>(visible);
}

void AdsIdsInitializer::Awake() {
  // Settings go in before the instance is published and before startUp, which uses these fields as
  // the fallbacks for absent stored values.
  applySettings(gameObject().runtime().settings());
  instance = engine::Ref<AdsIdsInitializer>(this);
  // CallingAds shows nothing while this counter is 0, so resetting it makes the next placement the
  // silent first one again.
  adsCounter = 0;
  // Only startUp is guarded here, and it comes last: if it throws, the instance is already
  // published and the settings are applied.
  FailureGuard::run([&] { startUp(); });
}

void AdsIdsInitializer::startUp() {
  gameObject().runtime().dontDestroyOnLoad(gameObject());
  platform::PreferenceStore& p = engine::prefs();
  Banner_Type = static_cast<BannerType>(p.getInt(keys::banner_type, static_cast<int>(bannerType)));
  admobBan = p.getString(keys::admobBanner, admobBanner);
  admobInter = p.getString(keys::admobInterstial, admobInterstial);
  admobReward = p.getString(keys::admobRewarded, admobRewarded);
  // The banner place is not among the stored values, so it comes from the scene or the settings
  // alone. The same holds for the three links published below.
  _adsposition = adsPosition;
  // Unity Ads starts with the id known at this moment; an id downloaded later in the run does not
  // reach this call. An exception here would skip everything below, both downloads included.
  platform::AdNetworks::require("AdsIdsInitializer")
      .unityAds()
      .initialize(p.getString(keys::unityId, unityId), false);
  // The stored choice replaces the component's own field, not a static, because ShowBanner and
  // HideBanner decide by that field.
  showBanner =
      static_cast<ShowBannerEnum>(p.getInt(keys::show_banner, static_cast<int>(showBanner)));
  _lovinid = p.getString(keys::LovinID, LovinID);
  _ironId = p.getString(keys::ironSourceId, ironSourceId);
  more_games = moreGames;
  // The two routines share no request or result, so neither waits for the other and a failed
  // download does not stop its neighbour.
  startRoutine(CheckCB_Cross_Permission());
  startRoutine(DownloadJson());
  // The published rating link is the Android one; ratesusIOS is not copied to a static.
  rates_us = ratesusAndroid;
  privacy_policy = privacypolicy;
}

void AdsIdsInitializer::ShowBanner() {
  auto& view = AdmobInititializer::bannerView;
  // The adapter's static pointer owns the view and is null until a banner exists, so calling this
  // early does nothing.
  if (!view) return;
  // Any value other than showBanner destroys the view instead of showing it, and later calls then
  // return at the null check.
  if (showBanner == ShowBannerEnum::showBanner)
    view->show();
  else
    view.reset();
}

void AdsIdsInitializer::HideBanner() {
  auto& view = AdmobInititializer::bannerView;
  if (!view) return;
  // Hiding keeps the view for a later ShowBanner. When the configuration shows no banner, the view
  // is destroyed here too.
  if (showBanner == ShowBannerEnum::showBanner)
    view->hide();
  else
    view.reset();
}

bool AdsIdsInitializer::parsePermission(const std::string& text, nlohmann::json& parsed) {
  json doc;
  try {
    doc = platform::JsonReader::parse(text, "permission document");
  } catch (const platform::JsonError& e) {
    throw std::runtime_error(std::string("The permission document is not valid JSON: ") + e.what());
  }
  // Assigned before the shape checks, so valid JSON without the expected list still reaches
  // itemData although the function then throws.
  parsed = doc;
  auto list = doc.is_object() ? doc.find("CB_Permission") : doc.end();
  // The order of the tests matters: `list` may be dereferenced only once it is known to exist, and
  // front() needs a list that is not empty.
  if (!doc.is_object() || list == doc.end() || !list->is_array() || list->empty())
    throw std::runtime_error("The permission document has no \"CB_Permission\" list");
  const json& first = list->front();
  auto value = first.is_object() ? first.find("Permission") : first.end();
  if (!first.is_object() || value == first.end())
    throw std::runtime_error(
        "The permission document's first \"CB_Permission\" element has no \"Permission\"");
  // Strings and booleans are brought to one text form, so true, "true" and " TRUE " all give the
  // same answer. The number 1 becomes "1" and is refused below.
  const std::string form = value->is_string()    ? value->get<std::string>()
                           : value->is_boolean() ? (value->get<bool>() ? "True" : "False")
                                                 : value->dump();
  const std::string word = trimmedLower(form);
  if (word == "true") return true;
  if (word == "false") return false;
  throw std::runtime_error(
      fmt::format("The permission document's \"Permission\" is {}, which is neither true nor false",
                  platform::excerpt(form)));
}

engine::Routine AdsIdsInitializer::CheckCB_Cross_Permission() {
  // The try spans the whole routine because parsePermission throws for a malformed document, and
  // that is reported here instead of leaving the coroutine.
  try {
    std::optional<platform::HttpText> result;
    platform::NetRequest request = fetch(CB_permissionUrl, result);
    co_await engine::until([&] { return result.has_value(); });
    if (!result->ok()) {
      platform::log::info("Permission document not fetched: {}", result->error);
      // A failed fetch switches the promotion off explicitly. A document that was fetched but is
      // malformed throws before the assignment below, so CB_Promotion keeps its earlier value.
      CB_Promotion = false;
      co_return;
    }
    CB_Promotion = parsePermission(result->body, itemData);
  } catch (const std::exception& e) {
    FailureGuard::report(e.what());
  }
}

engine::Routine AdsIdsInitializer::DownloadJson() {
  std::optional<platform::HttpText> result;
  platform::NetRequest request = fetch(adsIdsVantorLink, result);
  co_await engine::until([&] { return result.has_value(); });
  // Leaving here touches neither the store nor appIndex, so the configuration stored by an earlier
  // run stays in force.
  if (!result->ok()) {
    platform::log::info("Ad configuration not fetched: {}", result->error);
    co_return;
  }
  platform::log::error("AdsIds: Descriptor downloaded");
  co_await GetAdsIds(std::move(result->body));
}

// The text is taken by value so that the coroutine's frame owns it; a reference could dangle once
// the caller has moved on.
engine::Routine AdsIdsInitializer::GetAdsIds(std::string responseJson) {
  std::optional<AdsIdsDescriptor> descriptor = parseJsonResponse(responseJson);
  if (!descriptor) {
    platform::log::error("NativeAds: Error parsing downloaded descriptor file");
    co_return;
  }
  // Reset first, so that -1 after the search means this document has no entry for the app,
  // whatever an earlier search found.
  appIndex = -1;
  const std::string self = packageId();
  for (std::size_t i = 0; i < descriptor->Items.size(); ++i) {
    const AdIdsObject& entry = descriptor->Items[i];
    platform::log::error("Id of Application.{}", entry.app_Id);
    // The match is exact and case-sensitive, and the first one wins: a second entry with the same
    // id is never looked at.
    if (entry.app_Id == self) {
      appIndex = static_cast<int>(i);
      break;
    }
  }
  if (appIndex != -1) OtherVerfication(descriptor->Items.at(static_cast<std::size_t>(appIndex)));
}

std::optional<AdsIdsDescriptor> AdsIdsInitializer::parseJsonResponse(const std::string& text) {
  // Cleared so that lastItem does not show an entry from an earlier document. Afterwards it
  // follows the last entry parsed, which need not be the one for this app.
  item = AdIdsObject{};
  AdsIdsDescriptor descriptor;
  try {
    const json doc = platform::JsonReader::parse(text, "ad configuration");
    if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
    // A Version that is missing or not an integer leaves 0 and does not fail the document, unlike
    // a bad number inside an entry.
    if (auto v = doc.find("Version"); v != doc.end() && v->is_number_integer()) {
      const auto version = v->get<std::int64_t>();
      if (version >= std::numeric_limits<int>::min() && version <= std::numeric_limits<int>::max())
        descriptor.Version = static_cast<int>(version);
    }
    // A document without the list is accepted and gives no entries, so GetAdsIds finds no match
    // and stores nothing. A list of the wrong type throws.
    if (auto apps = doc.find("AppsList-Android"); apps != doc.end()) {
      if (!apps->is_array()) throw std::runtime_error("\"AppsList-Android\" is not a list");
      descriptor.AppsCount = static_cast<int>(apps->size());
      for (const json& element : *apps) {
        item = parseItem(element);
        descriptor.Items.push_back(item);
      }
    }
  } catch (const std::exception& e) {
    platform::log::info("Ad configuration refused: {}", platform::excerpt(e.what(), 240));
    platform::log::error("NativeAds: Json parse error");
    return std::nullopt;
  }
  return descriptor;
}

AdIdsObject AdsIdsInitializer::parseItem(const nlohmann::json& node) {
  // Logged before the type check, so an entry that is about to be refused still appears in the
  // log.
  platform::log::error("{}", loggable(node));
  if (!node.is_object()) throw std::runtime_error("an entry of the apps list is not an object");
  AdIdsObject o;
  o.AppTitle = readText(node, keys::AppTitle);
  o.app_Id = readText(node, "Id");
  // An entry without a counter reads as 0 and so does not pass the check in OtherVerfication when
  // nothing is stored.
  o.updateCounter = readInt(node, keys::updateCounter);
  o.pause_ads_sequence = readInt(node, keys::pause_ads_sequence);
  o.menu_ads_sequence = readInt(node, keys::menu_ads_sequence);
  o.selection_ads_sequence = readInt(node, keys::selection_ads_sequence);
  o.gameEnd_ads_sequence = readInt(node, keys::gameEnd_ads_sequence);
  o.rewarded_ads_sequence = readInt(node, keys::rewarded_ads_sequence);
  o.show_banner = readInt(node, keys::show_banner);
  o.banner_type = readInt(node, keys::banner_type);
  o.admobBanner = readText(node, keys::admobBanner);
  o.admobInterstial = readText(node, keys::admobInterstial);
  o.admobRewarded = readText(node, keys::admobRewarded);
  o.unityId = readText(node, keys::unityId);
  o.LovinID = readText(node, keys::LovinID);
  o.ironSourceId = readText(node, keys::ironSourceId);
  o.chartboostAppID = readText(node, keys::chartboostAppID);
  o.chartboostAppSignature = readText(node, keys::chartboostAppSignature);
  return o;
}

void AdsIdsInitializer::OtherVerfication(const AdIdsObject& entry) {
  // The comparison is strict: with 3 stored, an entry at 3 is ignored and one at 4 is written.
  // Changed values therefore need a raised counter to be taken up.
  if (entry.updateCounter > engine::prefs().getInt(keys::updateCounter, 0)) UpdateAdIds(entry);
}

std::vector<std::pair<std::string_view, AdsIdsInitializer::StoredValue>>
AdsIdsInitializer::storedValues(const AdIdsObject& e) {
  // The variant's type picks the setter in UpdateAdIds. A new field needs a line here and one in
  // parseItem, or it is never stored.
  return {{keys::AppTitle, e.AppTitle},
          {keys::app_Id, e.app_Id},
          {keys::updateCounter, e.updateCounter},
          {keys::pause_ads_sequence, e.pause_ads_sequence},
          {keys::menu_ads_sequence, e.menu_ads_sequence},
          {keys::selection_ads_sequence, e.selection_ads_sequence},
          {keys::gameEnd_ads_sequence, e.gameEnd_ads_sequence},
          {keys::rewarded_ads_sequence, e.rewarded_ads_sequence},
          {keys::show_banner, e.show_banner},
          {keys::banner_type, e.banner_type},
          {keys::admobBanner, e.admobBanner},
          {keys::admobInterstial, e.admobInterstial},
          {keys::admobRewarded, e.admobRewarded},
          {keys::unityId, e.unityId},
          {keys::LovinID, e.LovinID},
          {keys::ironSourceId, e.ironSourceId},
          {keys::chartboostAppID, e.chartboostAppID},
          {keys::chartboostAppSignature, e.chartboostAppSignature}};
}

void AdsIdsInitializer::UpdateAdIds(const AdIdsObject& entry) {
  platform::PreferenceStore& p = engine::prefs();
  std::string written;
  // Every value is written, including those the entry left out, so a missing key replaces an
  // earlier stored value with 0 or an empty text.
  for (const auto& [key, value] : storedValues(entry)) {
    if (!written.empty()) written += ", ";
    written += key;
    if (const int* number = std::get_if<int>(&value))
      p.setInt(key, *number);
    else
      p.setString(key, std::get<std::string>(value));
  }
  // Only the key names and the counter are logged, because the values include the signature that
  // loggable masks.
  platform::log::info("Ad configuration entry {} stored: {}", entry.updateCounter, written);
}
