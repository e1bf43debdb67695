// The ad network adapters on the desktop stand-in, with scripted networks: loads that take
// their time and their fill, events that always come in a later frame, the test ad that takes
// every tap and closes only after its time, and the adapters' handling of what the networks
// report (one reward per watched video, banners, the third network's texts, audio).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdmobInititializer.h"
#include "ads/AdsIdsInitializer.h"
#include "ads/ChartBoostListeners.h"
#include "ads/IronSourceAdsIntitializer.h"
#include "ads/IronSourceInterstial.h"
#include "ads/LovinAdsInititializer.h"
#include "ads/RewardedVideoCallback.h"
#include "ads/test.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/ads/StandInAds.h"
#include "engine/ads/StandInIronSource.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/ToastSystem.h"
#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/Fixtures.h"

using engine::AdNetwork;
using engine::StandInAds;
using test_support::object;
using test_support::play;

namespace {

// A requester of rewarded videos, and a button of the scene under the ads.
class AdProbe : public engine::Behaviour {
 public:
  // These are counters, not flags, so a reward paid twice shows as 2 and fails the tests that
  // expect exactly 1.
  int watched = 0, failed = 0, clicked = 0;
  void VideoWatches() { ++watched; }
  void RewardedVideoFailed() { ++failed; }
  void Clicked() { ++clicked; }
  // The strings are the names other code calls by: the scene's button names "Clicked" in its
  // onClick, and the reward callbacks reach the probe by method name. Renaming a function here is
  // harmless, but changing its string cuts the link without a compile error.
  void methods(engine::Methods& m) override {
    m("VideoWatches", &AdProbe::VideoWatches);
    m("RewardedVideoFailed", &AdProbe::RewardedVideoFailed);
    m("Clicked", &AdProbe::Clicked);
  }
};
// The scene text below asks for this component by its type name, so it has to be registered before
// the scene is loaded.
SALON_COMPONENT(AdProbe);

// `holderValues` is pasted straight after the last value of the AdsIdsInitializer object, so it
// must be empty or begin with a comma, as in `, "showBanner": "hideBanner"`; otherwise the JSON
// does not parse. The button "Whole" is stretched over the entire canvas, so a tap that no ad
// takes counts as a click on the probe wherever it lands.
std::string scene(const std::string& holderValues = "") {
  return R"({"objects": [
    {"name": "Probe", "components": [{"type": "AdProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
      {"name": "Whole", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#FFFFFF"},
        {"type": "Button", "onClick": [{"target": "@Probe", "method": "Clicked"}]}]}]},
    {"name": "AdsManager", "components": [{"type": "AdsIdsInitializer", "adsIdsVantorLink": "",
       "CB_permissionUrl": "", "admobBanner": "unit-b", "adsPosition": "Bottom")" +
         holderValues + R"(}],
     "children": [
      {"name": "Admob", "components": [{"type": "AdmobInititializer"}]},
      {"name": "IronSource", "components": [{"type": "IronSourceAdsIntitializer"}]},
      {"name": "LovinAds", "components": [{"type": "LovinAdsInititializer"}]},
      {"name": "ChartBoost", "components": [{"type": "ChartBoostListeners"}]},
      {"name": "Panel", "components": [{"type": "test"}]}]}
  ]})";
}

// Each test calls begin() first, as `rt`, `ads` and `probe` are null until then. The two raw
// pointers belong to the runtime and dangle after `rt.reset()`. The log capture belongs to the
// fixture instead, so its lines outlive a runtime and pile up over the rounds of a looping test
// unless cleared.
struct Ads : ::testing::Test {
  std::unique_ptr<engine::Runtime> rt;
  StandInAds* ads = nullptr;
  AdProbe* probe = nullptr;
  platform::log::Capture log;

