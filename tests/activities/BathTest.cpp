// The bath level's bubbles: the spawner's five bursts and where their bubbles start and drift,
// played on a small spawner built here with known spawn points; and popping on the real bath
// scene: the pop picture, the stopped drift, the end a second later, a coin bubble that pays
// exactly once however often it is tapped, and the next button once the bursts are over.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/bath/BubbleBtn.h"
#include "activities/bath/BubbleEffect.h"
#include "activities/bath/BubbleRandom.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"
#include "platform/PreferenceStore.h"
#include "support/LevelScene.h"
#include "support/Pointer.h"

using engine::GameObject;
using engine::Vec3;
using test_support::gameOptions;
using test_support::kFrame;
using test_support::object;
using test_support::play;
using test_support::tap;
using test_support::tapPixel;

namespace {

// The bubble templates appear at their own height, in the foam.
constexpr float kTemplateY = -2.f;
// Spawn point 0 lies far off, where no bubble may ever be.
constexpr float kUnusedX = 100.f, kUnusedY = -50.f;

// One bubble as first seen: the time since the spawner started and where it was.
struct Seen {
  engine::Ref<GameObject> bubble;
  float t;
  Vec3 at;
};

// A bare spawner of simple bubbles: spawn point 0 far off, the others at x = 1, 2, ... with
// heights 4, 5, ... so that every one is told apart by both coordinates.
struct Spawner {
  engine::Runtime rt{gameOptions()};
  std::vector<Seen> seen;
  float started = 0;

  explicit Spawner(int points) {
    nlohmann::json spawns = nlohmann::json::array(), refs = nlohmann::json::array();
    for (int i = 0; i < points; ++i) {
      const float x = i == 0 ? kUnusedX : float(i), y = i == 0 ? kUnusedY : 3.f + i;
      spawns.push_back(
          {{"name", "Spawn" + std::to_string(i)}, {"transform", {{"position", {x, y, 0}}}}});
      refs.push_back("@Spawns/Spawn" + std::to_string(i));
    }
    nlohmann::json doc = {{"objects",
                           {{{"name", "Spawns"}, {"children", spawns}},
                            {{"name", "Bubbles"},
                             {"components",
                              {{{"type", "BubbleEffect"},
                                {"_SpawnPoint", refs},
                                {"_Bubble_Pref", {"prefab:BathBubble"}},
                                {"_KissSprt", "art/bath_pop.svg"}}}}}}}};
    rt.loadSceneDocument(doc, "Spawner");
    started = float(rt.time());
  }

  float now() const { return float(rt.time()) - started; }

  // Plays on frame by frame, noting every bubble the frame it appears.
  void playFor(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.f));
    for (int f = 0; f < frames; ++f) {
      rt.tick(kFrame);
      for (BubbleBtn* b : rt.findObjectsOfType<BubbleBtn>()) {
        bool known = false;
        for (const Seen& s : seen) known = known || s.bubble.get() == &b->gameObject();
        if (!known)
          seen.push_back(
              {engine::Ref<GameObject>(&b->gameObject()), now(), b->transform().position()});
      }
    }
  }
};

TEST(BubbleEffect, TwoSpawnPointsSendOneBubblePerBurstFromSpawnPointOneAndNeverFromZero) {
  Spawner bath(2);
  const float x1 = 1.f, y1 = 4.f;
  bath.playFor(0.3f);
  ASSERT_EQ(bath.seen.size(), 1u);
  engine::Ref<GameObject> first = bath.seen[0].bubble;

  // Four seconds on, the first bubble has kept to spawn point 1's x and risen towards its
  // height: a straight linear drift of 10 to 12 seconds.
  bath.playFor(3.9f);
  ASSERT_TRUE(first);
  const Vec3 at = first->transform().position();
  EXPECT_FLOAT_EQ(at.x, x1);
  const float done = (at.y - kTemplateY) / (y1 - kTemplateY);
  const float flown = bath.now() - bath.seen[0].t;
  EXPECT_GE(done, flown / 12.f - 0.01f);
  EXPECT_LE(done, flown / 10.f + 0.01f);

  bath.playFor(17.f);
  ASSERT_EQ(bath.seen.size(), 5u);
  for (std::size_t b = 0; b < bath.seen.size(); ++b) {
    SCOPED_TRACE("burst " + std::to_string(b + 1));
    const Seen& s = bath.seen[b];
    EXPECT_NEAR(s.t, 0.2f + 3.f * float(b), 2 * kFrame);
    EXPECT_FLOAT_EQ(s.at.x, x1);
    EXPECT_NEAR(s.at.y, kTemplateY, 0.05f);
    EXPECT_EQ(s.at.z, 0.f);
    // Every bubble is gone by itself 8 s after it appeared (none was popped).
    EXPECT_FALSE(s.bubble);
  }
}

