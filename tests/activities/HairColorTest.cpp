// The hair colouring level, played with a finger on the real scene: a shade dresses every
// piece of the level, the capped bottle stays put until its cap is tapped, a bottle let go
// anywhere but over the bowl springs back and pours nothing (even when its way back crosses
// the bowl), the brush finishes on exactly the 161st distinct spot, and coins fly three times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "activities/colour/Color_Controller.h"
#include "activities/colour/Mainhaircolor_Controller.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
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

// Where the scene puts things, in world units.
constexpr Vec2 kDeveloper{3.6f, -2.7f};
constexpr Vec2 kColourBottle{-4.5f, -2.9f};
constexpr Vec2 kCap{-4.5f, -1.45f};
constexpr Vec2 kOverBowl{-0.6f, -2.6f};

struct ColourLevel : test_support::LevelScene {
  ColourLevel() : LevelScene("HairColor") {}

  Mainhaircolor_Controller& main() { return on<Mainhaircolor_Controller>("Main"); }

  void tap(Vec2 world) { test_support::tap(rt, world); }
  // Finger down at `from`, then through each point in a few even steps a frame apart.
  void drag(Vec2 from, const std::vector<Vec2>& through) {
    fingerDown(rt, from);
    Vec2 last = from;
    for (Vec2 to : through) {
      slide(rt, last, to, 6);
      last = to;
    }
  }
  void letGo(Vec2 at) { fingerUp(rt, at); }

  // The steps of the level, each left to run to its end.
  void chooseFirstShade() {
    main().Onclickcolorbtn(1);
    wait(0.5f);
  }
  void pourDeveloper() {
    drag(kDeveloper, {kOverBowl});
    letGo(kOverBowl);
    wait(4.6f);
  }
  void openCap() {
    tap(kCap);
    wait(2.4f);
  }
  void pourColour() {
    drag(kColourBottle, {kOverBowl});
    letGo(kOverBowl);
    wait(10.8f);
  }
};

TEST(HairColorLevel, EachShadeButtonDressesEveryPieceWithItsOwnEntry) {
  for (int shade = 1; shade <= 4; ++shade) {
    SCOPED_TRACE("shade " + std::to_string(shade));
    ColourLevel level;
    Mainhaircolor_Controller& m = level.main();
    ASSERT_EQ(m.capsprite.size(), 4u);
    ASSERT_TRUE(level.object("Board/Shadeboard").activeSelf());
    ASSERT_FALSE(level.object("Bowl").activeSelf());

    // The shade buttons sit in a row on the board (canvas pixels over 108 a world unit), once
    // it has popped in.
    level.wait(0.6f);
    level.tap({(-420.f + 280.f * static_cast<float>(shade - 1)) / 108.f, 40 / 108.f});
    level.wait(0.2f);

    const std::size_t i = static_cast<std::size_t>(shade - 1);
    EXPECT_FALSE(level.object("Board/Shadeboard").activeSelf());
    EXPECT_TRUE(level.object("Bowl").activeSelf());
    const std::pair<std::string, const std::vector<engine::SpriteAsset>*> pieces[] = {
        {"Bowl/ColourSet/Cap", &m.capsprite},
        {"Bowl/ColourSet/Bottle", &m.bottlesprite},
        {"Bowl/Swirl", &m.mixersprite},
        {"Bowl/Brush", &m.brushsprite},
        {"Bowl/Smooth", &m.mixercompletesprite},
        {"Character/HairColour", &m.HairSprite},
        {"Character/HairColourBack", &m.HairBackSprite}};
    for (const auto& [path, list] : pieces) {
      EXPECT_EQ(level.picture(path), list->at(i).path) << path;
      // Every entry is a picture of its own: the wrong entry would show.
      for (std::size_t other = 0; other < list->size(); ++other) {
        if (other != i) {
          EXPECT_NE(list->at(other).path, list->at(i).path) << path;
        }
      }
    }
    auto* drops = level.object("Bowl/ColourPour/Drops").getComponent<engine::ParticleSystem>();
    EXPECT_EQ(drops->material(), m.ColorMaterial.at(i));
    EXPECT_NE(m.ColorMaterial.at(i).tint, m.ColorMaterial.at((i + 1) % 4).tint);
  }
}