  // Every network loads in `loadSeconds` of game time and fills, unless a test scripts it.
  void begin(const std::string& holderValues = "", double loadSeconds = 1.0) {
    // The new runtime is built before the assignment frees the old one. Tests that call begin() in
    // a loop therefore reset `rt` at the end of each round, so that two runtimes never exist side
    // by side.
    rt = std::make_unique<engine::Runtime>(test_support::fixtureOptions());
    ads = rt->system<StandInAds>();
    // The delays are set before the scene loads because the adapters ask for their first ads as
    // they start. With the default of 1 s, tests play 1.5 s before they expect a loaded ad.
    for (int i = 0; i < engine::kAdNetworkCount; ++i)
      ads->config(static_cast<AdNetwork>(i)) = {1.0, loadSeconds};
    // The ad stays up until a test closes, skips or fails it, so the checks do not race against an
    // ad that leaves by itself.
    ads->setAutoClose(false);
    rt->loadSceneDocument(nlohmann::json::parse(scene(holderValues)), "Ads");
    probe = object(*rt, "Probe").getComponent<AdProbe>();
  }
  // Results of rewarded videos go to this static target. A test that leaves this call out
  // exercises the case of a result with nobody waiting for it.
  void requestFromProbe() { RewardedVideoCallback::callBackObject = &probe->gameObject(); }
  // A tap at canvas pixel (x, y) (y down), on a 1280x720 window.
  void tap(float x, float y) {
    // Scales from the 1920x1080 canvas to the window: the canvas centre (960, 540) becomes (640,
    // 360).
    const engine::Vec2 pixel{x * 1280 / 1920, y * 720 / 1080};
    // Down and Up are both queued before the single frame runs, so one call is a complete tap and
    // costs one frame of game time.
    engine::Input::current().pushPointer(engine::PointerAction::Down, pixel);
    engine::Input::current().pushPointer(engine::PointerAction::Up, pixel);
    rt->runFrames(1);
  }
  // Aims at the middle of the close button. It does not check that the ad went away, since one
  // test taps too early on purpose.
  void tapClose() {
    const auto& b = engine::TestAd::kCloseButton;
    tap(b.x + b.w / 2, b.y + b.h / 2);
  }
  // Gives the toast on screen first and then the waiting ones, so a test can see a message whose
  // turn has not come yet. With no toast at all the list is empty.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    const engine::ToastQueue& q = rt->system<engine::ToastSystem>()->queue();
    if (const auto* shown = q.current()) out.push_back(shown->text);
    for (const auto& waiting : q.pending()) out.push_back(waiting.text);
    return out;
  }
  // Dereferences the adapter's static instance, which is set only when its start-up succeeds. Run
  // at least one frame after begin() before using it.
  static AdmobInititializer& admob() { return *AdmobInititializer::_instance.get().get(); }
};

TEST_F(Ads, LoadsTakeTheirTimeAndFillAsScripted) {
  begin();
  platform::IronSourceSdk& iron = ads->ironSource();
  int ready = 0, failedLoads = 0, showFailures = 0;
  iron.onInterstitialAdReadyEvent.add([&] { ++ready; });
  iron.onInterstitialAdLoadFailedEvent.add(
      [&](const platform::IronSourceError&) { ++failedLoads; });
  iron.onInterstitialAdShowFailedEvent.add(
      [&](const platform::IronSourceError&) { ++showFailures; });
  play(*rt, 1.5f);  // the adapter's own first load
  ASSERT_EQ(ready, 1);
  iron.showInterstitial();
  EXPECT_TRUE(ads->adOnScreen());
  EXPECT_FALSE(iron.isInterstitialReady()) << "a show uses up the loaded ad";
  ASSERT_TRUE(ads->failShown());
  rt->runFrames(2);

  // The outcomes are used in order: the load just below takes `false` and fails, the later one
  // takes `true` and fills, which brings `ready` to 2. Another load of this network in between
  // would shift them.
  ads->scriptFills(AdNetwork::IronSource, {false, true});
  iron.loadInterstitial();
  // Brackets the 1 s delay: at 0.9 s nothing may have happened, and 0.2 s later, at 1.1 s, the
  // failure must have arrived.
  play(*rt, 0.9f);
  EXPECT_EQ(failedLoads, 0) << "a load ends after its delay, not before";
  play(*rt, 0.2f);
  EXPECT_EQ(failedLoads, 1) << "no fill fails after the delay";
  EXPECT_FALSE(iron.isInterstitialReady());
  iron.showInterstitial();
  EXPECT_FALSE(ads->adOnScreen());
  EXPECT_EQ(showFailures, 0) << "events never come inside the call that caused them";
  rt->runFrames(1);
  EXPECT_EQ(showFailures, 1) << "a show with nothing loaded reports a show failure";
  iron.loadInterstitial();
  play(*rt, 1.1f);
  EXPECT_EQ(ready, 2);
  EXPECT_TRUE(iron.isInterstitialReady());
}