TEST(BubbleEffect, ABurstOfKStartsItsBubblesAtSpawnPointsKDownToOneAPauseApart) {
  for (int k : {1, 3, 4}) {
    SCOPED_TRACE("k = " + std::to_string(k));
    Spawner bath(5);
    // The count is k; every bubble drifts towards spawn point 4 and waits 0.5 s after it.
    int counts = 0;
    BubbleRandom::SetSources(
        [&](int lo, int hi) {
          if (lo == 1 && hi == 4) return counts++ == 0 ? k : 4;
          return lo;
        },
        [](float lo, float hi) { return lo == 0.01f ? 0.5f : lo; });
    bath.playFor(3.1f);  // the first burst only
    ASSERT_EQ(bath.seen.size(), std::size_t(k));
    for (int n = 0; n < k; ++n) {
      const Seen& s = bath.seen[std::size_t(n)];
      SCOPED_TRACE("bubble " + std::to_string(n + 1));
      // (first seen at the end of its first frame, one frame of drift on)
      EXPECT_NEAR(s.at.x, float(k - n), 0.01f);
      EXPECT_NEAR(s.t, 0.2f + 0.5f * float(n), 2 * kFrame);
      // Each drifts towards the drawn spawn point's x at its own spawn point's height.
      ASSERT_TRUE(s.bubble);
      const Vec3 now = s.bubble->transform().position();
      EXPECT_GT(now.x, s.at.x - 1e-4f);
      EXPECT_GT(now.y, s.at.y);
      const float towardsX = (now.x - s.at.x) / (4.f - s.at.x + 1e-9f);
      const float towardsY = (now.y - s.at.y) / (3.f + float(k - n) - s.at.y);
      if (k - n != 4) {
        EXPECT_NEAR(towardsX, towardsY, 1e-3f);
      }
    }
  }
}

TEST(BubbleEffect, NoSixthBurstComes) {
  Spawner bath(3);
  bath.playFor(14.9f);
  BubbleEffect& spawner = *bath.rt.findObjectOfType<BubbleEffect>();
  // Until the repeating call is cancelled at 15 s more bubbles may come.
  EXPECT_TRUE(spawner.Bubbling());
  bath.playFor(0.2f);
  EXPECT_FALSE(spawner.Bubbling());
  const std::size_t sent = bath.seen.size();
  bath.playFor(10.f);  // well past 15.2 s, the sixth turn of the repeating call
  EXPECT_EQ(bath.seen.size(), sent);
  // Five bursts of one or two bubbles each, the last one starting at 12.2 s.
  EXPECT_GE(sent, 5u);
  EXPECT_LE(sent, 10u);
  int burstStarts = 0;
  for (const Seen& s : bath.seen) {
    const float sinceTurn = std::fmod(s.t - 0.2f + 0.5f * kFrame, 3.f);
    if (sinceTurn < 2 * kFrame) ++burstStarts;
    EXPECT_LT(s.t, 12.2f + 1.f + 2 * kFrame);
  }
  EXPECT_EQ(burstStarts, 5);
}

TEST(BubbleEffect, ABurstCutShortByLeavingTheBathEndsCleanly) {
  // Four bubbles half a second apart: at 0.5 s the burst is waiting between two of them.
  const auto longBurst = [] {
    BubbleRandom::SetSources([](int lo, int hi) { return hi; },
                             [](float lo, float hi) { return lo == 0.01f ? 0.5f : lo; });
  };
  {
    SCOPED_TRACE("the spawner destroyed");
    Spawner bath(5);
    longBurst();
    bath.playFor(0.5f);
    ASSERT_TRUE(bath.rt.findObjectOfType<BubbleEffect>()->Bubbling());
    engine::destroy(bath.rt.findByPath("Bubbles"));
    bath.playFor(1.f);
    EXPECT_EQ(bath.seen.size(), 1u);
  }
  {
    SCOPED_TRACE("the whole scene gone");
    Spawner bath(5);
    longBurst();
    bath.playFor(0.5f);
    ASSERT_TRUE(bath.rt.findObjectOfType<BubbleEffect>()->Bubbling());
  }
}

