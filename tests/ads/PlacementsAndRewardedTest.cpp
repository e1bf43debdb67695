// Interstitial placements and the rewarded-video flow on the desktop stand-in, with networks
// scripted to have an ad or not: which network each chain shows, which networks it asks to
// load, the first activation of the run, the promotion switch, two placements in one frame,
// the rewards paid before the video, the internet test on every entry point and where the
// results go.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ads/AdmobInititializer.h"
#include "ads/AdsIdsInitializer.h"
#include "ads/CallingAds.h"
#include "ads/RewardedVideoAdCaller.h"
#include "ads/RewardedVideoCallback.h"
#include "ads/RewardedVideoPopupForConfirmation.h"
#include "ads/WatchRewardedVideoCaller.h"
#include "core/LevelRewards.h"
#include "core/StoredKeys.h"
#include "diagnostics/ToastMessage.h"
#include "economy/DestroyableVideoAdCaller.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ads/StandInAds.h"
#include "engine/ui/ToastSystem.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Reachability.h"
#include "support/Fixtures.h"

using engine::AdNetwork;
using engine::StandInAds;
using test_support::object;
using test_support::play;

namespace {

// Hears the results of the videos it asked for.
class VideoRequester : public engine::Behaviour {
 public:
  // Kept apart so that a test can tell a watched video, a failed one and no result at all. A sum
  // of 0 proves that neither message came, as both only go up.
  int watched = 0, failed = 0;
  void VideoWatches() { ++watched; }
  void RewardedVideoFailed() { ++failed; }
  // Results arrive as messages by method name, so the strings here must match the names the sender
  // uses. A handler left out of this list would leave its counter at 0.
  void methods(engine::Methods& m) override {
    m("VideoWatches", &VideoRequester::VideoWatches);
    m("RewardedVideoFailed", &VideoRequester::RewardedVideoFailed);
  }
};
SALON_COMPONENT(VideoRequester);

// The scene's wallet, as the economy's coin handler would be.
class CountingWallet : public engine::Behaviour, public level_rewards::Wallet {
 public:
  // Flat coins and doublings are counted separately because the entry points pay differently: a
  // requester adds 20, while the "DoubleCoin" button doubles and adds nothing.
  int added = 0, doublings = 0;
  void GenerateCoin(engine::Transform&) override {}
  void GenerateCoin_Star(engine::Transform&) override {}
  void AddSimpleCoin(int amount) override { added += amount; }
  void DoubleTheEarnCoin() override { ++doublings; }

 protected:
  // Registers itself as it wakes, so a payment made after the scene is loaded lands in these
  // counters. Each begin() loads the scene again and so starts with a new wallet at zero.
  void Awake() override { level_rewards::setWallet(*this, *this); }
};
SALON_COMPONENT(CountingWallet);

// The order of the objects matters. "DoubleCoin" comes after AdsManager, so its
// WatchRewardedVideoCaller is the one that ends up as the shared instance. The two placements are
// inactive because switching one on is what runs its chain, and "Confirm" is inactive until a
// request opens it.
const char* kScene = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "CountingWallet"}]},
  {"name": "AdsManager", "components": [{"type": "AdsIdsInitializer", "adsIdsVantorLink": "",
     "CB_permissionUrl": "", "selection_ads_sequence": 0, "rewarded_ads_sequence": 0}],
   "children": [
    {"name": "Admob", "components": [{"type": "AdmobInititializer"}]},
    {"name": "IronSource", "components": [{"type": "IronSourceAdsIntitializer"}]},
    {"name": "LovinAds", "components": [{"type": "LovinAdsInititializer"}]},
    {"name": "ChartBoost", "components": [{"type": "ChartBoostListeners"}]},
    {"name": "RewardedVideo", "components": [{"type": "WatchRewardedVideoCaller"}]}]},
  {"name": "Item", "components": [{"type": "RewardedVideoAdCaller"}, {"type": "VideoRequester"}]},
  {"name": "Other", "components": [{"type": "RewardedVideoAdCaller"}, {"type": "VideoRequester"}]},
  {"name": "Asking", "components": [{"type": "RewardedVideoAdCaller", "showPopup": true},
     {"type": "VideoRequester"}]},
  {"name": "Confirm", "active": false,
   "components": [{"type": "RewardedVideoPopupForConfirmation"}]},
  {"name": "DoubleCoin", "components": [{"type": "WatchRewardedVideoCaller"},
     {"type": "VideoRequester"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Count", "components": [{"type": "UiRect"}, {"type": "Text"}]},
    {"name": "Count1", "components": [{"type": "UiRect"}, {"type": "Text"}]},
    {"name": "Bar1", "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "Bar2", "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "Look", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}],
     "children": [
      {"name": "Watch_video", "components": [{"type": "UiRect"},
        {"type": "DestroyableVideoAdCaller", "_Prefvalue": 2, "_CountText": "@Canvas/Count#Text",
         "_CountText1": "@Canvas/Count1#Text", "health1": "@Canvas/Bar1#Image",
         "health2": "@Canvas/Bar2#Image"}]}]}]},
  {"name": "Placement", "active": false,
   "components": [{"type": "CallingAds", "AdsType": "Selection"}]},
  {"name": "Placement2", "active": false,
   "components": [{"type": "CallingAds", "AdsType": "Menu"}]}
]})";