TEST_F(Ads, TheTestAdTakesEveryTapClosesAfterItsTimeAndPausesAudio) {
  begin();
  // A control tap: it proves that the button can be reached, without which the unchanged count
  // under the ad would mean nothing. Its frame also lets the adapters start.
  tap(960, 540);
  ASSERT_EQ(probe->clicked, 1) << "the scene's button works while no ad is up";
  play(*rt, 1.5f);
  ASSERT_TRUE(admob().HasAdmobInterstialAvaible());
  admob().ShowAdmobInterstialAd();
  const engine::TestAd* ad = ads->shown();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->network, "AdMob");
  EXPECT_EQ(ad->kind, "Interstitial");
  EXPECT_EQ(ad->marks, "Child-directed \xC2\xB7 Non-personalised");
  EXPECT_TRUE(engine::Audio::allPaused());
  EXPECT_TRUE(platform::AdNetworks::adOnScreen());

  // Two taps away from the close button and a Back press, each of which the ad has to swallow. The
  // click count stays at 1 and Back does not read as pressed.
  tap(960, 540);
  tap(100, 1000);
  engine::Input::current().pushKey(engine::Key::Back, true);
  engine::Input::current().pushKey(engine::Key::Back, false);
  // Together with the three one-frame taps this leaves a little under one of the ad's 5 seconds,
  // which secondsLeft() reports as 1. The close tap therefore still has to be ignored.
  play(*rt, 4.f);
  tapClose();
  EXPECT_EQ(probe->clicked, 1) << "no tap reaches the scene under the ad";
  EXPECT_FALSE(engine::Input::getKeyDown(engine::Key::Back));
  ASSERT_NE(ads->shown(), nullptr) << "the close button does not work before 5 s";
  EXPECT_EQ(ads->shown()->secondsLeft(), 1);
  play(*rt, 1.f);
  tapClose();
  EXPECT_EQ(ads->shown(), nullptr);
  EXPECT_FALSE(engine::Audio::allPaused());
  EXPECT_EQ(probe->clicked, 1);
  // The ad leaves the screen inside the tap's frame, but the network's events come a frame later,
  // so the log is read only after this one.
  rt->runFrames(1);
  EXPECT_TRUE(log.contains("HandleAdOpened event received"));
  EXPECT_TRUE(log.contains("HandleAdClosed event received"));
  // The interstitial is asked for once per adapter start: it stays used up.
  play(*rt, 5.f);
  EXPECT_FALSE(admob().HasAdmobInterstialAvaible());
  tap(960, 540);
  EXPECT_EQ(probe->clicked, 2);
}

TEST_F(Ads, AHeadlessTestAdClosesItself) {
  begin();
  ads->setAutoClose(true);
  play(*rt, 1.5f);
  admob().ShowAdmobInterstialAd();
  // Brackets the automatic close: the ad is still up 7.5 s after it was shown and gone by 8.1 s.
  play(*rt, 7.5f);
  EXPECT_NE(ads->shown(), nullptr);
  play(*rt, 0.6f);
  EXPECT_EQ(ads->shown(), nullptr);
}

