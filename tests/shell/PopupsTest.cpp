// The main page's rating and exit pop-ups on the back key, the privacy pop-up that silences
// it, the rating pop-up of every third start, the consent panel, and pop-ups that the back key
// closes before anything else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "shell/ClosesOnBack.h"
#include "shell/MainMenu.h"
#include "shell/Main_Page.h"
#include "shell/PopupForRateUs.h"
#include "support/Fixtures.h"
#include "support/ShellFixture.h"

using engine::GameObject;
using test_support::kFrame;

namespace {

// Links opened, instead of a browser.
struct OpenedLinks : platform::LinkOpener::Backend {
  // Kept in call order, so a test can compare the whole list against the order of its own calls.
  std::vector<std::string> urls;
  bool open(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  // The object's lifetime is the span in which links are caught: it installs its own address as
  // the backend and clears it again on destruction. It therefore has to be in place before the
  // first handler that opens a link.
  OpenedLinks() { platform::LinkOpener::setBackend(this); }
  ~OpenedLinks() override { platform::LinkOpener::setBackend(nullptr); }
};

// The link settings the pop-ups read.
void setLinks(engine::Runtime& rt) {
  // The nested keys are read back elsewhere by dotted path, for example "links.rate_us".
  rt.setSettings(std::make_unique<platform::Settings>(
      platform::Settings::fromJson({{"links",
                                     {{"rate_us", "market://details?id=com.test.salon"},
                                      {"more_games", "https://store.test/dev?id=Test"},
                                      {"privacy_policy", "https://salon.test/privacy"}}}})));
}

// Closes its object, as a pop-up's close button would.
class ClosingPopup : public engine::Behaviour {
 public:
  // Publishing Close by name is what lets an engine::Call that holds only the text "Close" reach
  // it.
  void methods(engine::Methods& m) override { m("Close", &ClosingPopup::Close); }
  void Close() { gameObject().setActive(false); }
};
SALON_COMPONENT(ClosingPopup);

// Sends a full key press, with one frame for the down event and one for the up event. Only two
// frames pass, so a pop-up that scales in is still on its way when this returns;
// MainPageStory::back() adds the wait.
void pressBack(engine::Runtime& rt) {
  auto* input = rt.system<engine::Input>();
  input->pushKey(engine::Key::Back, true);
  rt.tick(kFrame);
  input->pushKey(engine::Key::Back, false);
  rt.tick(kFrame);
}

// The main page's pop-ups are judged by scale and not by their active flag: 0 is hidden and 1 is
// fully shown. Reading x is enough for a uniform scale.
float scaleOf(const GameObject& o) {
  return o.transform().localScale().x;
}

// A main page built in code: the three pop-ups start scaled away, as in the game's scene.
struct MainPageStory : ::testing::Test {
  engine::Runtime rt{test_support::flowOptions()};
  GameObject* rate = nullptr;
  GameObject* exitPopup = nullptr;
  GameObject* privacy = nullptr;
  Main_Page* page = nullptr;

  void SetUp() override {
    setLinks(rt);
    // The scene has to be loaded before the objects are made, since a load removes the objects of
    // the scene before it.
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Menu");
    test_support::addSoundManager(rt);
    rate = &rt.createObject("Rate_us");
    exitPopup = &rt.createObject("Exit");
    privacy = &rt.createObject("Privacy");
    GameObject& privacyButton = rt.createObject("PrivacyButton");
    // Only the three pop-ups are scaled away; the privacy button keeps its normal scale.
    for (GameObject* o : {rate, exitPopup, privacy}) o->transform().setLocalScale({0, 0, 0});
    // The callback fills the fields while the component is being added, so they are set before the
    // page's first frame. The privacy_policy list must hold two objects, or the page reports an
    // error.
    page = &rt.createObject("Main").addComponent<Main_Page>([&](Main_Page& m) {
      m.Rate_us = rate;
      m.Exit = exitPopup;
      m.privacy_policy = {privacy, &privacyButton};
    });
    rt.tick(kFrame);
  }
  // Presses back and lets the pop-ups finish scaling.
  void back() {
    pressBack(rt);
    // The extra tenth of a second carries the run past the end of the scaling, so the exact
    // comparisons with 0 and 1 hold.
    test_support::play(rt, Main_Page::kScaleSeconds + 0.1f);
  }
  // Calls the page's handler by its name, then waits out the scaling it may have started.
  void tapHandler(const char* method) {
    page->call(method);
    test_support::play(rt, Main_Page::kScaleSeconds + 0.1f);
  }
};

}  // namespace

// Walks the whole cycle: the first back shows the rating, a dismissal makes the next back show the
// exit pop-up, and answering no there brings the rating round again. Both scales are checked at
// each back press, so two pop-ups up at once would fail.
TEST_F(MainPageStory, BackOffersRatingThenExitAfterADismissAndRatingAgainAfterARefusal) {
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 1.f);
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 0.f);
  EXPECT_FALSE(page->isprivacy) << "the privacy button waits while a pop-up is up";

  tapHandler("OnclickDecline");
  EXPECT_FLOAT_EQ(scaleOf(*rate), 0.f);
  EXPECT_TRUE(page->isprivacy);
  back();
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 1.f);
  EXPECT_FLOAT_EQ(scaleOf(*rate), 0.f);

  tapHandler("OnClickNo");
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 0.f);
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 1.f) << "a refusal starts the cycle again";
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 0.f);
}

