// The hair level's tools: a finger drags a tool's tip over the mask spots, the look grows
// spot by spot, the step completes one spot past the tool's target with coins from that spot,
// the tool rests in the tray for 5 seconds, and the straightener's plates and the scissors'
// snipping follow the finger. Played on a small fixture (tests/fixtures/hair_tools.json) and
// on the real level scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/hair/Hair_Controller.h"
#include "core/GameManager.h"
#include "economy/CoinHandler.h"
#include "engine/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "interaction/Drag.h"
#include "support/LevelScene.h"
#include "support/Pointer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace test_support;

namespace {

const std::string kLong = "art/hair_front_long.svg";
const std::string kStraight = "art/hair_front_straight.svg";
const std::string kShort = "art/hair_front_short.svg";

// The fixture: five spots on a row at x = -2..2 (y = 0), a straightener at (-4, -3) and
// scissors at (4, -3), each with its tip one unit above its centre.
struct HairTools : test_support::LevelScene {
  HairTools() : LevelScene(FromFixture{"hair_tools"}) {}

  Hair_Controller& tip(const char* path) { return on<Hair_Controller>(path); }
  GameObject& spot(int i) { return object("Spots/Spot" + std::to_string(i)); }
  bool shown(int i) { return spot(i).getComponent<engine::SpriteMask>()->enabled(); }
  bool armed(int i) { return spot(i).getComponent<engine::BoxCollider2D>()->enabled(); }
  const std::string& hair() { return picture("Hair/Old"); }
  bool nextShown() { return object("Next").activeSelf(); }

  // Finger on the tool at `toolAt`, then the tool's tip brought to each point in turn.
  void grab(Vec2 toolAt) { fingerDown(rt, toolAt); }
  void tipTo(Vec2 point) { fingerTo(rt, {point.x, point.y - 1}); }
  void letGo(Vec2 at) { fingerUp(rt, at); }
};

constexpr Vec2 kStraightener{-4, -3};
constexpr Vec2 kScissors{4, -3};
constexpr Vec2 kOffHair{-2, -1.5f};  // below the spots

Vec2 spotAt(int i) {
  return {-2.f + i, 0};
}

TEST(HairTool, StepCompletesOnTheSpotAfterTheTargetAndCoinsFlyFromIt) {
  for (int target : {0, 2, 3}) {
    SCOPED_TRACE("_countCompare " + std::to_string(target));
    HairTools level;
    Hair_Controller& straight = level.tip("Starightner/Point_straight");
    straight._countCompare = target;
    level.wait(0.5f);
    const int welcome = GameManager::Instance()._TotalEarnCoin;  // the handler's two flights

    level.grab(kStraightener);
    for (int i = 0; i < target; ++i) {
      level.tipTo(spotAt(i));
      EXPECT_EQ(straight._hairCount, i + 1);
      EXPECT_TRUE(level.shown(i));
      EXPECT_FALSE(level.armed(i));
      EXPECT_FALSE(level.shown(i + 1));
      EXPECT_FALSE(level.nextShown());
      EXPECT_EQ(level.hair(), kLong);
      EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, welcome);
    }

    level.tipTo(spotAt(target));
    EXPECT_EQ(straight._hairCount, 0);
    EXPECT_TRUE(level.nextShown());
    EXPECT_EQ(level.hair(), kStraight);
    ASSERT_EQ(GameManager::Instance()._TotalEarnCoin, welcome + 1);
    // The newest flight is the coin bar's third child; it left from the finishing spot.
    GameObject& coinBar = level.object("CoinBar");
    Vec3 coin = coinBar.transform().child(2)->position();
    EXPECT_NEAR(coin.x, spotAt(target).x, 0.3f);
    EXPECT_NEAR(coin.y, spotAt(target).y, 0.3f);
    // The whole hair shows the look and nothing counts; the tool is back where it was grabbed.
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(level.shown(i));
      EXPECT_FALSE(level.armed(i));
    }
    Vec3 tool = level.object("Starightner").transform().position();
    EXPECT_NEAR(tool.x, kStraightener.x, 1e-4f);
    EXPECT_NEAR(tool.y, kStraightener.y, 1e-4f);
    EXPECT_EQ(level.object("Starightner").getComponent<Drag>(), nullptr);
  }
}