TEST_F(Ads, ThreeRequestsAndOneWatchedVideoPayOnce) {
  begin();
  requestFromProbe();
  play(*rt, 1.5f);
  // The start-up request has already loaded a video by now. If every further request added its own
  // reward handler, the single video shown below would pay several times.
  admob().CallRewardBasedVideo();
  admob().CallRewardBasedVideo();
  admob().CallRewardBasedVideo();
  ASSERT_TRUE(admob().HasRewardedAvaiable());
  admob().ShowRewardedAds();
  ASSERT_NE(ads->shown(), nullptr);
  EXPECT_TRUE(ads->shown()->rewarded);
  EXPECT_FALSE(ads->skipShown()) << "the first network offers no skip";
  // The reward is due when the 5 s are over, not when the ad is closed: nothing at 4 s, one at 5.2
  // s with the ad still open, and still one after the close.
  play(*rt, 4.f);
  EXPECT_EQ(probe->watched, 0) << "the reward comes only at the end";
  play(*rt, 1.2f);
  EXPECT_EQ(probe->watched, 1);
  tapClose();
  rt->runFrames(2);
  EXPECT_EQ(probe->watched, 1);
  // The exact counts show that the handlers themselves ran once, which the probe's own counter
  // could not tell apart from repeats dropped on the way.
  EXPECT_EQ(log.count("HandleRewardBasedVideoRewarded event received for 1 coins"), 1);
  EXPECT_EQ(log.count("HandleRewardBasedVideoStarted event received"), 1);
}

