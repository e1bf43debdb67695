// The remote ad configuration against real local HTTP and HTTPS servers: what the first start
// publishes without a network, which downloaded entries are stored and how, what the next
// start makes of them, the permission document, and documents that are slow, too large or at
// addresses that are not allowed.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobInititializer.h"
#include "ads/AdsIdsInitializer.h"
#include "core/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/ads/StandInAds.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "support/LocalServers.h"

using test_support::LocalServer;
using test_support::TempDir;
namespace keys = stored_keys;

namespace {

// Whether some line holds `text`.
bool mentions(const platform::log::Capture& log, const std::string& text) {
  // Searches the captured lines of all levels, and each line's text may itself span several lines,
  // so `text` can hold a line break, as the permission test's does.
  for (const auto& line : log.lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// The scene values of the holder in every test: a reader can tell each one from a stored one.
const char* kHolder = R"({"type": "AdsIdsInitializer",
  "admobBanner": "scene-banner", "admobInterstial": "scene-inter",
  "admobRewarded": "scene-reward", "adsPosition": "TopRight", "bannerType": "Simple_Banner",
  "showBanner": "showBanner", "unityId": "scene-unity", "LovinID": "scene-lovin",
  "ironSourceId": "scene-iron", "moreGames": "scene-more", "ratesusAndroid": "scene-rate",
  "privacypolicy": "scene-privacy", "pause_ads_sequence": 3, "menu_ads_sequence": 2,
  "gameEnd_ads_sequence": 1, "selection_ads_sequence": 0, "rewarded_ads_sequence": 2})";

// The server and the folder it serves are shared by the whole suite, while gtest builds a new
// fixture object, and with it a new data folder, for each test. So stored preferences do not pass
// from test to test, but served documents do: a test that needs its own document writes it first.
struct RemoteConfig : ::testing::Test {
  static void SetUpTestSuite() {
    // The folder comes first because the server is given its path at construction. Documents are
    // written later, while the server is already running.
    docs = new TempDir;
    server =
        new LocalServer({"http", test_support::certificates().string(), docs->path().string()});
  }
  static void TearDownTestSuite() {
    // Reverse order of the set-up: the server ends before the folder it serves is removed.
    delete server;
    delete docs;
    server = nullptr;
    docs = nullptr;
  }
  static std::string https(const std::string& path) {
    return "https://127.0.0.1:" + std::to_string(server->port("https")) + path;
  }
  static std::string http(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server->port("http")) + path;
  }
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a later request can ask for it. Truncating lets a test serve a new text under an old name, as
  // next.json does.
  static void serve(const std::string& name, const std::string& text) {
    std::ofstream(docs->path() / name, std::ios::trunc) << text;
  }

  // Held by pointer so that a test can replace it midway. A runtime opened on the old folder has
  // to be gone by then; the loops below ensure this by declaring theirs inside the loop body.
  std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
  // A new data folder: the next start is a first start again.
  void freshData() { data = std::make_unique<TempDir>(); }

