// The dress-up level on its real scene: picks dress the girl and her reflection alike, pay once
// per category, a shirt and a frock take each other's place, the outfit completes with a cheer
// at the pick that sets its last missing piece, and only a new band brings the cheer back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../interaction/PointerPlay.h"
#include "activities/dressup/DressUp_Controller.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "core/GameManager.h"

using engine::GameObject;
using namespace pointer_play;

namespace {

// Each test loads its own DressUp scene through DressUpLevel and drives the controller by
// registered method name, as a scene button would, rather than by tapping pixels. A pick runs one
// frame, after which the tests read what the scene shows: sprites, active objects, playing sources
// and the coin total. The level carries state from pick to pick, so the order of picks within a
// test matters, and cheered() changes that state by stopping the cheer it reports.
constexpr const char* kPajama = "OnclickPajama";
constexpr const char* kShoes = "OnClickShoes";
constexpr const char* kShirt = "OnclickShirt";
constexpr const char* kFrock = "OnclickFrok";
constexpr const char* kBand = "OnClickBand";

// A fresh runtime with the level loaded and its welcome coins paid, so coin differences measured
// from here come from picks alone.
struct DressUpLevel {
  engine::Runtime rt{gameOptions()};
  DressUp_Controller* dress = nullptr;

  DressUpLevel() {
    rt.loadSceneNow("DressUp");
    rt.tick(kFrame);
    dress = object("DressUp").getComponent<DressUp_Controller>();
    // Past the two welcome flights (0.3 s apart): from here only the tray pays.
    wait(0.5f);
  }
  GameObject& object(const std::string& path) {
    // A missing path throws with its name, so a renamed scene object ends the test with a clear
    // message instead of a null dereference.
    GameObject* o = rt.findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // What a garment shows on the girl and on her reflection.
  std::pair<std::string, std::string> worn(const std::string& garment) {
    auto picture = [&](const std::string& root) {
      return object(root + "/" + garment).getComponent<engine::SpriteRenderer>()->sprite.path;
    };
    return {picture("Girl"), picture("Reflection")};
  }
  // Not the opposite of hidden(): when the girl and her reflection disagree, both return false, so
  // expecting either one also checks that the two match.
  bool shown(const std::string& garment) {
    return object("Girl/" + garment).activeSelf() && object("Reflection/" + garment).activeSelf();
  }
  bool hidden(const std::string& garment) {
    return !object("Girl/" + garment).activeSelf() && !object("Reflection/" + garment).activeSelf();
  }
  // Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper only, and the
  // calling test runs on.
  void pick(const char* method, int a) {
    ASSERT_TRUE(dress->call(method, a)) << method;
    rt.tick(kFrame);
  }
  engine::AudioSource& cheer() { return *object("DressUp").getComponent<engine::AudioSource>(); }
  // True when the cheer started since the last look, which then stops it.
  bool cheered() {
    const bool playing = cheer().isPlaying();
    cheer().stop();
    return playing;
  }
  int coins() const { return GameManager::Instance()._TotalEarnCoin; }
  bool nextShown() { return object("Tray/Next").activeSelf(); }
  // Adding 0.5 rounds to the nearest frame, so 0.55 s is 33 frames even if the float product falls
  // just below 33.
  void wait(float seconds) { rt.runFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST(DressUp, EachPickDressesTheGirlAndHerReflectionAlike) {
  DressUpLevel level;
  const std::vector<std::pair<const char*, std::string>> garments = {{kPajama, "Pajama"},
                                                                     {kShoes, "Shoes"},
                                                                     {kShirt, "Shirt"},
                                                                     {kFrock, "Frock"},
                                                                     {kBand, "Band"}};
  for (const auto& [method, garment] : garments) {
    SCOPED_TRACE(method);
    // Two different choices in turn show that the second replaces the first, and that the number
    // in the picture's file name follows the argument.
    for (int a : {3, 1}) {
      level.pick(method, a);
      auto [girl, reflection] = level.worn(garment);
      EXPECT_NE(girl.find("_" + std::to_string(a) + ".svg"), std::string::npos) << girl;
      EXPECT_EQ(girl, reflection);
    }
  }
}

TEST(DressUp, BothOutfitsCompleteAtTheLastMissingPieceWhicheverItIs) {
  struct Case {
    const char* name;
    std::vector<const char*> picks;  // the last one completes the outfit
  };
  // The "many picks" case makes seven picks with repeats and a shirt swapped for a frock, so
  // completion that merely counted four picks would show up too early.
  const std::vector<Case> cases = {
      {"shirt last", {kPajama, kBand, kShoes, kShirt}},
      {"frock last", {kPajama, kBand, kShoes, kFrock}},
      {"trousers last, with a frock", {kFrock, kShoes, kBand, kPajama}},
      {"shoes last, many picks before", {kShirt, kShirt, kPajama, kFrock, kBand, kPajama, kShoes}},
      {"band last", {kShoes, kShirt, kPajama, kBand}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DressUpLevel level;
    // Written as i + 1 < size, since size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < c.picks.size(); ++i) {
      level.pick(c.picks[i], 2);
      EXPECT_FALSE(level.nextShown()) << "after pick " << i;
      EXPECT_FALSE(level.cheered()) << "after pick " << i;
    }
    level.pick(c.picks.back(), 2);
    EXPECT_TRUE(level.nextShown());
    EXPECT_TRUE(level.cheered());
  }
}

TEST(DressUp, AfterCompletionOnlyANewBandBringsTheCheerBack) {
  DressUpLevel level;
  for (const char* m : {kPajama, kFrock, kShoes, kBand}) level.pick(m, 1);
  // This look also stops the completion cheer, so the checks below can only hear a new one.
  ASSERT_TRUE(level.cheered());
  auto& sparkles = *level.object("Effects/Sparkles").getComponent<engine::ParticleSystem>();
  auto& effects = *level.object("Sound_Manager").getComponent<engine::AudioSource>();
  for (const char* m : {kShoes, kPajama, kShirt, kFrock}) {
    SCOPED_TRACE(m);
    // Both are silenced before each pick, so finding them playing proves that this very pick
    // started them.
    sparkles.stop(true);
    effects.stop();
    level.pick(m, 3);
    EXPECT_TRUE(sparkles.isPlaying());
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_FALSE(level.cheered());
  }
  // Hidden by hand, so that the new band has to show the button again for the last check to pass.
  level.object("Tray/Next").setActive(false);
  level.pick(kBand, 4);
  EXPECT_TRUE(level.cheered());
  EXPECT_TRUE(level.nextShown());
  // The band's cheer was for that pick alone: the next shoes stay without one.
  level.pick(kShoes, 2);
  EXPECT_FALSE(level.cheered());
}

TEST(DressUp, AShirtAndAFrockTakeEachOthersPlaceAndEachPaysOnce) {
  DressUpLevel level;
  EXPECT_TRUE(level.hidden("Shirt") && level.hidden("Frock"));
  // The total already holds the welcome coins, so payments are checked as differences from it.
  const int start = level.coins();
  level.pick(kFrock, 2);
  EXPECT_TRUE(level.shown("Frock") && level.hidden("Shirt"));
  EXPECT_EQ(level.coins(), start + 1);
  level.pick(kShirt, 1);
  EXPECT_TRUE(level.shown("Shirt") && level.hidden("Frock"));
  EXPECT_EQ(level.coins(), start + 2);  // the shirt had never been picked
  // Third pick, second frock: the picture changes places again but the total stays at start + 2.
  level.pick(kFrock, 3);
  EXPECT_TRUE(level.shown("Frock") && level.hidden("Shirt"));
  EXPECT_EQ(level.coins(), start + 2);  // the frock paid already
  // Every other category pays once too.
  for (const char* m : {kPajama, kShoes, kBand}) {
    const int before = level.coins();
    level.pick(m, 1);
    level.pick(m, 2);
    EXPECT_EQ(level.coins(), before + 1) << m;
  }
}

TEST(DressUp, SwitchingCategoryLeavesExactlyOnePanelOpen) {
  DressUpLevel level;
  const std::vector<std::string> panels = {"Pajama", "Shoes", "Shirt", "Frock", "Band"};
  // Tabs count from 1 and panels from 0, so tab 3 must open only panels[2], "Shirt". The repeated
  // 5 checks that pressing the open tab again does not close it.
  for (int a : {3, 5, 5, 1, 4, 2}) {
    ASSERT_TRUE(level.dress->call("OnClickSubGrid", a));
    for (std::size_t i = 0; i < panels.size(); ++i)
      EXPECT_EQ(level.object("Tray/" + panels[i] + "Choices").activeSelf(),
                static_cast<int>(i) == a - 1)
          << "after tab " << a << ", panel " << panels[i];
  }
}

TEST(DressUp, TheCheerPanelHidesOneSecondAfterTheFirstOfQuickPicks) {
  DressUpLevel level;
  GameObject& panel = level.object("Tray/Cheer");
  level.pick(kShoes, 1);
  EXPECT_TRUE(panel.activeSelf());
  level.wait(0.5f);
  level.pick(kBand, 1);
  // With the frame inside each pick, this ends 65 frames (about 1.08 s) after the shoes but only
  // 34 (about 0.57 s) after the band. A timer restarted by the second pick would still show the
  // panel.
  level.wait(0.55f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(DressUp, TheNextButtonOpensTheLevelCompletePopUp) {
  DressUpLevel level;
  for (const char* m : {kPajama, kShirt, kShoes, kBand}) level.pick(m, 4);
  ASSERT_TRUE(level.nextShown());
  GameObject& popup = level.object("CoinBar/LevelComplete/Panel");
  // A complete outfit shows the next button but must not open the pop-up by itself.
  EXPECT_FALSE(popup.activeSelf());
  ASSERT_TRUE(level.dress->call("onclickNext"));
  level.wait(0.5f);
  EXPECT_TRUE(popup.activeSelf());
}

}  // namespace