// `rt` owns everything in a run. `ads` and the references that on() returns point into it, so they
// are valid only until rt.reset() or the next begin(). The log capture belongs to the test instead
// and keeps its lines across several runs.
struct Placements : ::testing::Test {
  std::unique_ptr<engine::Runtime> rt;
  StandInAds* ads = nullptr;
  platform::log::Capture log;

  // The networks in `ready` fill every load, the others none; after 2 s every network has
  // loaded what its adapter asked for at start.
  void begin(const std::set<AdNetwork>& ready) {
    // The new runtime is built before the assignment frees the old one, so tests that loop call
    // rt.reset() at the end of each pass to keep two from existing at once.
    rt = std::make_unique<engine::Runtime>(test_support::fixtureOptions());
    platform::Reachability::force(true);
    ads = rt->system<StandInAds>();
    for (int i = 0; i < engine::kAdNetworkCount; ++i) {
      const auto n = static_cast<AdNetwork>(i);
      // Set before the scene is loaded, since the adapters' first loads come at start. A fill rate
      // of 1.0 fills every load and 0.0 none.
      ads->config(n) = {ready.count(n) ? 1.0 : 0.0, 1.0};
    }
    // With automatic closing off, an ad stays up until the test ends it with closeShown(),
    // skipShown() or failShown(), so shown() can be checked at leisure.
    ads->setAutoClose(false);
    rt->loadSceneDocument(nlohmann::json::parse(kScene), "Ads");
    play(*rt, 2.f);
  }
  // Changes only the fill rate, so what has already loaded stays as it is. A load asked for just
  // before this call still fills, which the chain test relies on to see who was asked.
  void everyNetworkFills() {
    for (int i = 0; i < engine::kAdNetworkCount; ++i)
      ads->config(static_cast<AdNetwork>(i)).fillRate = 1.0;
  }
  bool logHas(std::string_view part) const {
    for (const auto& l : log.lines())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  // shown() is null while no ad is up, and "none" lets the case tables state that like a network
  // name.
  std::string shownNetwork() const { return ads->shown() ? ads->shown()->network : "none"; }
  void enable(const char* name) { object(*rt, name).setActive(true); }
  template <class T>
  T& on(const char* name) {
    // The named object must carry a T, as the pointer is used without a check.
    return *object(*rt, name).getComponent<T>();
  }
  // The toast on screen comes first and the waiting ones follow, so back() is the last in the
  // queue, and comparing the whole list also proves that nothing else was said.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    const engine::ToastQueue& q = rt->system<engine::ToastSystem>()->queue();
    if (const auto* shown = q.current()) out.push_back(shown->text);
    for (const auto& waiting : q.pending()) out.push_back(waiting.text);
    return out;
  }
};

// `lovinAsked` and `ironAsked` tell whether the chain itself must ask that network for a new
// interstitial, apart from what it had loaded at start.
struct ChainCase {
  int selector;
  std::set<AdNetwork> ready;
  std::string shown;
  bool lovinAsked, ironAsked;
};