  // One start of the game's ad configuration, on the test's data folder.
  std::unique_ptr<engine::Runtime> start(const std::string& configUrl,
                                         const std::string& permissionUrl, bool withAdmob = false) {
    // Returns as soon as the scene is loaded, with the downloads still to run, so a caller follows
    // with settle() or runFrames(). Two starts without freshData() between them share one
    // preference store.
    engine::Runtime::Options o;
    o.dataDir = data->path();
    auto rt = std::make_unique<engine::Runtime>(o);
    // The settings go in before the scene is loaded, so its components find these addresses when
    // they start. The ca_file entry names the test authority's certificate for the https addresses
    // of the local server.
    rt->setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson({
        {"app", {{"package_id", "com.tinybrush.salon"}}},
        {"remote",
         {{"ad_config_url", configUrl},
          {"permission_url", permissionUrl},
          {"ca_file", (test_support::certificates() / "ca.pem").string()}}},
    })));
    // The text stays open after the component list so that the Admob child can be added to the
    // same AdsManager object; the final "}]}" closes the object, the object list and the document.
    std::string scene = std::string(R"({"objects": [
      {"name": "Reporter", "components": [{"type": "GeneralScript"}]},
      {"name": "AdsManager", "components": [)") +
                        kHolder + "]";
    if (withAdmob)
      scene +=
          R"(, "children": [{"name": "Admob", "components": [{"type": "AdmobInititializer"}]}])";
    scene += "}]}";
    rt->loadSceneDocument(nlohmann::json::parse(scene), "Start");
    return rt;
  }

  // Runs until both downloads have ended.
  static bool settle(engine::Runtime& rt) {
    // A download that failed also ends its routine, so true means finished, not succeeded. Callers
    // assert the result, since what they check next is only settled once nothing runs any more.
    return test_support::runUntil(rt, [&] { return rt.runningRoutineCount() == 0; });
  }

  // Pointers rather than objects, so that the suite's set-up and teardown decide when they are
  // made and in which order they go.
  static inline TempDir* docs = nullptr;
  static inline LocalServer* server = nullptr;
};

TEST_F(RemoteConfig, AFirstStartWithoutNetworkPublishesTheSceneValues) {
  // Nothing listens on this port, so the connection is refused and both downloads end in failure
  // without any outside network.
  const std::string nowhere = "https://127.0.0.1:" + std::to_string(test_support::closedPort());
  platform::log::Capture log;
  auto rt = start(nowhere + "/config", nowhere + "/permission", true);
  ASSERT_TRUE(settle(*rt));
  EXPECT_TRUE(mentions(log, "Ad configuration not fetched"));
  EXPECT_TRUE(mentions(log, "Permission document not fetched"));
  rt->runFrames(2);
  EXPECT_EQ(AdsIdsInitializer::admobBan.get(), "scene-banner");
  EXPECT_EQ(AdsIdsInitializer::admobInter.get(), "scene-inter");
  EXPECT_EQ(AdsIdsInitializer::admobReward.get(), "scene-reward");
  EXPECT_EQ(AdsIdsInitializer::_lovinid.get(), "scene-lovin");
  EXPECT_EQ(AdsIdsInitializer::_ironId.get(), "scene-iron");
  EXPECT_EQ(AdsIdsInitializer::more_games.get(), "scene-more");
  EXPECT_EQ(AdsIdsInitializer::rates_us.get(), "scene-rate");
  EXPECT_EQ(AdsIdsInitializer::privacy_policy.get(), "scene-privacy");
  EXPECT_EQ(AdsIdsInitializer::_adsposition.get(), platform::AdPosition::TopRight);
  EXPECT_EQ(AdsIdsInitializer::Banner_Type.get(), BannerType::Simple_Banner);
  EXPECT_FALSE(AdsIdsInitializer::CB_Promotion.get());
  EXPECT_EQ(AdsIdsInitializer::adsCounter.get(), 0);
  // Publishing the scene values must not write them to the store: a stored counter would make
  // later downloads look old, and a stored sequence would hide the scene's own value.
  EXPECT_FALSE(rt->prefs().hasKey(keys::updateCounter));
  EXPECT_FALSE(rt->prefs().hasKey(keys::rewarded_ads_sequence));
  // The banner is on: the first network made its view, standard size, where the scene says.
  ASSERT_NE(AdmobInititializer::bannerView, nullptr);
  const auto& banners = rt->system<engine::StandInAds>()->banners();
  // Asserted rather than expected, because the lines below index the first banner.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->size, platform::AdSize::Banner);
  EXPECT_EQ(banners[0]->position, platform::AdPosition::TopRight);
  EXPECT_EQ(banners[0]->adUnit, "scene-banner");
  EXPECT_FALSE(mentions(log, "function not set")) << "no network is no failure to report";
}