TEST(HairTool, TouchingTheSameSpotTwiceCountsOnce) {
  HairTools level;
  Hair_Controller& straight = level.tip("Starightner/Point_straight");
  straight._countCompare = 3;
  level.grab(kStraightener);
  level.tipTo(spotAt(0));
  level.tipTo(kOffHair);
  level.tipTo(spotAt(0));
  level.tipTo(kOffHair);
  level.tipTo(spotAt(0));
  EXPECT_EQ(straight._hairCount, 1);
  level.tipTo(spotAt(1));
  EXPECT_EQ(straight._hairCount, 2);
  // A contact with something that is not a mask spot counts nothing.
  level.tipTo({-1, -1.5f});
  level.tipTo({3, -1.5f});
  level.tipTo({3, 0});
  EXPECT_EQ(straight._hairCount, 2);
}

TEST(HairTool, DuringTheRestNoSpotReactsAndTheToolCannotBeGrabbed) {
  HairTools level;
  level.tip("Starightner/Point_straight")._countCompare = 0;
  Hair_Controller& cut = level.tip("Siczor/Point_cut");
  cut._countCompare = 0;
  GameObject& straightener = level.object("Starightner");

  level.grab(kStraightener);
  level.tipTo(spotAt(0));  // completes at once
  ASSERT_EQ(level.hair(), kStraight);
  level.letGo(spotAt(0));

  // The finished tool stays in the tray however it is pulled.
  level.grab(kStraightener);
  level.tipTo(spotAt(2));
  Vec3 parked = straightener.transform().position();
  EXPECT_NEAR(parked.x, kStraightener.x, 1e-4f);
  EXPECT_NEAR(parked.y, kStraightener.y, 1e-4f);
  level.letGo(spotAt(2));

  // The scissors can be picked up again, but every spot is done until the rest is over.
  level.grab(kScissors);
  for (int i = 0; i < 5; ++i) level.tipTo(spotAt(i));
  EXPECT_EQ(cut._hairCount, 0);
  EXPECT_EQ(level.hair(), kStraight);
  level.tipTo(kOffHair);
  level.letGo(kOffHair);

  level.wait(4.9f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(level.shown(i));
    EXPECT_TRUE(level.armed(i));
  }
  ASSERT_EQ(straightener.getComponents<Drag>().size(), 1u);
  level.grab(kStraightener);
  level.tipTo(kOffHair);
  Vec3 held = straightener.transform().position();
  EXPECT_NEAR(held.y, kOffHair.y - 1, 1e-3f);
  level.letGo(kOffHair);
}

// A counted contact closes the straightener's plates and the end of that contact opens them
// again. The spot's collider goes off as it counts, so the contact ends at the next physics
// phase, unless the tip meets a new spot then (its enter comes after the old exit).
TEST(HairTool, OnlyTheStraightenerTipMovesThePlates) {
  struct Case {
    const char* tool;
    Vec2 at;
    const char* tip;
    bool moves;
  };
  for (const Case& c : {Case{"Starightner", kStraightener, "Point_straight", true},
                        Case{"Siczor", kScissors, "Point_cut", false}}) {
    SCOPED_TRACE(c.tip);
    HairTools level;
    GameObject& tool = level.object(c.tool);
    level.tip((std::string(c.tool) + "/" + c.tip).c_str())._countCompare = 3;
    auto plate = [&](const char* name) {
      return tool.transform().find(name)->localEulerAngles().z;
    };

    level.grab(c.at);
    level.tipTo(spotAt(0));
    // The closing has begun: plate 1 turns from -1.73 towards -11.32, plate 2 towards -1.38.
    if (c.moves) {
      EXPECT_LT(plate("Plate1"), -1.73f - 0.1f);
      EXPECT_GT(plate("Plate2"), -4.61f + 0.05f);
    } else {
      EXPECT_NEAR(plate("Plate1"), -1.73f, 1e-3f);
    }
    // Sweeping on to the next spot keeps them closing; resting, the contact has ended.
    level.tipTo(spotAt(1));
    const float swept = plate("Plate1");
    if (c.moves) {
      EXPECT_LT(swept, -1.73f - 0.1f);
    }
    level.wait(0.25f);
    EXPECT_NEAR(plate("Plate1"), -1.73f, 1e-3f);
    EXPECT_NEAR(plate("Plate2"), -4.61f, 1e-3f);
    level.letGo(spotAt(1));
    level.wait(0.25f);
    EXPECT_NEAR(plate("Plate1"), -1.73f, 1e-3f);
    EXPECT_NEAR(plate("Plate2"), -4.61f, 1e-3f);
  }
}

