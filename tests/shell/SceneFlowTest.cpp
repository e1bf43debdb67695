// The chain of screens: the loading bar, the main page's play button and reward pop-up, the
// level buttons, scene loads by name, the home button, the small screen helpers, and the
// process-wide game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/Back_ToMainPage.h"
#include "shell/LoadScene.h"
#include "shell/LoadScreenWithNativeAd.h"
#include "shell/Main_Page.h"
#include "shell/Selection_Scene.h"
#include "shell/Z.h"
#include "shell/loading.h"
#include "sound/Sound_Effect.h"
#include "support/ShellFixture.h"

using engine::GameObject;
using test_support::sceneLoads;

namespace {

constexpr float kFrame = 1 / 60.f;

// Turns seconds into 60 Hz frames, rounded to the nearest. The added half keeps a product that
// lands just under a whole number from losing a frame when it is cut to an int.
int frames(float seconds) {
  return static_cast<int>(seconds * 60.f + 0.5f);
}

class SceneFlow : public ::testing::Test {
 protected:
  // The load counts are shared by the whole process, not held by the runtime, so they are emptied
  // before each test.
  void SetUp() override { sceneLoads().clear(); }
  engine::Runtime rt{test_support::flowOptions()};
};

TEST_F(SceneFlow, LoadingBarFillsInFiveSecondsThenLoadsTheMainMenuOnce) {
  GameObject& bar = rt.createObject("Bar");
  auto& image = bar.addComponent<engine::Image>();
  image.setFillAmount(0);
  bar.addComponent<loading>().UiImage = &image;
  // Kept through the load, so it goes on updating over the main menu.
  rt.dontDestroyOnLoad(bar);

  // At 4.9 of 5 seconds the bar should stand at 4.9 / 5 = 0.98, with no load asked for yet.
  rt.runFrames(frames(4.9f));
  EXPECT_NEAR(image.fillAmount(), 0.98f, 0.01f);
  EXPECT_EQ(sceneLoads()["Main_Menu"], 0);

  // Twelve more frames bring the total to 306, or 5.1 seconds, just past the moment the bar fills.
  rt.runFrames(frames(0.2f));
  EXPECT_EQ(rt.sceneName(), "Main_Menu");
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);

  // The bar outlives the load and stays full for these ten seconds, so a missing guard would show
  // up as further loads.
  rt.runFrames(frames(10));
  EXPECT_EQ(sceneLoads()["Main_Menu"], 1) << "a full bar asks for the main menu only once";
}

// Runs the play button once with the reward window down, which must lead to "Selection", and once
// with it up, which must leave the page on "Menu".
TEST_F(SceneFlow, PlayStartsTheGameOnlyWhileTheRewardWindowIsDown) {
  struct Case {
    bool windowUp;
    const char* sceneAfter;
  };
  for (const Case& c : {Case{false, "Selection"}, Case{true, "Menu"}}) {
    SCOPED_TRACE(c.windowUp ? "reward window up" : "reward window down");
    sceneLoads().clear();
    // A fresh load in each round clears away the objects of the round before, which use the same
    // names.
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Menu");
    Sound_Effect& effects = test_support::addSoundManager(rt);
    GameObject& window = rt.createObject("cnavasbg");
    window.setActive(c.windowUp);
    GameObject& popup = rt.createObject("RewadedPopup");
    popup.setActive(false);
    GameObject& page = rt.createObject("Main");
    GameObject& notice = rt.createObject("Privacy");
    auto& main = page.addComponent<Main_Page>([&](Main_Page& m) {
      // The page insists on two privacy objects; this test has no interest in them, so one object
      // stands in for both.
      m.privacy_policy = {&notice, &notice};
    });
    main.cnavasbg = &window;
    main.RewadedPopup = &popup;
    rt.tick(kFrame);

    main.call("OnClickPlaybtn");
    EXPECT_TRUE(test_support::sourceOf(effects.gameObject()).isPlaying()) << "play always clicks";
    // The scene name is read a frame after the click, which gives a requested load time to happen.
    rt.tick(kFrame);
    EXPECT_EQ(rt.sceneName(), c.sceneAfter);
    if (c.windowUp) {
      EXPECT_FALSE(popup.activeSelf()) << "no prize is ready, so nothing but the click";
    }
  }
}