TEST_F(Ads, RewardedFailuresToastAndTellTheRequesterIfThereIsOne) {
  begin();
  // Scripted before the first play so that the start-up requests already fail. Ten entries are
  // meant to outlast the loads made here, because the configured default is to fill.
  ads->scriptFills(AdNetwork::Admob, std::vector<bool>(10, false));
  play(*rt, 1.5f);  // the start-up's own request fails: a toast, and no requester to tell
  EXPECT_EQ(toasts(), std::vector<std::string>{"Rewarded Ad Failed"});
  EXPECT_TRUE(
      log.contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  EXPECT_EQ(probe->failed, 0);

  requestFromProbe();
  admob().CallRewardBasedVideo();
  play(*rt, 1.1f);
  EXPECT_EQ(probe->failed, 1);

  // A late result for a requester that went with its scene is dropped with a log line, never
  // sent to freed memory.
  engine::destroy(&probe->gameObject());
  // Lets the destruction take effect before the next result comes in. `probe` must not be used
  // from here on.
  rt->runFrames(1);
  admob().CallRewardBasedVideo();
  play(*rt, 1.1f);
  EXPECT_TRUE(
      log.contains("RewardedVideoCallback: \"RewardedVideoFailed\" dropped: the requester is gone "
                   "(destroyed with its scene)"));
}

TEST_F(Ads, BannersFollowTheConfiguration) {
  struct Case {
    std::string values;
    bool made;
    platform::AdSize size;
  };
  // The three cases are a banner switched off, a named size, and neither value given, which must
  // yield the standard size.
  for (const Case& c :
       {Case{R"(, "showBanner": "hideBanner")", false, platform::AdSize::Banner},
        Case{R"(, "bannerType": "Smart_Banner")", true, platform::AdSize::SmartBanner},
        Case{"", true, platform::AdSize::Banner}}) {
    SCOPED_TRACE(c.values);
    begin(c.values);
    // The adapter starts in this frame; before it there is neither an instance for admob() nor a
    // banner view to check.
    rt->runFrames(1);
    ASSERT_EQ(AdmobInititializer::bannerView != nullptr, c.made);
    // The calls come before the 1 s load has ended, and the last one must win once it has. In the
    // case without a view they must simply do nothing.
    admob().ShowBanner();
    admob().HideBanner();
    admob().ShowBanner();
    play(*rt, 1.1f);
    ASSERT_EQ(ads->banners().size(), c.made ? 1u : 0u);
    if (!c.made) {
      rt.reset();
      continue;
    }
    const auto& b = *ads->banners()[0];
    EXPECT_EQ(b.size, c.size);
    EXPECT_TRUE(b.visible && b.loaded);
    EXPECT_EQ(b.adUnit, "unit-b");
    // A banner takes the taps on it; the rest of the screen is the scene's.
    const auto box = StandInAds::bannerBox(b);
    // The scene's button lies under the banner too, so a count of 0 shows that the banner took the
    // tap. The second tap, at y 300, is in the upper part of the screen, clear of a banner at the
    // bottom.
    tap(box.x + box.w / 2, box.y + box.h / 2);
    EXPECT_EQ(probe->clicked, 0);
    tap(960, 300);
    EXPECT_EQ(probe->clicked, 1);
    // A second request replaces the view: the first one goes from the screen.
    admob().RequestBanner();
    play(*rt, 1.1f);
    // The list can still hold a view that has been replaced, so its size says nothing here; only
    // banners that are visible and not destroyed are counted.
    int live = 0;
    for (const auto& banner : ads->banners()) live += banner->visible && !banner->destroyed;
    EXPECT_EQ(live, 1);
    rt.reset();
  }
}

TEST_F(Ads, TheThirdNetworksTexts) {
  struct Case {
    const char* event;
    int watched;
    bool reloads;
  };
  // The first text carries an amount of 5 and still has to give a single reward. The two
  // interstitial texts must neither pay nor load a rewarded video.
  for (const Case& c : {Case{"REWARDAPPROVEDINFO|5|Coins", 1, true}, Case{"LOADFAILED", 0, true},
                        Case{"LOADEDINTER", 0, false}, Case{"HIDDENINTER", 0, false}}) {
    SCOPED_TRACE(c.event);
    begin();
    requestFromProbe();
    play(*rt, 1.5f);
    platform::AppLovinSdk& lovin = ads->appLovin();
    ASSERT_TRUE(lovin.isIncentInterstitialReady());
    // The start-up video has to be gone first. Only then does a ready video at the end of the
    // round prove that the text caused a reload.
    lovin.showIncentInterstitial();  // uses the loaded one up
    ASSERT_TRUE(ads->failShown());
    rt->runFrames(1);
    ASSERT_FALSE(lovin.isIncentInterstitialReady());
    object(*rt, "AdsManager/LovinAds")
        .sendMessage("onAppLovinEventReceived", engine::Arg(std::string(c.event)));
    // Checked without running a frame: the message is handled inside the sendMessage call.
    EXPECT_EQ(probe->watched, c.watched);
    play(*rt, 1.1f);
    EXPECT_EQ(lovin.isIncentInterstitialReady(), c.reloads);
    rt.reset();
  }
  // Watched to its end through the network itself: one reward, and a fresh one loaded.
  begin();
  requestFromProbe();
  play(*rt, 1.5f);
  ads->appLovin().showIncentInterstitial();
  // Just past the ad's 5 s, so the video counts as watched before it is closed.
  play(*rt, 5.1f);
  EXPECT_EQ(probe->watched, 1);
  tapClose();
  play(*rt, 1.1f);
  EXPECT_TRUE(ads->appLovin().isIncentInterstitialReady());
}

TEST_F(Ads, TheSecondNetworkPaysOnceHoweverOftenItStarts) {
  begin();
  requestFromProbe();
  // Another start of the network on a scene object: its global events keep one handler each.
  rt->createObject("Again").addComponent<IronSourceAdsIntitializer>();
  // This is a different adapter class that listens to the interstitial events as well. Those
  // therefore end up with two handlers, while the rewarded event keeps one although its adapter
  // was started twice.
  rt->createObject("InterOnly").addComponent<IronSourceInterstial>();
  play(*rt, 2.f);
  platform::IronSourceSdk& iron = ads->ironSource();
  EXPECT_EQ(iron.onRewardedVideoAdRewardedEvent.size(), 1u);
  EXPECT_EQ(iron.onInterstitialAdClosedEvent.size(), 2u) << "one each from the two adapters";
  ASSERT_TRUE(iron.isRewardedVideoAvailable()) << "the rewarded video loads by itself";
  iron.showRewardedVideo();
  play(*rt, 5.1f);
  tapClose();
  rt->runFrames(1);
  EXPECT_EQ(probe->watched, 1);
  // Leaves room for the 1 s load that has to follow the show without any request from the test.
  play(*rt, 2.f);
  EXPECT_TRUE(iron.isRewardedVideoAvailable()) << "and again after each show";

  // A show with none available: the requester hears of it and the player sees the toast.
  ads->scriptFills(AdNetwork::IronSource, std::vector<bool>(20, false));
  // This show uses up the video that is ready, and the no-fill script keeps another from taking
  // its place. The second show below then finds nothing to play.
  iron.showRewardedVideo();
  ASSERT_TRUE(ads->failShown());
  rt->runFrames(2);
  iron.showRewardedVideo();
  rt->runFrames(2);
  EXPECT_GE(probe->failed, 1);
  EXPECT_EQ(toasts().back(), "Rewarded Ad Failed");
}

TEST_F(Ads, TheFifthNetworksInterstitialPausesTheAudioWhileItShows) {
  begin();
  platform::ChartboostSdk& cb = ads->chartboost();
  // The test caches this ad itself and then shows it from the same location, whose name the
  // adapter repeats in each of its log lines.
  cb.cacheInterstitial(platform::ChartboostSdk::kMainMenu);
  play(*rt, 1.1f);
  EXPECT_TRUE(log.contains("didCacheInterstitial: Main Menu"));
  ASSERT_TRUE(cb.hasInterstitial(platform::ChartboostSdk::kMainMenu));
  cb.showInterstitial(platform::ChartboostSdk::kMainMenu);
  rt->runFrames(2);
  EXPECT_TRUE(log.contains("shouldDisplayInterstitial: Main Menu"));
  EXPECT_TRUE(log.contains("didDisplayInterstitial: Main Menu"));
  EXPECT_TRUE(engine::Audio::allPaused());
  play(*rt, 5.1f);
  tapClose();
  rt->runFrames(1);
  EXPECT_TRUE(log.contains("didCloseInterstitial: Main Menu"));
  EXPECT_TRUE(log.contains("didDismissInterstitial: Main Menu"));
  EXPECT_FALSE(engine::Audio::allPaused());

  // A disabled listener hears nothing.
  object(*rt, "AdsManager/ChartBoost").setActive(false);
  // Without this the line logged by the first load would still be found and the check below would
  // fail.
  log.clear();
  cb.cacheInterstitial(platform::ChartboostSdk::kMainMenu);
  play(*rt, 1.1f);
  EXPECT_FALSE(log.contains("didCacheInterstitial: Main Menu"));
  // Disabling must take the handler off the event altogether, not just keep it quiet.
  EXPECT_EQ(cb.didCacheInterstitial.size(), 0u);
}

TEST_F(Ads, TheFourthNetworksResultsOnTheDebugPanel) {
  struct Case {
    const char* line;
    bool skip, fail;
  };
  // One round for each way a video can end: skipped, failed, or watched to the end, which is the
  // case with both flags false.
  for (const Case& c : {Case{"Ad Skipped", true, false}, Case{"Ad failed", false, true},
                        Case{"Ad Finished. Rewarding player...", false, false}}) {
    SCOPED_TRACE(c.line);
    begin("", 1.0);
    play(*rt, 1.5f);
    auto* panel = object(*rt, "AdsManager/Panel").getComponent<test>();
    panel->unityReard();
    ASSERT_NE(ads->shown(), nullptr);
    EXPECT_EQ(ads->shown()->network, "Unity Ads");
    if (c.skip) {
      EXPECT_TRUE(ads->skipShown());
    }
    if (c.fail) {
      EXPECT_TRUE(ads->failShown());
    }
    if (!c.skip && !c.fail) {
      // Once the 5 s have passed the skip offer must be gone, and closing then counts as finished,
      // not as skipped.
      play(*rt, 5.1f);
      EXPECT_FALSE(ads->shown()->offersSkip()) << "no skip once watched";
      tapClose();
    }
    rt->runFrames(1);
    EXPECT_TRUE(log.contains(c.line));
    rt.reset();
    // The capture outlives the runtime, so it is emptied to make each round find its line among
    // its own output.
    log.clear();
  }
}

TEST(AdsWithoutAHolder, AdaptersReportAMissingHolderInsteadOfCrashing) {
  // Built without the fixture, because its scene always contains the configuration holder. Here
  // the adapter stands alone and its start-up has to fail in an orderly way.
  engine::Runtime rt(test_support::fixtureOptions());
  platform::log::Capture log;
  rt.createObject("Admob").addComponent<AdmobInititializer>();
  rt.runFrames(2);
  EXPECT_EQ(AdmobInititializer::_instance.get().get(), nullptr)
      << "a failed start sets no instance";
  // The message is looked for as part of a line, so text logged before or after it does not
  // matter.
  bool reported = false;
  for (const auto& line : log.lines())
    reported |= line.text.find(
                    "AdmobInititializer start-up: no ad configuration holder "
                    "(AdsIdsInitializer.instance) has started") != std::string::npos;
  EXPECT_TRUE(reported);
  // live() is the guarded way to the instance: with none set it returns null and logs the name of
  // the call that was skipped, so callers have to test the result.
  EXPECT_EQ(AdmobInititializer::live("HideBanner"), nullptr);
  EXPECT_TRUE(log.contains("AdmobInititializer: HideBanner skipped: the adapter has not started"));
}

}  // namespace