TEST(HairTool, ScissorsSnipOnlyWhileHeld) {
  HairTools level;
  auto* snipping = level.object("Siczor").getComponent<engine::Animator>();
  EXPECT_FALSE(snipping->enabled());
  level.grab(kScissors);
  EXPECT_TRUE(snipping->enabled());
  level.tipTo(kOffHair);
  EXPECT_TRUE(snipping->enabled());
  level.letGo(kOffHair);
  EXPECT_FALSE(snipping->enabled());
}

TEST(HairTool, NextButtonStaysVisibleAndTheStepCanBeDoneAgain) {
  HairTools level;
  Hair_Controller& straight = level.tip("Starightner/Point_straight");
  straight._countCompare = 1;
  level.wait(0.5f);  // the coin handler's two welcome flights have left
  int earned = GameManager::Instance()._TotalEarnCoin;

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    level.grab(kStraightener);
    level.tipTo(spotAt(3));
    level.tipTo(spotAt(4));
    EXPECT_TRUE(level.nextShown());
    EXPECT_EQ(level.hair(), kStraight);
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, ++earned);
    level.letGo(kOffHair);
    level.wait(5.1f);
    EXPECT_TRUE(level.nextShown());
    EXPECT_FALSE(level.shown(3));
  }
}

// The working sound's object is on from a counted contact to the end of that contact; the
// clip it starts plays to its end on the tool's own source and is not restarted by the
// contacts that come while it still sounds.
TEST(HairTool, WorkingSoundSoundsWhileTheToolWorks) {
  HairTools level;
  level.tip("Starightner/Point_straight")._countCompare = 3;
  GameObject& sound = level.object("Starightner/Sound");
  auto* voice = level.object("Starightner/Voice").getComponent<engine::AudioSource>();
  level.grab(kStraightener);
  EXPECT_FALSE(voice->isPlaying());
  level.tipTo(spotAt(0));
  EXPECT_TRUE(sound.activeSelf());
  EXPECT_TRUE(voice->isPlaying());
  level.tipTo(kOffHair);
  EXPECT_FALSE(sound.activeSelf()) << "the contact has ended";
  EXPECT_TRUE(voice->isPlaying()) << "the sizzle goes on to its end";
  level.tipTo(spotAt(1));
  EXPECT_EQ(voice->voiceCount(), 1) << "not started twice over itself";
  level.tipTo(kOffHair);
  level.wait(1.0f);  // the sizzle is 0.8 s long
  EXPECT_FALSE(voice->isPlaying());
  level.tipTo(spotAt(2));
  EXPECT_TRUE(voice->isPlaying()) << "the next contact starts it afresh";
}