// Every downloaded document in turn, over a store that already holds some counter.
TEST_F(RemoteConfig, OnlyANewerEntryOfThisAppIsStored) {
  // The tail of an entry, without its braces, so each case can put its own id and counter in
  // front. One number, menu_ads_sequence, is written as a string on purpose: it has to arrive as
  // the integer 2.
  const std::string full = R"("AppTitle": "Salon", "pause_ads_sequence": 1,
      "menu_ads_sequence": "2", "selection_ads_sequence": -1, "gameEnd_ads_sequence": 4,
      "rewarded_ads_sequence": 3, "show_banner": 0, "banner_type": 2, "admobBanner": "b",
      "admobInterstial": "i", "admobRewarded": "r", "unityId": "u", "LovinID": "l",
      "ironSourceId": "s", "chartboostAppID": "c", "chartboostAppSignature": "sig")";
  struct Case {
    const char* what;
    // The same -1 is the default when the counter is read back below, so "none stored" and "still
    // none stored" compare equal.
    int storedCounter;  // -1: none stored
    std::string document;
    bool applied;
    std::string appTitle = "Salon";
  };
  // An entry applies when its id matches exactly and its counter is greater than the stored one,
  // with none stored counting as 0: 6 after 5 applies, 5 after 5 does not, and 0 on an empty store
  // does not. The failing documents show that all entries are converted before one is chosen:
  // "two" in the second entry also discards the valid first one. 4294967296 is 2 to the power 32,
  // one past what 32 bits hold.
  const std::vector<Case> cases = {
      {"counter 0 never applies", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 0, )" + full + "}]}",
       false},
      {"a missing counter never applies", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", )" + full + "}]}", false},
      {"5 after 5 changes nothing", 5,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 5, )" + full + "}]}",
       false},
      {"6 after 5 applies", 5,
       R"({"Version": 2, "AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 6, )" +
           full + "}]}",
       true},
      {"a counter as a string applies", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": "7", )" + full +
           "}]}",
       true},
      {"of two entries with one id only the first applies", -1,
       R"({"AppsList-Android": [{"Id": "com.other.app", "updateCounter": 9},
          {"Id": "com.tinybrush.salon", "updateCounter": 3, )" +
           full + R"(},
          {"Id": "com.tinybrush.salon", "updateCounter": 8, "AppTitle": "Second"}]})",
       true},
      {"an entry of another app only", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon.other", "updateCounter": 9}]})", false},
      {"the id's letter case counts", -1,
       R"({"AppsList-Android": [{"Id": "com.TinyBrush.salon", "updateCounter": 9}]})", false},
      {"2.5 fails the whole document", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 9,
          "banner_type": 2.5}]})",
       false},
      {"an empty number fails the whole document", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": ""}]})", false},
      {"a number beyond 32 bits fails the whole document", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 4294967296}]})",
       false},
      {"a bad entry after this app's fails the whole document", -1,
       R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 9},
          {"Id": "x", "menu_ads_sequence": "two"}]})",
       false},
      {"not JSON", -1, R"({"AppsList-Android": [)", false},
      {"no apps list", -1, R"({"Version": 3})", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshData();
    const std::string name = "config-" + std::to_string(n++) + ".json";
    serve(name, c.document);
    if (c.storedCounter >= 0) {
      // Writes the counter straight into the file the runtime will open. The store is scoped to
      // this block, so it is released before start() opens the same file.
      auto store = platform::PreferenceStore::open(data->path() / "prefs.sqlite");
      store->setInt(keys::updateCounter, c.storedCounter);
    }
    platform::log::Capture log;
    // No test serves none.json, so the permission download fails and leaves the configuration as
    // the one document under test.
    auto rt = start(https("/files/" + name), https("/files/none.json"));
    ASSERT_TRUE(settle(*rt));
    platform::PreferenceStore& p = rt->prefs();
    // The title serves as the mark of a write: the prepared store holds at most a counter, and
    // each document that applies carries a title.
    EXPECT_EQ(p.hasKey(keys::AppTitle), c.applied);
    if (!c.applied) {
      EXPECT_EQ(p.getInt(keys::updateCounter, -1), c.storedCounter);
      continue;
    }
    // In the case with two entries of this id, this is what tells them apart: the later one has
    // the higher counter, 8 against 3, but would store "Second".
    EXPECT_EQ(p.getString(keys::AppTitle), c.appTitle);
    EXPECT_EQ(p.getString(keys::app_Id), "com.tinybrush.salon");
    EXPECT_EQ(p.getInt(keys::pause_ads_sequence), 1);
    EXPECT_EQ(p.getInt(keys::menu_ads_sequence), 2);
    EXPECT_EQ(p.getInt(keys::selection_ads_sequence), -1);
    EXPECT_EQ(p.getInt(keys::gameEnd_ads_sequence), 4);
    EXPECT_EQ(p.getInt(keys::rewarded_ads_sequence), 3);
    // The default of -1 separates a stored 0 from a missing key, which a default of 0 would hide.
    EXPECT_EQ(p.getInt(keys::show_banner, -1), 0);
    EXPECT_EQ(p.getInt(keys::banner_type), 2);
    EXPECT_EQ(p.getString(keys::ironSourceId), "s");
    EXPECT_EQ(p.getString(keys::chartboostAppSignature), "sig");
    // The running statics stay as they were: the entry takes effect at the next start.
    EXPECT_EQ(AdsIdsInitializer::admobBan.get(), "scene-banner");
  }
}