// Each case runs in a fresh runtime. The selector picks the order of networks, so the same ready
// set can show different ads: AdMob and Unity Ads together give Unity Ads under selector 1. An
// unknown selector such as 7 shows nothing, even with four networks ready, but still counts.
TEST_F(Placements, EachChainShowsTheFirstReadyNetworkAndAsksTheEmptyOnesToLoad) {
  using N = AdNetwork;
  const std::vector<ChainCase> cases = {
      {0, {N::Admob, N::AppLovin}, "AdMob", false, false},
      {0, {N::UnityAds, N::IronSource}, "Unity Ads", true, false},
      {0, {}, "none", true, true},
      {1, {N::UnityAds, N::Admob}, "Unity Ads", false, false},
      {1, {N::IronSource}, "ironSource", true, false},
      // Selector 2 with nothing at the third network but the first one loaded.
      {2, {N::Admob}, "AdMob", true, false},
      {2, {N::UnityAds}, "Unity Ads", true, true},
      {3, {N::Admob, N::AppLovin}, "AdMob", false, true},
      {3, {N::AppLovin}, "AppLovin", false, true},
      {3, {}, "none", true, true},
      {7, {N::Admob, N::UnityAds, N::AppLovin, N::IronSource}, "none", false, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE("selector " + std::to_string(c.selector));
    begin(c.ready);
    // The counter reads 0 after begin() and the first activation shows nothing, so starting from 1
    // makes this activation one that may show an ad.
    AdsIdsInitializer::adsCounter = 1;
    engine::prefs().setInt(stored_keys::selection_ads_sequence, c.selector);
    // Read before the placement runs, because showing an ad uses it up and the checks below need
    // to know what was there.
    const bool lovinHad = ads->appLovin().hasPreloadedInterstitial();
    const bool ironHad = ads->ironSource().isInterstitialReady();
    enable("Placement");
    EXPECT_EQ(shownNetwork(), c.shown);
    EXPECT_EQ(AdsIdsInitializer::adsCounter.get(), 2) << "every activation counts";
    // What was asked to load fills now: it is ready once its load is done.
    everyNetworkFills();
    // Ending the ad as failed leaves its network without a new one, so a network that was shown
    // and not asked to load must end up empty.
    if (ads->shown()) ads->failShown();
    play(*rt, 1.5f);
    // Ready at the end means either asked by the chain, or loaded before and not used. With
    // selector 0 and Unity Ads and ironSource ready, AppLovin had nothing but was asked, so it is
    // ready; ironSource was not asked and keeps its first ad. With selector 3 and only AppLovin
    // ready, AppLovin's ad was shown, so it ends empty.
    EXPECT_EQ(ads->appLovin().hasPreloadedInterstitial(),
              c.lovinAsked || (lovinHad && c.shown != "AppLovin"));
    EXPECT_EQ(ads->ironSource().isInterstitialReady(),
              c.ironAsked || (ironHad && c.shown != "ironSource"));
    rt.reset();
  }
}

// The counter is shared by the placements: the "Menu" one takes it from 0 to 1 without an ad,
// although AdMob has one ready, and that lets the "Selection" one show.
TEST_F(Placements, TheFirstActivationShowsNothingAndTheSecondShows) {
  begin({AdNetwork::Admob});
  ASSERT_EQ(AdsIdsInitializer::adsCounter.get(), 0);
  enable("Placement2");
  EXPECT_EQ(shownNetwork(), "none");
  EXPECT_EQ(AdsIdsInitializer::adsCounter.get(), 1);
  enable("Placement");
  EXPECT_EQ(shownNetwork(), "AdMob");
}

// The promotion runs before the chain. With an ad cached it shows Chartboost although AdMob is
// ready; with none it falls through to AdMob and asks Chartboost to cache one.
TEST_F(Placements, ThePromotionGoesFirstWhenItHasAnAdAndCachesOneWhenNot) {
  struct Case {
    bool cached;
    std::string shown;
  };
  for (const Case& c : {Case{true, "Chartboost"}, Case{false, "AdMob"}}) {
    SCOPED_TRACE(c.cached ? "cached" : "nothing cached");
    begin({AdNetwork::Admob});
    AdsIdsInitializer::adsCounter = 1;
    AdsIdsInitializer::CB_Promotion = true;
    platform::ChartboostSdk& cb = ads->chartboost();
    if (c.cached) {
      // begin() left Chartboost without fills, so the only ad it can hold is the one cached here,
      // and the time played lets that load finish.
      ads->config(AdNetwork::Chartboost).fillRate = 1.0;
      cb.cacheInterstitial(platform::ChartboostSdk::kMainMenu);
      play(*rt, 1.5f);
    }
    enable("Placement");
    rt->runFrames(1);  // the fifth network puts its ad up in the next frame
    EXPECT_EQ(shownNetwork(), c.shown);
    if (!c.cached) {
      // AdMob's ad is ended first. Chartboost can fill only from here on, so an ad found below
      // comes from the promotion's own request and not from the start.
      ads->failShown();
      ads->config(AdNetwork::Chartboost).fillRate = 1.0;
      play(*rt, 1.5f);
      EXPECT_TRUE(cb.hasInterstitial(platform::ChartboostSdk::kMainMenu))
          << "the promotion asked for an ad for the next time";
    }
    rt.reset();
  }
}

// No frame runs between the two activations. The first takes the counter from 1 to 2 and shows
// AdMob; the second takes it to 3 and shows nothing, so Unity Ads still has its ad.
TEST_F(Placements, TwoPlacementsInOneFrameShowOneAdAndBothCount) {
  begin({AdNetwork::Admob, AdNetwork::UnityAds});
  AdsIdsInitializer::adsCounter = 1;
  enable("Placement");
  enable("Placement2");
  EXPECT_EQ(shownNetwork(), "AdMob");
  EXPECT_EQ(AdsIdsInitializer::adsCounter.get(), 3);
  EXPECT_TRUE(ads->unityAds().isReady()) << "the second placement left the other ads alone";
}

// Unity Ads has an ad ready, so a chain that went on past the missing adapter would show it.
// "none" therefore proves that the chain stopped, and the activation is counted all the same.
TEST_F(Placements, AChainThatFailsIsReportedAndEndsThere) {
  begin({AdNetwork::UnityAds});
  AdsIdsInitializer::adsCounter = 1;
  object(*rt, "AdsManager/Admob").setActive(false);
  engine::destroy(&object(*rt, "AdsManager/Admob"));
  rt->runFrames(1);
  enable("Placement");
  EXPECT_EQ(shownNetwork(), "none") << "the chain ended at the first network";
  EXPECT_TRUE(logHas("the AdMob adapter is gone"));
  EXPECT_EQ(AdsIdsInitializer::adsCounter.get(), 2);
}

// ---------------------------------------------------------------- rewarded videos

struct RewardedCase {
  int selector;
  std::set<AdNetwork> ready;
  std::string shown;
};

// The coins are paid when the request is made, so a case with no video also ends with 20. The
// requester then hears exactly one result: a failure with a toast, or a watched video once it has
// been closed.
TEST_F(Placements, EachRewardedChainPlaysTheFirstReadyVideoOrFails) {
  using N = AdNetwork;
  const std::vector<RewardedCase> cases = {
      {0, {N::Admob, N::UnityAds}, "AdMob"},
      {0, {N::AppLovin, N::IronSource}, "AppLovin"},
      {0, {}, "none"},
      {1, {N::Admob, N::UnityAds}, "Unity Ads"},
      {1, {N::IronSource}, "ironSource"},
      {2, {N::AppLovin, N::Admob}, "AppLovin"},
      {2, {N::Admob, N::IronSource}, "AdMob"},
      {3, {N::UnityAds, N::Admob}, "Unity Ads"},
      {3, {N::AppLovin}, "AppLovin"},
      {3, {}, "none"},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE("selector " + std::to_string(c.selector) + " shows " + c.shown);
    begin(c.ready);
    engine::prefs().setInt(stored_keys::rewarded_ads_sequence, c.selector);
    on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
    // The new ad the chain asked of the first network fills: no late failure comes from it.
    everyNetworkFills();
    EXPECT_EQ(on<CountingWallet>("Wallet").added, 20) << "the coins come before the video";
    EXPECT_EQ(shownNetwork(), c.shown);
    // The failure is not checked in the same call: a frame is run first so that the message can
    // arrive.
    rt->runFrames(1);
    auto& item = on<VideoRequester>("Item");
    if (c.shown == "none") {
      EXPECT_EQ(item.failed, 1);
      ASSERT_FALSE(toasts().empty());
      EXPECT_EQ(toasts().back(), "Sorry,No Video Available");
    } else {
      // The video must play to its end before it is closed, or it would not count as watched. The
      // half second after closing lets the result reach the requester.
      play(*rt, 5.5f);
      ads->closeShown();
      play(*rt, 0.5f);
      EXPECT_EQ(item.watched, 1) << "the video was watched to its end";
      EXPECT_EQ(item.failed, 0);
    }
    rt.reset();
  }
}

TEST_F(Placements, NoInternetAtEachEntryPointPaysNothingAndSaysSo) {
  struct Case {
    const char* entry;
    std::string toast;
  };
  for (const Case& c :
       {Case{"requester", "No, Network Available"}, Case{"caller", "Sorry,No Internet Connection"},
        Case{"DoubleCoin", "Sorry,No Internet Connection"}}) {
    SCOPED_TRACE(c.entry);
    begin({AdNetwork::Admob});
    // Switched off only after begin(), so AdMob already holds a loaded video and nothing but the
    // internet test can stop the request.
    platform::Reachability::force(false);
    const std::string entry = c.entry;
    if (entry == "requester")
      on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
    else if (entry == "caller")
      on<WatchRewardedVideoCaller>("AdsManager/RewardedVideo").CallRewardedAd();
    else
      object(*rt, "DoubleCoin").sendMessage("CallRewardedAd");
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(on<CountingWallet>("Wallet").added, 0);
    EXPECT_EQ(on<CountingWallet>("Wallet").doublings, 0);
    EXPECT_EQ(shownNetwork(), "none");
    EXPECT_TRUE(object(*rt, "DoubleCoin").activeSelf()) << "the button stays for a retry";
    rt.reset();
  }
}

// The same load is tried offline and then online, so the only difference between the empty result
// and the filled one is the connection.
TEST_F(Placements, TheStandInFillsNothingWhileOffline) {
  begin({AdNetwork::IronSource});
  platform::Reachability::force(false);
  // Uses up the ad loaded by begin(). Otherwise the network would still be ready and the offline
  // load would prove nothing.
  ads->ironSource().showInterstitial();
  rt->runFrames(1);
  ads->ironSource().loadInterstitial();
  play(*rt, 1.5f);
  EXPECT_FALSE(ads->ironSource().isInterstitialReady());
  platform::Reachability::force(true);
  ads->ironSource().loadInterstitial();
  play(*rt, 1.5f);
  EXPECT_TRUE(ads->ironSource().isInterstitialReady());
}

// An unknown selector still pays the 20 coins, but no video plays, and the requester hears neither
// success nor failure. The second played gives a late message time to show up.
TEST_F(Placements, SelectorSevenPaysAndAsksNoNetwork) {
  begin({AdNetwork::Admob, AdNetwork::UnityAds});
  engine::prefs().setInt(stored_keys::rewarded_ads_sequence, 7);
  on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
  play(*rt, 1.f);
  EXPECT_EQ(on<CountingWallet>("Wallet").added, 20);
  EXPECT_EQ(shownNetwork(), "none");
  EXPECT_EQ(on<VideoRequester>("Item").failed + on<VideoRequester>("Item").watched, 0);
  EXPECT_TRUE(toasts().empty());
}

// A skip is neither a watched video nor a failed one. The requester gets no message, so code
// waiting for one must not count on an answer every time.
TEST_F(Placements, ASkippedUnityVideoSendsNoMessage) {
  begin({AdNetwork::UnityAds});
  engine::prefs().setInt(stored_keys::rewarded_ads_sequence, 3);
  on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
  ASSERT_EQ(shownNetwork(), "Unity Ads");
  play(*rt, 1.f);
  ASSERT_TRUE(ads->skipShown());
  play(*rt, 0.5f);
  EXPECT_EQ(on<VideoRequester>("Item").failed + on<VideoRequester>("Item").watched, 0);
  EXPECT_TRUE(log.contains("Ad Skipped"));
}

TEST_F(Placements, DoubleCoinDoublesOnceAndARequesterAfterItStillAddsTwenty) {
  begin({AdNetwork::Admob});
  // The "DoubleCoin" copy started last, as it does in a level scene.
  ASSERT_EQ(&WatchRewardedVideoCaller::instance.get()->gameObject(), &object(*rt, "DoubleCoin"));
  auto& wallet = on<CountingWallet>("Wallet");
  object(*rt, "DoubleCoin").sendMessage("CallRewardedAd");
  EXPECT_EQ(wallet.doublings, 1);
  EXPECT_EQ(wallet.added, 0);
  EXPECT_FALSE(object(*rt, "DoubleCoin").activeSelf()) << "it pays once per pop-up";
  play(*rt, 5.5f);
  ads->closeShown();
  play(*rt, 0.5f);
  // The result reaches the object although paying switched it off above.
  EXPECT_EQ(on<VideoRequester>("DoubleCoin").watched, 1) << "the button heard its own video";

  on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
  EXPECT_EQ(wallet.doublings, 1) << "a locked item's video never doubles the level's coins";
  EXPECT_EQ(wallet.added, 20);
}

// Results go to whoever asked last, not to whoever started the video. "Other" asks while Item's
// video plays, finds none and hears a failure; when Item's video ends, "Other" hears that too, and
// "Item" hears nothing.
TEST_F(Placements, LateResultsGoToTheNewestRequesterAndNeverToAGoneOne) {
  begin({AdNetwork::UnityAds});
  engine::prefs().setInt(stored_keys::rewarded_ads_sequence, 1);
  on<RewardedVideoAdCaller>("Item").CallRewardedVideo();
  ASSERT_EQ(shownNetwork(), "Unity Ads");
  on<RewardedVideoAdCaller>("Other").CallRewardedVideo();  // while the first video plays
  everyNetworkFills();
  play(*rt, 5.5f);
  ads->closeShown();
  play(*rt, 0.5f);
  EXPECT_EQ(on<VideoRequester>("Item").watched, 0);
  EXPECT_EQ(on<VideoRequester>("Other").watched, 1);
  EXPECT_EQ(on<VideoRequester>("Other").failed, 1) << "its own request found no video";

  // A frame is run after destroying the requester so that it is gone when the result is sent. The
  // result must then be logged and dropped, not delivered.
  engine::destroy(&object(*rt, "Other"));
  rt->runFrames(1);
  RewardedVideoCallback::send(RewardedVideoCallback::kVideoWatches);
  EXPECT_TRUE(logHas("\"VideoWatches\" dropped: the requester is gone"));
}

TEST_F(Placements, AVideoOverlaysRequestAddsTwentyAndCountsUnderItsName) {
  begin({AdNetwork::Admob});
  auto& overlay = on<DestroyableVideoAdCaller>("Canvas/Look/Watch_video");
  overlay.CallRewardedVideo();
  EXPECT_EQ(on<CountingWallet>("Wallet").added, 20);
  EXPECT_EQ(on<CountingWallet>("Wallet").doublings, 0) << "\"DoubleCoin\" started last";
  ASSERT_EQ(shownNetwork(), "AdMob");
  play(*rt, 5.5f);
  ads->closeShown();
  play(*rt, 0.5f);
  // The count is kept under a key made from the object's name, so renaming the object in a scene
  // would start a new count. One watched video raises both stored numbers to 1.
  EXPECT_EQ(engine::prefs().getInt(stored_keys::objectKey("Watch_video")), 1);
  EXPECT_EQ(engine::prefs().getInt(stored_keys::Zelvispa), 1);

  // The offline retry must add nothing: the wallet stays at the 20 of the first request.
  platform::Reachability::force(false);
  overlay.CallRewardedVideo();
  ASSERT_FALSE(toasts().empty());
  EXPECT_EQ(toasts().back(), "No, Network Available");
  EXPECT_EQ(on<CountingWallet>("Wallet").added, 20);
}

// With showPopup set, the request only opens the window; payment and video wait for
// ShowRewardedAd(). The result still goes to "Asking", which made the request, and not to the
// pop-up.
TEST_F(Placements, TheConfirmationPopUpRequestsOnceAndCloses) {
  begin({AdNetwork::Admob});
  on<RewardedVideoAdCaller>("Asking").CallRewardedVideo();
  ASSERT_TRUE(object(*rt, "Confirm").activeSelf()) << "found in the scene at its wake";
  EXPECT_EQ(on<CountingWallet>("Wallet").added, 0) << "nothing is paid before the confirmation";
  on<RewardedVideoPopupForConfirmation>("Confirm").ShowRewardedAd();
  EXPECT_FALSE(object(*rt, "Confirm").activeSelf());
  EXPECT_EQ(on<CountingWallet>("Wallet").added, 20);
  EXPECT_EQ(on<CountingWallet>("Wallet").doublings, 0);
  EXPECT_EQ(shownNetwork(), "AdMob");
  play(*rt, 5.5f);
  ads->closeShown();
  play(*rt, 0.5f);
  EXPECT_EQ(on<VideoRequester>("Asking").watched, 1);
}

}  // namespace