// Pulled while capped, the bottle stays but answers: it wiggles with its cap and clicks, and
// comes to rest as it was. Once the cap is off the pull picks it up.
TEST(HairColorLevel, TheCappedBottleCannotBeGrabbedUntilItsCapIsTapped) {
  ColourLevel level;
  level.chooseFirstShade();
  level.pourDeveloper();
  ASSERT_TRUE(level.object("Bowl/ColourSet").activeSelf()) << "the developer brings it out";
  const Vec2 home = level.at("Bowl/ColourSet/Bottle");
  auto tilt = [&](const char* path) { return level.object(path).transform().localEulerAngles().z; };
  const float bottleRest = tilt("Bowl/ColourSet/Bottle"), capRest = tilt("Bowl/ColourSet/Cap");
  fingerDown(level.rt, kColourBottle);
  EXPECT_TRUE(level.object("Bowl/ColourSet/Bottle/CappedTouch")
                  .getComponent<engine::AudioSource>()
                  ->isPlaying())
      << "the pull is heard";
  float bottleSwing = 0, capSwing = 0;
  for (int i = 0; i < 12; ++i) {
    level.rt.tick(kFrame);
    bottleSwing = std::max(bottleSwing, std::abs(tilt("Bowl/ColourSet/Bottle") - bottleRest));
    capSwing = std::max(capSwing, std::abs(tilt("Bowl/ColourSet/Cap") - capRest));
  }
  EXPECT_GT(bottleSwing, 2.f) << "the bottle wiggles";
  EXPECT_GT(capSwing, 2.f) << "its cap with it";
  level.letGo(kColourBottle);
  level.wait(0.5f);
  EXPECT_NEAR(tilt("Bowl/ColourSet/Bottle"), bottleRest, 1e-3f);
  EXPECT_NEAR(tilt("Bowl/ColourSet/Cap"), capRest, 1e-3f);

  level.drag(kColourBottle, {{-4.5f, 0.5f}});
  EXPECT_NEAR(level.at("Bowl/ColourSet/Bottle").x, home.x, 1e-4f);
  EXPECT_NEAR(level.at("Bowl/ColourSet/Bottle").y, home.y, 1e-4f) << "capped: it stays";
  EXPECT_FALSE(level.object("Bowl/HandBottle").activeSelf()) << "no hint for a capped bottle";
  level.letGo({-4.5f, 0.5f});

  level.openCap();
  EXPECT_TRUE(level.object("Bowl/HandBottle").activeSelf()) << "now its hint shows";
  level.drag(kColourBottle, {{-4.5f, 0.5f}});
  EXPECT_NEAR(level.at("Bowl/ColourSet/Bottle").y, home.y + 3.4f, 1e-3f) << "open: it follows";
  level.letGo({-4.5f, 0.5f});
  EXPECT_NEAR(level.at("Bowl/ColourSet/Bottle").y, home.y, 1e-4f);
}