TEST_F(RemoteConfig, WhatTheLogSaysOfADocument) {
  // This app's entry stands in the middle, so the log can show both that the walk passes over the
  // one before it and that it does not reach the one after it.
  serve("logged.json", R"({"AppsList-Android": [
      {"Id": "com.other.app", "updateCounter": 2},
      {"Id": "com.tinybrush.salon", "updateCounter": 1, "chartboostAppSignature": "s3cr3t-sig"},
      {"Id": "com.late.app"}]})");
  platform::log::Capture log;
  // Plain http is accepted here because the host is the local machine; the last RemoteConfig test
  // shows it refused for another host.
  auto rt = start(http("/files/logged.json"), http("/files/none.json"));
  ASSERT_TRUE(settle(*rt));
  EXPECT_TRUE(log.containsError("AdsIds: Descriptor downloaded"));
  EXPECT_TRUE(log.containsError("Id of Application.com.other.app"));
  EXPECT_TRUE(log.containsError("Id of Application.com.tinybrush.salon"));
  EXPECT_FALSE(log.contains("Id of Application.com.late.app")) << "the walk stops at the match";
  // The entry is logged with only the keys it came with, in alphabetical order and with the
  // signature masked. The masking is for the log alone: the store must still receive the real
  // value, as checked below.
  EXPECT_TRUE(log.containsError(
      R"({"Id":"com.tinybrush.salon","chartboostAppSignature":"***","updateCounter":1})"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(rt->prefs().getString(keys::chartboostAppSignature), "s3cr3t-sig");

  // Both values have the wrong JSON type, a number for the id and a boolean for the counter, so
  // the text is valid JSON but cannot be converted to entries.
  serve("broken.json", R"({"AppsList-Android": [{"Id": 5, "updateCounter": true}]})");
  log.clear();
  // Assigning the new runtime directly would build it while the old one still had the same data
  // folder open, so the old one is destroyed first.
  rt.reset();
  rt = start(https("/files/broken.json"), https("/files/none.json"));
  ASSERT_TRUE(settle(*rt));
  EXPECT_TRUE(log.containsError("NativeAds: Json parse error"));
  EXPECT_TRUE(log.containsError("NativeAds: Error parsing downloaded descriptor file"));
}

TEST_F(RemoteConfig, AStoredEntryTakesEffectAtTheNextStart) {
  struct Case {
    int bannerType, showBanner;
    bool bannerMade;
    platform::AdSize size;
  };
  // The scene asks for Simple_Banner, which gives the standard size, so types 2 and 0 giving a
  // smart banner prove that the stored value won. In the last case no banner is made, and its size
  // is not compared.
  for (const Case c :
       {Case{2, 1, true, platform::AdSize::SmartBanner},
        Case{0, 1, true, platform::AdSize::SmartBanner}, Case{1, 1, true, platform::AdSize::Banner},
        Case{1, 0, false, platform::AdSize::Banner}}) {
    SCOPED_TRACE("banner_type " + std::to_string(c.bannerType) + ", show_banner " +
                 std::to_string(c.showBanner));
    freshData();
    // Leaves out admobInterstial and ironSourceId, although the scene has values for both, so the
    // next start can show whether the scene's values come back.
    serve("next.json", R"({"AppsList-Android": [{"Id": "com.tinybrush.salon", "updateCounter": 1,
        "admobBanner": "stored-banner", "unityId": "", "rewarded_ads_sequence": 1,
        "banner_type": )" + std::to_string(c.bannerType) +
                           R"(, "show_banner": )" + std::to_string(c.showBanner) + "}]}");
    {
      // This block ends the first runtime before the next start opens the same data folder.
      platform::log::Capture log;
      auto first = start(https("/files/next.json"), https("/files/none.json"), true);
      ASSERT_TRUE(settle(*first));
    }
    // The second start cannot download anything, so whatever differs from the scene below must
    // have come from the store.
    const std::string nowhere = "https://127.0.0.1:" + std::to_string(test_support::closedPort());
    auto next = start(nowhere, nowhere, true);
    next->runFrames(2);
    EXPECT_EQ(AdsIdsInitializer::admobBan.get(), "stored-banner");
    // An identifier the entry left out is stored empty and used so.
    EXPECT_EQ(AdsIdsInitializer::admobInter.get(), "");
    EXPECT_EQ(AdsIdsInitializer::_ironId.get(), "");
    // The view is a static, so the last case also shows that none is left over from the banners of
    // the earlier rounds.
    EXPECT_EQ(AdmobInititializer::bannerView != nullptr, c.bannerMade);
    const auto& banners = next->system<engine::StandInAds>()->banners();
    ASSERT_EQ(banners.size(), c.bannerMade ? 1u : 0u);
    if (c.bannerMade) {
      EXPECT_EQ(banners[0]->size, c.size);
    }
  }
}