TEST_F(MainPageStory, BackTwiceLeavesTheSamePopupFullyShown) {
  // The second press comes two frames after the first, while the rating pop-up is still scaling.
  // It must neither turn the pop-up back nor move on to the exit one.
  pressBack(rt);
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 1.f);
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 0.f);
}

TEST_F(MainPageStory, BackDoesNothingWhileThePrivacyPopupIsOpen) {
  tapHandler("privacy_policyFunction");
  // The notice has a shown scale of its own, so it is compared with the page's constant and not
  // with 1.
  EXPECT_NEAR(scaleOf(*privacy), Main_Page::kPrivacyShownScale, 1e-4);
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 0.f);
  EXPECT_FLOAT_EQ(scaleOf(*exitPopup), 0.f);

  tapHandler("OnclickDecline1");
  // This stored value is also what keeps the notice hidden when a main page starts later.
  EXPECT_EQ(rt.prefs().getInt("PrivacyPolicy"), 1);
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 1.f) << "closing the notice gives the back key back";
}

TEST_F(MainPageStory, ConfirmingTheExitPopupQuits) {
  back();
  // The exit pop-up comes up only after the rating has been dismissed, so the test has to pass
  // through both.
  tapHandler("OnclickDecline");
  back();
  EXPECT_FALSE(rt.quitRequested());
  page->call("OnClickyes");
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(MainPageStory, AnOpenPopupOfAnotherKindClosesBeforeTheRatingPopupShows) {
  GameObject& gate = rt.createObject("Gate");
  gate.addComponent<ClosingPopup>();
  // The gate lists what the back key should run: a target object, a method name and an empty
  // argument.
  gate.addComponent<ClosesOnBack>([&](ClosesOnBack& c) {
    c.onBack = {engine::Call{&gate, "Close", {}}};
  });
  // Gives the gate's new components a frame before the key arrives.
  rt.tick(kFrame);

  back();
  EXPECT_FALSE(gate.activeSelf()) << "the back key closed the open pop-up";
  EXPECT_FLOAT_EQ(scaleOf(*rate), 0.f) << "and did nothing else";
  back();
  EXPECT_FLOAT_EQ(scaleOf(*rate), 1.f);
}

TEST_F(MainPageStory, LinksComeFromTheSettings) {
  OpenedLinks links;
  page->call("OnClickRate_Us");
  page->call("OnClickMore_Game");
  page->call("Vist_Web");
  const auto& s = rt.settings();
  // The expected list follows the order of the three calls above, so a handler that opened another
  // handler's link would fail here.
  EXPECT_EQ(links.urls,
            (std::vector<std::string>{s.getString("links.rate_us"), s.getString("links.more_games"),
                                      s.getString("links.privacy_policy")}));
  // Both sides of the comparison come from the same settings, so it would also hold if every link
  // were empty. This loop rules that out.
  for (const auto& url : links.urls) EXPECT_FALSE(url.empty());
}

TEST(MainPageScene, APrivacyPairOfTheWrongSizeIsAnErrorNamingTheField) {
  std::vector<std::string> errors;
  // The hook writes into a local vector, so it must be removed before that vector goes. It is
  // removed ahead of the ASSERT below, which can leave the test early.
  const int hook = platform::log::addHook([&](platform::log::Level level, std::string_view text) {
    if (level == platform::log::Level::Error) errors.emplace_back(text);
  });
  engine::Runtime rt(test_support::flowOptions());
  // The list names one object where two are needed. No frame is run afterwards, so the error has
  // to come from the load itself.
  rt.loadSceneDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Privacy"},
    {"name": "Main", "components": [{"type": "Main_Page", "privacy_policy": ["@Privacy"]}]}
  ]})"),
                       "Menu");
  platform::log::removeHook(hook);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("privacy_policy needs 2 objects"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Main"), std::string::npos) << errors[0];
}