TEST_F(SceneFlow, RewardPopupShowsOnlyTheFirstTimeOnAPage) {
  GameObject& popup = rt.createObject("RewadedPopup");
  popup.setActive(false);
  GameObject& notice = rt.createObject("Privacy");
  auto& main = rt.createObject("Main").addComponent<Main_Page>([&](Main_Page& m) {
    m.privacy_policy = {&notice, &notice};
  });
  main.RewadedPopup = &popup;
  rt.tick(kFrame);

  main.call("Reward");
  EXPECT_TRUE(popup.activeSelf());
  // Cleared by hand so that the check below can tell that the cancel handler sets it again.
  main.ispopup = false;
  main.call("Onclick_Cancel");
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_TRUE(main.ispopup);
  main.call("Reward");
  EXPECT_FALSE(popup.activeSelf()) << "a second call on the same page does nothing";
}

// With nothing stored the notice keeps its normal scale of 1; with 1 stored, the page's start
// scales both objects of the pair to 0.
TEST_F(SceneFlow, MainPageStartHidesThePrivacyNoticeOnceDealtWith) {
  struct Case {
    int stored;
    float scale;
  };
  for (const Case& c : {Case{0, 1.f}, Case{1, 0.f}}) {
    SCOPED_TRACE("PrivacyPolicy=" + std::to_string(c.stored));
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Menu");
    // The preference has to be in place before the page's first frame, because the page looks at
    // it when it starts.
    rt.prefs().setInt("PrivacyPolicy", c.stored);
    // The value is static and so outlives any one page. A leftover 4 shows that a new page really
    // sets it back to 0.
    Main_Page::popup_value = 4;
    GameObject& notice = rt.createObject("Privacy");
    GameObject& companion = rt.createObject("PrivacyShade");
    auto& main = rt.createObject("Main").addComponent<Main_Page>([&](Main_Page& m) {
      m.privacy_policy = {&notice, &companion};
    });
    rt.tick(kFrame);
    EXPECT_FLOAT_EQ(notice.transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(companion.transform().localScale().y, c.scale);
    EXPECT_EQ(Main_Page::popup_value, 0);
    EXPECT_TRUE(main.isprivacy && main.ispopup);
  }
}

// Button numbers count from one while the list counts from zero: button 1 gives "Hair" and button
// 2 gives "Makeup". Buttons 3 and 0 fall off either end, so the scene must stay on "Levels".
TEST_F(SceneFlow, LevelButtonLoadsTheSceneOfItsNumber) {
  struct Case {
    int button;
    const char* sceneAfter;
  };
  for (const Case& c : {Case{1, "Hair"}, Case{2, "Makeup"}, Case{3, "Levels"}, Case{0, "Levels"}}) {
    SCOPED_TRACE("button " + std::to_string(c.button));
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Levels");
    GameObject& screen = rt.createObject("Main");
    screen.addComponent<Selection_Scene>().scenestring = {"Hair", "Makeup"};
    auto& button = rt.createObject("Level").addComponent<engine::Button>();
    // The button carries its own number as the argument, so one handler serves every level.
    button.onClick.push_back({&screen, "OnClickScneLoad", c.button});
    rt.tick(kFrame);
    // Capturing starts only after the setup frame, so the lines searched belong to the click and
    // the frame after it.
    platform::log::Capture log;
    button.click();
    rt.tick(kFrame);
    EXPECT_EQ(rt.sceneName(), c.sceneAfter);
    // A number with no level ends the handler with a logged failure and loads nothing.
    const bool failed = std::any_of(log.lines().begin(), log.lines().end(), [](const auto& l) {
      return l.level == platform::log::Level::Error &&
             l.text.starts_with("Selection_Scene.OnClickScneLoad");
    });
    // A failure is expected exactly when the scene stayed the same. Making one side a std::string
    // compares the text and not two pointers.
    EXPECT_EQ(failed, c.sceneAfter == std::string("Levels"));
  }
}

TEST_F(SceneFlow, LevelListAnimationFreezesAfterThreeSeconds) {
  GameObject& list = rt.createObject("Content");
  auto& animator = list.addComponent<engine::Animator>();
  auto& screen = rt.createObject("Main").addComponent<Selection_Scene>();
  screen.Content = &animator;
  // 174 frames are 2.9 seconds, still short of the three; the 12 frames further down bring it to
  // 3.1.
  rt.runFrames(frames(2.9f));
  EXPECT_TRUE(animator.enabled());
  rt.runFrames(frames(0.2f));
  EXPECT_FALSE(animator.enabled());
}

// All three methods lead to the scene named in _SceneName. SelectCharacter also stores the number
// it is given.
TEST_F(SceneFlow, SceneButtonsLoadTheSceneNamedOnTheirObject) {
  struct Case {
    const char* method;
    engine::Arg arg;
  };
  for (const Case& c :
       {Case{"LoadNextScene", {}}, Case{"LoadMomDress", {}}, Case{"SelectCharacter", 3}}) {
    SCOPED_TRACE(c.method);
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Menu");
    GameObject& holder = rt.createObject("Loader");
    holder.addComponent<LoadScene>()._SceneName = "Makeup";
    rt.tick(kFrame);
    // Unlocked items reach these as messages.
    holder.sendMessage(c.method, c.arg);
    rt.tick(kFrame);
    EXPECT_EQ(rt.sceneName(), "Makeup");
  }
  // Only the last case passed a number, and it is still stored after the scene change.
  EXPECT_EQ(rt.prefs().getInt("Selected_Ch"), 3);
}

// With both names set, the shared _LevelName wins over the loader's own _SceneName, and the
// character number is stored all the same.
TEST_F(SceneFlow, CharacterChoiceFollowsTheSharedLevelNameWhenOneIsSet) {
  LoadScene::_LevelName = std::string("Hair");
  auto& loader = rt.createObject("Loader").addComponent<LoadScene>();
  loader._SceneName = "Makeup";
  rt.tick(kFrame);
  loader.call("SelectCharacter", 1);
  rt.tick(kFrame);
  EXPECT_EQ(rt.sceneName(), "Hair");
  EXPECT_EQ(rt.prefs().getInt("Selected_Ch"), 1);
}

TEST_F(SceneFlow, HomeClicksThenLoadsItsTargetAFifthOfASecondLater) {
  Sound_Effect& effects = test_support::addSoundManager(rt);
  auto& home = rt.createObject("Home").addComponent<Back_ToMainPage>();
  home.SceneString = "Main_Menu";
  rt.tick(kFrame);

  home.call("OnClickBackToHome");
  EXPECT_TRUE(test_support::sourceOf(effects.gameObject()).isPlaying());
  // Nine frames are 0.15 seconds, before the 0.2 second delay ends; six more make 0.25 and take it
  // past.
  rt.runFrames(frames(0.15f));
  EXPECT_EQ(sceneLoads()["Main_Menu"], 0) << "the click is heard before the scene goes";
  rt.runFrames(frames(0.1f));
  EXPECT_EQ(rt.sceneName(), "Main_Menu");
  EXPECT_EQ(sceneLoads()["Main_Menu"], 1);
}

TEST_F(SceneFlow, SpinnerTurnsClockwiseAtItsRate) {
  GameObject& spinner = rt.createObject("Spinner");
  auto& z = spinner.addComponent<Z>();
  z.speed = 30;
  z.multiple = 120;
  rt.runFrames(frames(1.5f));
  EXPECT_NEAR(z.speed, 30 - 180, 0.01f);
  EXPECT_NEAR(spinner.transform().eulerAngles().z, 30 - 180, 0.01f);
}

TEST_F(SceneFlow, NativeAdLoadingScreenHidesItselfAtStart) {
  GameObject& screen = rt.createObject("NativeAdScreen");
  screen.addComponent<LoadScreenWithNativeAd>();
  EXPECT_TRUE(screen.activeSelf());
  // The object is still active right after the component is added; hiding it is left to the first
  // frame.
  rt.tick(kFrame);
  EXPECT_FALSE(screen.activeSelf());
}

TEST(GameState, StartsFromZeroesInEveryRuntime) {
  {
    // The inner block ends the first runtime before the second is made, so what follows sees only
    // what a new runtime starts with.
    engine::Runtime rt(test_support::flowOptions());
    GameManager::Instance()._TotalEarnCoin = 35;
    GameManager::Instance().is_old_position = {1, 2, 0};
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Other");
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 35) << "scene loads leave it alone";
  }
  engine::Runtime rt(test_support::flowOptions());
  // This has to be asked before the next line, because calling Instance() is what brings the state
  // into being.
  EXPECT_FALSE(GameManager::exists());
  EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 0);
  EXPECT_EQ(GameManager::Instance().is_old_position, engine::Vec3(0, 0, 0));
}

}  // namespace