TEST(HairTool, NextOpensTheLevelCompletePopUp) {
  HairTools level;
  GameObject& panel = level.object("CoinBar/LevelComplete/Panel");
  ASSERT_FALSE(panel.activeSelf());
  ASSERT_TRUE(level.tip("Starightner/Point_straight").call("OnClickNext"));
  level.wait(0.5f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(level.object("CoinBar/LevelComplete/Blocker").activeSelf());
  EXPECT_GT(level.object("CoinBar").getComponent<CoinHandler>()->_CoinRange, 0);
}

// ---- the real level ----

struct HairLevel : test_support::LevelScene {
  HairLevel() : LevelScene("Hair") {}
  // Sweeps the held tool's tip along the middle of the fringe, from left to right.
  void sweepFringe(Vec2 tipOffset) {
    for (float x = -2.0f; x <= 2.0f; x += 0.2f) {
      Vec2 world{x - tipOffset.x, 2.2f - tipOffset.y};
      fingerTo(rt, world);
    }
  }
};

TEST(HairLevel, EverySpotIsAMaskSpotThatStartsHiddenAndArmed) {
  HairLevel level;
  auto spots = level.rt.findAllWithTag("mask");
  EXPECT_GE(spots.size(), 100u);
  EXPECT_LE(spots.size(), 170u);
  for (GameObject* s : spots) {
    ASSERT_NE(s->getComponent<engine::SpriteMask>(), nullptr) << s->path();
    EXPECT_FALSE(s->getComponent<engine::SpriteMask>()->enabled()) << s->path();
    auto* box = s->getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << s->path();
    EXPECT_TRUE(box->trigger() && box->enabled()) << s->path();
  }
  // Each tool finishes with a share of the spots, never needing all of them.
  for (const char* tip :
       {"Tools/Starightner/Point_straight", "Tools/Curler/Point_curl", "Tools/Siczor/Point_cut"}) {
    int target = level.object(tip).getComponent<Hair_Controller>()->_countCompare;
    EXPECT_GT(target, 0) << tip;
    EXPECT_LT(target, static_cast<int>(spots.size()) / 2) << tip;
  }
}

// The hint hand stays while a tool is only picked up, and goes at the first counted contact
// of any tool, even one it does not point at.
TEST(HairLevel, TheHintHandLeavesAtTheFirstCountedContactOfAnyTool) {
  HairLevel level;
  GameObject& hand = level.object("HintHand");
  EXPECT_TRUE(hand.activeSelf());
  Vec3 scissors = level.object("Tools/Siczor").transform().position();
  Vec3 tip = level.object("Tools/Siczor/Point_cut").transform().position();
  press(level.rt, {scissors.x, scissors.y});
  level.rt.runFrames(3);
  EXPECT_TRUE(hand.activeSelf()) << "picked up, nothing counted yet";
  // The tip onto the fringe (counting the spots on its way): the hand is gone.
  fingerTo(level.rt, {-2.0f - (tip.x - scissors.x), 2.2f - (tip.y - scissors.y)});
  ASSERT_GT(level.object("Tools/Siczor/Point_cut").getComponent<Hair_Controller>()->_hairCount, 0);
  level.rt.tick(kFrame);
  EXPECT_FALSE(hand.activeSelf());
}

// Every look can follow every other: after the bob the straightener is still in the tray and
// brings the long straight look back, with the long back hair.
TEST(HairLevel, AfterTheCutEveryToolStaysUsableAndTheStraightenerGrowsTheHairBack) {
  HairLevel level;
  auto finish = [&](const char* toolPath, const char* tipPath, int target) {
    GameObject& tool = level.object(toolPath);
    GameObject& tipObject = level.object(tipPath);
    tipObject.getComponent<Hair_Controller>()->_countCompare = target;
    Vec3 at = tool.transform().position();
    Vec3 tip = tipObject.transform().position();
    fingerDown(level.rt, {at.x, at.y});
    level.sweepFringe({tip.x - at.x, tip.y - at.y});
    fingerUp(level.rt, {0, 0});
  };
  finish("Tools/Siczor", "Tools/Siczor/Point_cut", 4);
  EXPECT_EQ(level.picture("Character/HairFront"), kShort);
  level.rt.runFrames(60);
  EXPECT_EQ(level.picture("Character/HairBack"), "art/hair_back_short.svg");
  for (const char* tool : {"Tools/Starightner", "Tools/Curler", "Tools/Siczor"}) {
    EXPECT_TRUE(level.object(tool).activeInHierarchy()) << tool;
    EXPECT_GT(level.object(tool).transform().localScale().x, 0.5f) << tool;
  }
  EXPECT_TRUE(level.object("Hud/Next").activeSelf());
  level.rt.runFrames(5 * 60);  // the scissors' rest, during which no spot is armed

  finish("Tools/Starightner", "Tools/Starightner/Point_straight", 4);
  EXPECT_EQ(level.picture("Character/HairFront"), kStraight);
  level.rt.tick(kFrame);
  EXPECT_EQ(level.picture("Character/HairBack"), "art/hair_back_long.svg");
}

TEST(HairLevel, LettingGoOverTheHairPaintsNothingOnTheWayBackToTheTray) {
  HairLevel level;
  auto* straight = level.object("Tools/Starightner/Point_straight").getComponent<Hair_Controller>();
  GameObject& tool = level.object("Tools/Starightner");
  Vec3 tray = tool.transform().position();
  fingerDown(level.rt, {tray.x, tray.y});
  // Up the side hair and over the top of the head, then let go above the forehead.
  for (Vec2 finger : {Vec2{-2.2f, -1.5f}, Vec2{-2.2f, 0.5f}, Vec2{-1.5f, 2.6f}, Vec2{0.4f, 2.6f}}) {
    fingerTo(level.rt, finger);
  }
  const int painted = straight->_hairCount;
  ASSERT_GT(painted, 0);
  ASSERT_LT(painted, straight->_countCompare);
  auto shown = [&] {
    int n = 0;
    for (GameObject* s : level.rt.findAllWithTag("mask"))
      n += s->getComponent<engine::SpriteMask>()->enabled() ? 1 : 0;
    return n;
  };
  const int before = shown();
  release(level.rt, {0.4f, 2.6f});
  level.rt.runFrames(10);
  EXPECT_EQ(straight->_hairCount, painted);
  EXPECT_EQ(shown(), before);
  Vec3 back = tool.transform().position();
  EXPECT_NEAR(back.x, tray.x, 1e-4f);
  EXPECT_NEAR(back.y, tray.y, 1e-4f);
}

}  // namespace