TEST(RatePopup, ShowsOnTheThirdStartAndNeverAgainOnceTheStoreWasOpened) {
  OpenedLinks links;
  engine::Runtime rt(test_support::flowOptions());
  setLinks(rt);
  // Each start reloads the scene in the same runtime, so the stored preferences carry over from
  // one to the next. The returned object lasts only until the following load.
  auto start = [&] {
    rt.loadSceneDocument(nlohmann::json::parse(R"({"objects": [
      {"name": "Rate", "components": [{"type": "PopupForRateUs"}]}]})"),
                         "Selection");
    rt.tick(kFrame);
    return rt.findByPath("Rate");
  };
  struct Start {
    bool shown;
    int countAfter;
  };
  // After start n the count is n + 1, and the pop-up shows when n is a multiple of three: start 3
  // leaves 4 and start 6 leaves 7.
  const Start starts[] = {{false, 2}, {false, 3}, {true, 4}, {false, 5}, {false, 6}, {true, 7}};
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    GameObject* popup = start();
    EXPECT_EQ(popup->activeSelf(), starts[i].shown);
    EXPECT_EQ(rt.prefs().getInt("ratePopupCount"), starts[i].countAfter);
  }

  // The sixth start showed it: the player goes to the store.
  rt.findByPath("Rate")->getComponent<PopupForRateUs>()->RateUs();
  EXPECT_EQ(links.urls, std::vector<std::string>{rt.settings().getString("links.rate_us")});
  EXPECT_EQ(rt.prefs().getInt("AppRate"), 1);
  // Four further starts are needed to prove the point: these are starts 7 to 10, and by the old
  // rhythm start 9 would have shown the pop-up.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(start()->activeSelf());
    EXPECT_EQ(rt.prefs().getInt("ratePopupCount"), 7) << "the count is frozen";
  }
}

TEST(ConsentPanel, ClosingItLetsTheNextBackKeyOpenARatingPanel) {
  engine::Runtime rt(test_support::flowOptions());
  // All three panels begin inactive, so whatever is active after the first frame was opened by the
  // menu.
  rt.loadSceneDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "GDPR", "active": false}, {"name": "Rate", "active": false},
    {"name": "Exit", "active": false},
    {"name": "Menu", "components": [{"type": "MainMenu", "GDPRPanel": "@GDPR",
                                     "RateUs": "@Rate", "ExistPanel": "@Exit"}]}]})"),
                       "Menu");
  rt.tick(kFrame);
  auto& menu = *rt.findByPath("Menu")->getComponent<MainMenu>();
  GameObject& gdpr = *rt.findByPath("GDPR");
  GameObject& rate = *rt.findByPath("Rate");
  ASSERT_TRUE(gdpr.activeSelf()) << "shown until closed once";
  EXPECT_TRUE(menu.ispanel);

  menu.CloseGDPRPanel();
  EXPECT_FALSE(gdpr.activeSelf());
  EXPECT_EQ(rt.prefs().getInt("privacy"), 1);
  // These panels are switched by their active flag, so the result can be read straight after the
  // key press with no wait for scaling.
  pressBack(rt);
  EXPECT_TRUE(rate.activeSelf()) << "the back key opens the rating panel at once";
  pressBack(rt);
  EXPECT_FALSE(rate.activeSelf()) << "and the next one closes it";
}

TEST(PopupFailures, AreHandedToTheReporterWithTheirFunctionText) {
  // A link opener that fails, standing for any failure inside the rate button.
  struct FailingLinks : platform::LinkOpener::Backend {
    bool open(const std::string&) override { throw std::runtime_error("the store is gone"); }
  } failing;
  std::vector<std::string> reports;
  const int hook = platform::log::addHook([&](platform::log::Level, std::string_view text) {
    // Keeps only the lines that hand an exception to the reporter; other log output would upset
    // the count of two.
    if (text.find("Exception report not mailed") != std::string_view::npos)
      reports.emplace_back(text);
  });
  engine::Runtime rt(test_support::flowOptions());
  setLinks(rt);
  rt.loadSceneDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Reporter", "components": [{"type": "GeneralScript"}]},
    {"name": "Rate", "components": [{"type": "PopupForRateUs"}]},
    {"name": "Menu", "components": [{"type": "MainMenu"}]}]})"),
                       "Menu");
  rt.tick(kFrame);
  reports.clear();  // the menu's start already reported its missing consent panel

  platform::LinkOpener::setBackend(&failing);
  rt.findByPath("Rate")->getComponent<PopupForRateUs>()->RateUs();
  // The failing backend is a local object, so it is taken out as soon as the one call that needs
  // it is over.
  platform::LinkOpener::setBackend(nullptr);
  // The menu was built without its rating panel, which makes this call the second failure.
  rt.findByPath("Menu")->getComponent<MainMenu>()->ClosePanel();
  rt.tick(kFrame);
  platform::log::removeHook(hook);

  // The reports are read in the order of the calls: the rate button first, then the menu.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("PopupForRateUs : RateUs()\nthe store is gone"), std::string::npos)
      << reports[0];
  EXPECT_EQ(rt.prefs().getInt("AppRate"), 0) << "a failed rate button stores nothing";
  EXPECT_NE(reports[1].find("function not set\nRateUs is not set"), std::string::npos)
      << reports[1];
}