TEST(BubbleEffect, ASpawnerWithoutASecondSpawnPointOrATemplateIsABrokenScene) {
  struct Case {
    const char* what;
    nlohmann::json points, templates;
    const char* field;
  };
  const Case cases[] = {
      {"one spawn point", {"@Spawn0"}, {"prefab:BathBubble"}, "_SpawnPoint"},
      {"no template", {"@Spawn0", "@Spawn1"}, nlohmann::json::array(), "_Bubble_Pref"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt{gameOptions()};
    nlohmann::json doc = {{"objects",
                           {{{"name", "Spawn0"}},
                            {{"name", "Spawn1"}},
                            {{"name", "Bubbles"},
                             {"components",
                              {{{"type", "BubbleEffect"},
                                {"_SpawnPoint", c.points},
                                {"_Bubble_Pref", c.templates}}}}}}}};
    try {
      rt.loadSceneDocument(doc, "Broken");
      ADD_FAILURE() << "loaded";
    } catch (const engine::SceneError& e) {
      ASSERT_EQ(e.errors.size(), 1u);
      EXPECT_NE(e.errors[0].find(c.field), std::string::npos) << e.errors[0];
    }
  }
}

// The real bath scene with every burst sending one bubble from spawn point 1, of the template
// `coin` says.
struct Bath : test_support::LevelScene {
  explicit Bath(bool coin) : LevelScene(rigged(coin)) {}
  // The bath scene, its dice set before it loads.
  static std::string rigged(bool coin) {
    BubbleRandom::SetSources([coin](int lo, int hi) { return lo == 0 ? (coin ? 1 : 0) : lo; },
                             [](float lo, float) { return lo; });
    return "Bath";
  }
  GameObject* bubble() {
    auto all = rt.findObjectsOfType<BubbleBtn>();
    return all.empty() ? nullptr : &all.front()->gameObject();
  }
  engine::Vec2 where(GameObject& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
};

TEST(BubbleBtn, APoppedBubbleShowsThePopStopsAndGoesAndACoinBubblePaysOnce) {
  for (bool coin : {false, true}) {
    SCOPED_TRACE(coin ? "coin bubble" : "simple bubble");
    Bath bath(coin);
    play(bath.rt, 0.4f);
    GameObject* found = bath.bubble();
    ASSERT_NE(found, nullptr);
    engine::Ref<GameObject> bubble(found);
    EXPECT_TRUE(object(bath.rt, "HintHand").activeSelf());

    tap(bath.rt, bath.where(*bubble));
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->getComponent<BubbleBtn>()->popped());
    EXPECT_EQ(bubble->getComponent<engine::SpriteRenderer>()->sprite.path, "art/bath_pop.svg");
    for (int i = 0; i < bubble->transform().childCount(); ++i)
      if (auto* sprite =
              bubble->transform().child(i)->gameObject().getComponent<engine::SpriteRenderer>()) {
        EXPECT_FALSE(sprite->enabled());
      }
    EXPECT_FALSE(object(bath.rt, "HintHand").activeSelf());

    // More taps in its last second, and the messages themselves, change nothing.
    const Vec3 poppedAt = bubble->transform().position();
    tap(bath.rt, bath.where(*bubble));
    bubble->sendMessage("OnClickCoinBubble");
    bubble->sendMessage("OnClickSimpleBubble");
    tap(bath.rt, bath.where(*bubble));
    play(bath.rt, 0.8f);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->transform().position(), poppedAt);
    play(bath.rt, 0.2f);
    EXPECT_FALSE(bubble);

    play(bath.rt, 2.f);  // every flight has landed
    const int paid = coin ? 1 : 0;
    EXPECT_EQ(bath.rt.prefs().getInt("TotalCoin"), 102 + paid);
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, 2 + paid);
    EXPECT_NEAR(bath.rt.prefs().getFloat("SkillBarValue"), (2 + paid) * 0.1f, 1e-4f);
    // The hint hand stays away for good, even with new bubbles about.
    EXPECT_NE(bath.bubble(), nullptr);
    EXPECT_FALSE(object(bath.rt, "HintHand").activeSelf());
  }
}

// Once the next button is there the hint hand points at it; pressed, it opens the
// level-complete pop-up and goes, with the hand, so that no arrow is left under the pop-up.
TEST(BathLevel, TheNextButtonComesOnceTheBurstsAreOverAndOpensThePopUp) {
  Bath bath(true);
  GameObject& next = object(bath.rt, "Hud/Next");
  // The fifth burst sends its one bubble at 12.2 s, but until the bursts are called off at
  // 15 s another could still be due.
  play(bath.rt, 14.9f);
  EXPECT_FALSE(next.activeSelf());
  play(bath.rt, 0.2f);
  EXPECT_TRUE(next.activeSelf());
  GameObject& hand = object(bath.rt, "HintHand");
  EXPECT_TRUE(hand.activeSelf());
  const engine::Vec2 nextAt =
      engine::Screen::screenToWorld(next.getComponent<engine::UiRect>()->screenCenter());
  const Vec3 handAt = hand.transform().position();
  EXPECT_LT(std::hypot(handAt.x - nextAt.x, handAt.y - nextAt.y), 1.5f) << "the hand is on it";
  // A tap on it opens the level-complete pop-up.
  const engine::Vec2 nextPixel{1180, 593};  // 150, 190 canvas pixels in from the bottom right
  tapPixel(bath.rt, nextPixel);
  play(bath.rt, 0.2f);
  EXPECT_TRUE(object(bath.rt, "CoinBar/LevelComplete/Panel").activeInHierarchy());
  EXPECT_FALSE(next.activeSelf()) << "the level's own arrow goes under the pop-up";
  EXPECT_FALSE(hand.activeSelf());
}

}  // namespace