TEST(HairColorLevel, ABottleLetGoAwayFromTheBowlSpringsBackAndPoursNothing) {
  struct Case {
    const char* story;
    bool colourBottle;
    std::vector<Vec2> path;  // from the bottle, never over the bowl
  };
  const Case cases[] = {
      // Let go left of the bowl: the spring back to the tray crosses the bowl.
      {"developer beside the bowl", false, {{3.6f, 1.0f}, {-4.2f, 1.0f}, {-4.2f, -1.6f}}},
      {"developer on the hair", false, {{3.6f, 1.5f}, {0, 1.5f}}},
      {"colour bottle beside the bowl", true, {{-4.5f, 1.0f}, {3.0f, 1.0f}, {3.0f, -1.6f}}},
      {"colour bottle on the hair", true, {{-4.5f, 1.5f}, {0, 1.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    ColourLevel level;
    level.chooseFirstShade();
    if (c.colourBottle) {
      level.pourDeveloper();
      level.openCap();
    }
    const std::string path = c.colourBottle ? "Bowl/ColourSet/Bottle" : "Bowl/Developer";
    const Vec2 start = c.colourBottle ? kColourBottle : kDeveloper;
    const Vec2 home = level.at(path);
    const int coins = level.earned();

    level.drag(start, c.path);
    level.letGo(c.path.back());
    EXPECT_NEAR(level.at(path).x, home.x, 1e-4f);
    EXPECT_NEAR(level.at(path).y, home.y, 1e-4f);
    level.wait(5.f);
    EXPECT_NE(level.object(path).getComponent<Drag>(), nullptr) << "still draggable";
    EXPECT_EQ(level.earned(), coins);
    if (c.colourBottle) {
      EXPECT_FALSE(level.object("Bowl/Brush").activeSelf()) << "no mixing";
    } else {
      EXPECT_EQ(level.object("Bowl/Cream").transform().localScale().x, 0.f) << "no cream";
      EXPECT_FALSE(level.object("Bowl/ColourSet").activeSelf());
    }

    // Brought to the bowl afterwards, it still pours.
    level.drag(start, {kOverBowl});
    level.letGo(kOverBowl);
    level.wait(c.colourBottle ? 10.8f : 4.6f);
    EXPECT_EQ(level.earned(), coins + 1);
  }
}

// The brush in the finger after the whole level so far; the tip is made a point so that each
// move touches only the spot under it.
struct BrushInHand : ColourLevel {
  GameObject* tip = nullptr;
  Vec2 finger;

  BrushInHand() {
    chooseFirstShade();
    pourDeveloper();
    openCap();
    pourColour();
    GameObject& brush = object("Bowl/Brush");
    brush.transform().setLocalEulerAngles({0, 0, -30});  // the tilt it takes when painting
    tip = &object("Bowl/Brush/Tip");
    tip->getComponent<engine::BoxCollider2D>()->setSize({0.02f, 0.02f});
    finger = brush.transform().position().xy();
    fingerDown(rt, finger);
  }
  Color_Controller& colour() { return *tip->getComponent<Color_Controller>(); }
  // Moves the finger so that the tip lands on `point`.
  void tipTo(Vec2 point) {
    const Vec2 now = tip->transform().position().xy();
    finger = {finger.x + point.x - now.x, finger.y + point.y - now.y};
    fingerTo(rt, finger);
  }
};

// The spots row by row, each row walked in the other direction than the last, so that every
// step goes to a neighbour.
std::vector<GameObject*> spotsInSweepOrder(engine::Runtime& rt) {
  std::map<int, std::vector<GameObject*>, std::greater<>> rows;
  for (GameObject* s : rt.findAllWithTag("mask"))
    rows[static_cast<int>(std::lround(s->transform().position().y * 100))].push_back(s);
  std::vector<GameObject*> order;
  bool leftToRight = true;
  for (auto& [y, row] : rows) {
    std::sort(row.begin(), row.end(), [&](GameObject* a, GameObject* b) {
      const float ax = a->transform().position().x, bx = b->transform().position().x;
      return leftToRight ? ax < bx : ax > bx;
    });
    order.insert(order.end(), row.begin(), row.end());
    leftToRight = !leftToRight;
  }
  return order;
}

int painted(const std::vector<GameObject*>& spots) {
  return static_cast<int>(std::count_if(spots.begin(), spots.end(), [](GameObject* s) {
    return s->getComponent<engine::SpriteMask>()->enabled();
  }));
}

TEST(HairColorLevel, TheBrushFinishesOnExactlyThe161stDistinctSpot) {
  BrushInHand level;
  const std::vector<GameObject*> spots = spotsInSweepOrder(level.rt);
  ASSERT_GE(spots.size(), 161u + 20u) << "a child may miss a few spots and still finish";
  ASSERT_EQ(painted(spots), 0);
  const int coins = level.earned();

  std::size_t next = 0;
  while (painted(spots) < 160) {
    level.tipTo(spots.at(next++)->transform().position().xy());
    EXPECT_EQ(level.colour()._colorCount, painted(spots));
  }
  ASSERT_EQ(painted(spots), 160);
  EXPECT_TRUE(level.object("Character/OldHair").activeSelf());
  EXPECT_FALSE(level.object("Hud/Next").activeSelf());

  // Back over painted spots: nothing more counts.
  for (std::size_t i = next; i-- > next - 12;)
    level.tipTo(spots.at(i)->transform().position().xy());
  EXPECT_EQ(level.colour()._colorCount, 160);
  EXPECT_FALSE(level.object("Hud/Next").activeSelf());

  // The first unpainted spot after them is the 161st.
  GameObject* last = nullptr;
  while (!last) {
    GameObject* s = spots.at(next++);
    if (!s->getComponent<engine::SpriteMask>()->enabled()) last = s;
  }
  level.tipTo(spots.at(next - 2)->transform().position().xy());
  level.tipTo(last->transform().position().xy());
  EXPECT_EQ(painted(spots), 161);
  EXPECT_EQ(level.colour()._colorCount, 0) << "the count starts over";
  EXPECT_FALSE(level.object("Character/OldHair").activeSelf()) << "the whole hair is coloured";
  EXPECT_TRUE(level.object("Hud/Next").activeSelf());
  EXPECT_EQ(level.object("Bowl/Brush").getComponent<Drag>(), nullptr);
  EXPECT_EQ(level.earned(), coins + 1);
  level.wait(0.6f);
  EXPECT_NEAR(level.object("Bowl").transform().localPosition().x, 15.f, 1e-3f);
  EXPECT_NEAR(level.object("Bowl/Brush").transform().localPosition().x, 15.f, 1e-3f);
}

TEST(HairColorLevel, TheBrushPaintsNothingBeforeItIsHandedOver) {
  ColourLevel level;
  level.chooseFirstShade();
  level.pourDeveloper();
  level.openCap();
  level.drag(kColourBottle, {kOverBowl});
  level.letGo(kOverBowl);
  level.wait(2.f);
  GameObject& brush = level.object("Bowl/Brush");
  ASSERT_TRUE(brush.activeSelf()) << "stirring";
  ASSERT_EQ(brush.getComponent<Drag>(), nullptr);

  // A finger on the stirring brush (its tip wakes), and the brush brought over a spot.
  fingerDown(level.rt, brush.transform().position().xy());
  engine::destroy(brush.getComponent<engine::Animator>());
  level.rt.tick(kFrame);
  GameObject& spot = *level.rt.findAllWithTag("mask").front();
  const Vec3 tip = level.object("Bowl/Brush/Tip").transform().position();
  const Vec3 to = spot.transform().position();
  const Vec3 p = brush.transform().position();
  brush.transform().setPosition({p.x + to.x - tip.x, p.y + to.y - tip.y, p.z});
  level.wait(0.1f);
  EXPECT_FALSE(spot.getComponent<engine::SpriteMask>()->enabled());
  EXPECT_EQ(level.object("Bowl/Brush/Tip").getComponent<Color_Controller>()->_colorCount, 0);
}

TEST(HairColorLevel, CoinsFlyAfterPouringAfterMixingAndAfterPainting) {
  ColourLevel level;
  level.wait(1.f);
  const int welcome = level.earned();
  level.chooseFirstShade();
  EXPECT_EQ(level.earned(), welcome);

  level.drag(kDeveloper, {kOverBowl});
  level.letGo(kOverBowl);
  level.wait(4.0f);
  EXPECT_EQ(level.earned(), welcome) << "still pouring";
  level.wait(0.6f);
  EXPECT_EQ(level.earned(), welcome + 1) << "poured";

  level.openCap();
  level.drag(kColourBottle, {kOverBowl});
  level.letGo(kOverBowl);
  level.wait(10.2f);
  EXPECT_EQ(level.earned(), welcome + 1) << "still mixing";
  level.wait(0.6f);
  EXPECT_EQ(level.earned(), welcome + 2) << "mixed";
  EXPECT_TRUE(level.object("Character").activeSelf());
  EXPECT_FALSE(level.object("Curtain").activeSelf());
  EXPECT_NE(level.object("Bowl/Brush").getComponent<Drag>(), nullptr);

  // A sweep of the brush over every row of the hair.
  GameObject& brush = level.object("Bowl/Brush");
  Vec2 finger = brush.transform().position().xy();
  fingerDown(level.rt, finger);
  GameObject& tip = level.object("Bowl/Brush/Tip");
  for (float y = 2.9f; y > -2.5f && !level.object("Hud/Next").activeSelf(); y -= 0.2f)
    for (float x = -2.8f; x <= 2.8f; x += 0.15f) {
      const float sx = (static_cast<int>(std::lround(y * 5)) % 2) ? -x : x;
      const Vec2 now = tip.transform().position().xy();
      finger = {finger.x + sx - now.x, finger.y + y - now.y};
      fingerTo(level.rt, finger);
    }
  EXPECT_TRUE(level.object("Hud/Next").activeSelf()) << "painted";
  EXPECT_EQ(level.earned(), welcome + 3);
  level.wait(6.f);
  EXPECT_EQ(level.earned(), welcome + 3) << "three awards in all";
}

}  // namespace