TEST_F(RemoteConfig, ThePermissionDocumentSwitchesThePromotion) {
  struct Case {
    const char* document;
    bool promotion;
    const char* reported;  // the start of the failure's message, or null
  };
  // Only the first element counts: true followed by false switches the promotion on. The value may
  // be a JSON boolean or a string in any of the letter cases shown; "false" is a valid answer and
  // goes unreported, while "yes" counts as off and is reported.
  const Case cases[] = {
      {R"({"CB_Permission": [{"Permission": "TRUE"}]})", true, nullptr},
      {R"({"CB_Permission": [{"Permission": true}, {"Permission": false}]})", true, nullptr},
      {R"({"CB_Permission": [{"Permission": "false"}]})", false, nullptr},
      {R"({"CB_Permission": [{"Permission": "yes"}]})", false,
       "The permission document's \"Permission\" is yes"},
      {R"({"CB_Permission": []})", false, "The permission document has no"},
      {R"({"CB_Permission": [{"Other": 1}]})", false, "The permission document's first"},
      {R"(not json)", false, "The permission document is not valid JSON"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const std::string name = "permission-" + std::to_string(n++) + ".json";
    serve(name, c.document);
    platform::log::Capture log;
    auto rt = start(https("/files/none.json"), https("/files/" + name));
    ASSERT_TRUE(settle(*rt));
    // The cases that expect false come after two that set it to true, so each start has to set
    // this static anew.
    EXPECT_EQ(AdsIdsInitializer::CB_Promotion.get(), c.promotion);
    // Checks both directions: a failure must be reported and a valid document must not be. The
    // text after the line break keeps reports from other sources from counting.
    EXPECT_EQ(mentions(log, "function not set\nThe permission document"), c.reported != nullptr);
    if (c.reported) {
      EXPECT_TRUE(mentions(log, std::string("function not set\n") + c.reported));
    }
  }
}

TEST_F(RemoteConfig, SlowLargeAndForbiddenDocumentsChangeNothing) {
  {
    // Were a frame to wait on the slow server, these frames would not end.
    platform::log::Capture log;
    // The runtime is destroyed at the end of this block with both downloads still open, so ending
    // the game in the middle of a download is exercised too.
    auto rt = start(http("/hang"), https("/hang"));
    rt->runFrames(60);
    EXPECT_EQ(rt->frameCount(), 60u);
    EXPECT_EQ(AdsIdsInitializer::admobBan.get(), "scene-banner") << "start-up went on";
    EXPECT_FALSE(log.contains("AdsIds: Descriptor downloaded"));
    EXPECT_GT(rt->runningRoutineCount(), 0u) << "both downloads still wait";
  }
  struct Case {
    std::string url;
    const char* why;
  };
  // Each address is used for both documents, and one line with the reason is enough. The limit is
  // 512 times 1024 bytes; the 302 shows that a redirect is reported as a failure instead of
  // followed.
  for (const Case& c : {Case{https("/big"), "larger than the limit of 524288 bytes"},
                        Case{http("/to-text"), "HTTP status 302"},
                        Case{"http://example.invalid/config.json", "is neither an https address"},
                        Case{"file:///etc/passwd", "is neither an https address"},
                        Case{"", "is neither an https address"}}) {
    SCOPED_TRACE(c.url);
    platform::log::Capture log;
    auto rt = start(c.url, c.url);
    ASSERT_TRUE(settle(*rt));
    EXPECT_TRUE(mentions(log, c.why)) << (log.lines().empty() ? "" : log.lines().back().text);
    // All these starts share one data folder, so a counter written by any of them would still be
    // found in the later rounds.
    EXPECT_FALSE(rt->prefs().hasKey(keys::updateCounter));
    EXPECT_FALSE(AdsIdsInitializer::CB_Promotion.get());
  }
}

// Needs no server or runtime, because storedValues() only turns an entry into a list of keys and
// values.
TEST(AdIdsStore, UpdateAdIdsWritesEveryKeyInItsOrderFromItsField) {
  AdIdsObject e;
  e.AppTitle = "T";
  e.app_Id = "id";
  e.updateCounter = 3;
  // The sequence and banner fields get the distinct numbers 10 to 16, and the strings differ as
  // well, so two fields swapped in the mapping cannot go unnoticed.
  e.pause_ads_sequence = 10;
  e.menu_ads_sequence = 11;
  e.selection_ads_sequence = 12;
  e.gameEnd_ads_sequence = 13;
  e.rewarded_ads_sequence = 14;
  e.show_banner = 15;
  e.banner_type = 16;
  e.admobBanner = "ab";
  e.admobInterstial = "ai";
  e.admobRewarded = "ar";
  e.unityId = "u";
  e.LovinID = "l";
  e.ironSourceId = "is";
  e.chartboostAppID = "ci";
  e.chartboostAppSignature = "cs";
  using V = AdsIdsInitializer::StoredValue;
  // A vector of pairs rather than a map, so the comparison covers the order and the number of keys
  // as well as their values.
  const std::vector<std::pair<std::string_view, V>> expected = {
      {"AppTitle", V("T")},
      {"app_Id", V("id")},
      {"updateCounter", V(3)},
      {"pause_ads_sequence", V(10)},
      {"menu_ads_sequence", V(11)},
      {"selection_ads_sequence", V(12)},
      {"gameEnd_ads_sequence", V(13)},
      {"rewarded_ads_sequence", V(14)},
      {"show_banner", V(15)},
      {"banner_type", V(16)},
      {"admobBanner", V("ab")},
      {"admobInterstial", V("ai")},
      {"admobRewarded", V("ar")},
      {"unityId", V("u")},
      {"LovinID", V("l")},
      {"ironSourceId", V("is")},
      {"chartboostAppID", V("ci")},
      {"chartboostAppSignature", V("cs")}};
  EXPECT_EQ(AdsIdsInitializer::storedValues(e), expected);
}

}  // namespace