namespace {

// The game's own scenes: the banner made at the start is hidden by the main page and shown
// again by the selection screen.
TEST(AdsInTheGame, TheMainPageHidesTheBannerAndTheSelectionScreenShowsIt) {
  engine::Runtime rt(test_support::gameOptions());
  // The settings are changed in a copy and put back as a whole before the first scene loads, since
  // the adapters start with that scene.
  nlohmann::json settings = rt.settings().json();
  settings["remote"]["ad_config_url"] = "";  // nothing leaves this machine
  settings["remote"]["permission_url"] = "";
  rt.setSettings(std::make_unique<platform::Settings>(platform::Settings::fromJson(settings)));
  rt.loadSceneNow("SplashScene");
  play(rt, 1.5f);
  auto* ads = rt.system<StandInAds>();
  ASSERT_EQ(ads->banners().size(), 1u);
  // The reference is kept across two scene changes. That works because the banner belongs to the
  // runtime's ad system and not to a scene, and it lets the end of the test show that the same
  // view was hidden and shown again, not replaced.
  const StandInAds::Banner& banner = *ads->banners()[0];
  EXPECT_TRUE(banner.loaded && banner.visible);
  EXPECT_EQ(banner.position, platform::AdPosition::Top);
  play(rt, 5.f);  // the loading bar's five seconds
  ASSERT_EQ(rt.sceneName(), "Main_Menu");
  EXPECT_FALSE(banner.visible);
  rt.loadScene("Selection");
  // Unlike loadSceneNow, loadScene is followed by frames here, so that the change of scene and the
  // new scene's start-up are done before the checks.
  rt.runFrames(2);
  ASSERT_EQ(rt.sceneName(), "Selection");
  EXPECT_TRUE(banner.visible);
  EXPECT_FALSE(banner.destroyed);
}

}  // namespace
