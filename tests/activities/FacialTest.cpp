// The facial level's tools on the real level scene: contacts are delivered to a tool's tip as
// the physics would deliver them, spot by spot; the cucumber slices, the nose step and the
// timer are played the same way. The drags themselves are played by the level's playthrough.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/facial/Brush_Faicial.h"
#include "activities/facial/Cucamber_Controller.h"
#include "activities/facial/Faicial_Controller.h"
#include "activities/facial/MainFaicial_Controller.h"
#include "activities/facial/RemoveTool_Handler.h"
#include "activities/facial/RestCountdown.h"
#include "core/GameManager.h"
#include "engine/Dispatch.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "interaction/Drag.h"
#include "levelkit/WorkingSound.h"
#include "support/LevelScene.h"
#include "support/Pointer.h"

using engine::GameObject;
using engine::Vec3;
using namespace test_support;

namespace {

constexpr const char* kCleanser = "Tools/Cleanser_Tool/Point_cleanser";
constexpr const char* kSponge = "Tools/SpongeStep/Sponge/Point_sponge";
constexpr const char* kBrush = "Tools/BrushBerry/Brush/Point_brush";
constexpr const char* kTowel = "Tools/TowelStep/Towel/point_towel";

struct FacialLevel : test_support::LevelScene {
  FacialLevel() : LevelScene("Facial") {}

  std::vector<GameObject*> spots() { return rt.findAllWithTag("mask"); }
  static bool shown(GameObject& spot) { return spot.getComponent<engine::SpriteMask>()->enabled(); }
  static bool armed(GameObject& spot) { return spot.getComponent<engine::Collider2D>()->enabled(); }
  int count(bool (*what)(GameObject&)) {
    int n = 0;
    for (GameObject* s : spots()) n += what(*s) ? 1 : 0;
    return n;
  }
  // A contact of the tip at `tip` with `other`, then the rest of the frame.
  void touch(const std::string& tip, GameObject& other) {
    GameObject& t = object(tip);
    for (engine::Behaviour* b : t.getComponents<engine::Behaviour>())
      engine::Dispatch::triggerEnter2D(*b, *other.getComponent<engine::Collider2D>());
    rt.tick(kFrame);
  }
  // A contact of `held`, held by the finger, with `other` (as a slice dragged onto its eye).
  void touchHeld(const std::string& held, GameObject& other) {
    const engine::Vec2 at = object(held).transform().position().xy();
    fingerDown(rt, at);
    touch(held, other);
    fingerUp(rt, at);
  }
  // The tip passes the first `n` spots, each once.
  void sweep(const std::string& tip, int n) {
    auto all = spots();
    for (int i = 0; i < n; ++i) touch(tip, *all.at(i));
  }
  // The spots a tool has counted in this pass.
  int counted(const std::string& tip) {
    GameObject& t = object(tip);
    if (auto* f = t.getComponent<Faicial_Controller>()) return f->_Cleanser;
    if (auto* b = t.getComponent<Brush_Faicial>()) return b->_brushCount;
    return t.getComponent<RemoveTool_Handler>()->_removeCount;
  }
  void everySpot(bool maskShown, bool boxArmed) {
    for (GameObject* s : spots()) {
      s->getComponent<engine::SpriteMask>()->setEnabled(maskShown);
      s->getComponent<engine::Collider2D>()->setEnabled(boxArmed);
    }
  }
};

TEST(FacialLevel, TheFaceHoldsEnoughSpotsForAStepAndTheyStartHiddenAndArmed) {
  FacialLevel level;
  auto spots = level.spots();
  EXPECT_GE(spots.size(), 60u);  // a step of 40 is never the whole face
  for (GameObject* s : spots) {
    EXPECT_FALSE(FacialLevel::shown(*s)) << s->path();
    EXPECT_TRUE(FacialLevel::armed(*s)) << s->path();
  }
}

TEST(FacialTools, ContactsWithAnythingButAMaskSpotChangeNothing) {
  struct Case {
    const char* tip;
    const char* group;  // shown first, as the level would
    bool spotsShown;    // the layer is on the face when the tool comes
  };
  for (const Case& c :
       {Case{kCleanser, nullptr, false}, Case{kSponge, "Tools/SpongeStep", true},
        Case{kBrush, "Tools/BrushBerry", false}, Case{kTowel, "Tools/TowelStep", true}}) {
    SCOPED_TRACE(c.tip);
    FacialLevel level;
    if (c.group) level.object(c.group).setActive(true);
    level.everySpot(c.spotsShown, true);
    level.object("Cucumber1").setActive(true);
    const int earned = GameManager::Instance()._TotalEarnCoin;
    for (const char* other : {"Tools/Cleanser_Tool", "Cucumber1/Eye/Cucamber1", "Plate"}) {
      if (!level.object(other).getComponent<engine::Collider2D>()) continue;
      level.touch(c.tip, level.object(other));
    }
    EXPECT_EQ(level.count(&FacialLevel::shown), c.spotsShown ? int(level.spots().size()) : 0);
    EXPECT_EQ(level.count(&FacialLevel::armed), int(level.spots().size()));
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, earned);
    EXPECT_EQ(level.counted(c.tip), 0);
  }
}

TEST(FacialTools, TheFortiethSpotCompletesTheStepWithCoinsFromIt) {
  struct Case {
    const char* tip;
    const char* group;
    bool paints;       // the tool shows the layer at its spots (else it wipes it off)
    const char* next;  // what the completion brings
    int countAfter;    // the tool's count once complete
  };
  for (const Case& c : {Case{kCleanser, nullptr, true, "Tools/SpongeStep", 0},
                        Case{kSponge, "Tools/SpongeStep", false, "Character/Face/NoseStep", 0},
                        Case{kBrush, "Tools/BrushBerry", true, "Plate", 40},
                        Case{kTowel, "Tools/TowelStep", false, "Effects/FreshGlow", 0}}) {
    SCOPED_TRACE(c.tip);
    FacialLevel level;
    if (c.group) level.object(c.group).setActive(true);
    level.everySpot(!c.paints, true);
    level.wait(0.5f);  // the coin handler's welcome flights have left
    const int earned = GameManager::Instance()._TotalEarnCoin;
    level.sweep(c.tip, 39);
    EXPECT_EQ(level.counted(c.tip), 39);
    EXPECT_FALSE(level.object(c.next).activeSelf());
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, earned);
    // Passed spots show the tool's work and count no more; the others are untouched.
    EXPECT_EQ(level.count(&FacialLevel::shown), c.paints ? 39 : int(level.spots().size()) - 39);
    EXPECT_EQ(level.count(&FacialLevel::armed), int(level.spots().size()) - 39);

    level.touch(c.tip, *level.spots().at(39));
    EXPECT_EQ(level.counted(c.tip), c.countAfter);
    EXPECT_TRUE(level.object(c.next).activeSelf());
    EXPECT_EQ(GameManager::Instance()._TotalEarnCoin, earned + 1);
    // The coin leaves from the fortieth spot.
    Vec3 coin = level.object("CoinBar").transform().child(2)->position();
    Vec3 spot = level.spots().at(39)->transform().position();
    EXPECT_NEAR(coin.x, spot.x, 0.3f);
    EXPECT_NEAR(coin.y, spot.y, 0.3f);
    // The tool can no longer be picked up, and it slides out of the tray.
    GameObject& body = level.object(c.tip).transform().parent()->gameObject();
    EXPECT_EQ(body.getComponent<Drag>(), nullptr);
    level.wait(0.6f);
    EXPECT_GT(std::abs(body.transform().localPosition().x), 13.9f);
  }
}

TEST(FacialTools, AfterTheCleanserTheWholeFaceFoamsAndASecondLaterEverySpotIsArmed) {
  FacialLevel level;
  const int all = static_cast<int>(level.spots().size());
  level.sweep(kCleanser, 40);
  EXPECT_EQ(level.count(&FacialLevel::shown), all);
  EXPECT_EQ(level.count(&FacialLevel::armed), 0);
  level.wait(0.9f);
  EXPECT_EQ(level.count(&FacialLevel::armed), 0);
  level.wait(0.15f);
  EXPECT_EQ(level.count(&FacialLevel::armed), all);
  EXPECT_EQ(level.count(&FacialLevel::shown), all);  // the foam stays for the sponge
}

TEST(FacialTools, OnlyTheTowelShowsTheNextButtonAndCelebrates) {
  for (const char* tip : {kSponge, kTowel}) {
    SCOPED_TRACE(tip);
    FacialLevel level;
    level.object("Tools/SpongeStep").setActive(true);
    level.object("Tools/TowelStep").setActive(true);
    level.everySpot(true, true);
    level.rt.tick(kFrame);  // the tools start
    const bool last = std::string(tip) == kTowel;
    level.sweep(tip, 40);
    EXPECT_EQ(level.object("Hud/Next").activeSelf(), last);
    EXPECT_EQ(level.on<engine::ParticleSystem>("Effects/Confetti").isPlaying(), last);
    // Either way the face is clean and nothing counts until the next step arms the spots.
    EXPECT_EQ(level.count(&FacialLevel::shown), 0);
    EXPECT_EQ(level.count(&FacialLevel::armed), 0);
    EXPECT_TRUE(level.on<RemoveTool_Handler>(tip)._nextObject.get()->activeSelf());
  }
}

TEST(FacialTools, LettingGoStraightensOnlyTheCleanser) {
  for (const char* name : {"Cleanser_Tool", "Cleanser_Tool_Spare"}) {
    SCOPED_TRACE(name);
    FacialLevel level;
    GameObject& tool = level.object("Tools/Cleanser_Tool");
    tool.name = name;
    Vec3 at = tool.transform().position();
    fingerDown(level.rt, {at.x, at.y});
    const std::string tip = "Tools/" + std::string(name) + "/Point_cleanser";
    level.touch(tip, *level.spots().at(0));  // the tool tilts while working
    level.wait(0.2f);
    ASSERT_NEAR(tool.transform().localEulerAngles().z, -50.f, 1e-3f);
    auto& lather = level.on<engine::ParticleSystem>(tip + "/Lather");
    ASSERT_TRUE(lather.isPlaying());
    release(level.rt, {at.x, at.y});
    level.wait(0.2f);
    const bool cleanser = std::string(name) == "Cleanser_Tool";
    EXPECT_NEAR(tool.transform().localEulerAngles().z, cleanser ? 0.f : -50.f, 1e-3f);
    EXPECT_EQ(lather.isPlaying(), !cleanser);
  }
}

TEST(FacialCucumbers, TheSecondSliceOnTheEyesStartsTheRestAndTheCountIsBackAtZero) {
  FacialLevel level;
  level.object("Plate").setActive(true);
  level.object("Cucumber1").setActive(true);
  level.object("Cucumber2").setActive(true);
  level.object("Tools/BrushMint").setActive(true);  // the brush that brought the slices
  level.everySpot(true, false);                     // the pack is on
  level.rt.tick(kFrame);
  MainFaicial_Controller& main = *MainFaicial_Controller::instance.get().get();
  auto lying = [&](int i) {
    std::string n = "Cucumber" + std::to_string(i) + "/Eye/Cucamber" + std::to_string(i);
    return level.on<engine::SpriteRenderer>(n).enabled();
  };
  const std::string slice1 = "Cucumber1/Cucamber1", slice2 = "Cucumber2/Cucamber2";

  // A slice over the other eye's target, or over a spot, does nothing.
  level.touchHeld(slice1, level.object("Cucumber2/Eye/Cucamber2"));
  level.touchHeld(slice1, *level.spots().at(0));
  EXPECT_EQ(main._cucamberCount, 0);
  EXPECT_FALSE(lying(2));
  EXPECT_TRUE(level.on<engine::SpriteRenderer>(slice1).enabled());
  EXPECT_FALSE(level.object("Cucumber1/Plop").activeSelf());

  level.touchHeld(slice1, level.object("Cucumber1/Eye/Cucamber1"));
  EXPECT_EQ(main._cucamberCount, 1);
  EXPECT_TRUE(lying(1));
  EXPECT_FALSE(level.on<engine::SpriteRenderer>(slice1).enabled());
  EXPECT_TRUE(level.object("Cucumber1/Plop").activeSelf());  // it lands with a plop
  EXPECT_FALSE(level.object("Hud/Timer").activeSelf());
  // The placed slice is done: it cannot be picked up and laid down a second time.
  EXPECT_FALSE(level.on<engine::Collider2D>(slice1).enabled());
  EXPECT_EQ(level.object(slice1).getComponent<Drag>(), nullptr);

  level.touchHeld(slice2, level.object("Cucumber2/Eye/Cucamber2"));
  EXPECT_EQ(main._cucamberCount, 0);
  EXPECT_TRUE(lying(2));
  EXPECT_TRUE(level.object("Hud/Timer").activeSelf());
  EXPECT_FALSE(level.object("Tools/TowelStep").activeSelf());
  EXPECT_EQ(level.on<RestCountdown>("Hud/Timer").shownSeconds(), 6);
  level.wait(2.5f);
  EXPECT_EQ(level.on<RestCountdown>("Hud/Timer").shownSeconds(), 4);
  EXPECT_EQ(level.on<engine::Text>("Hud/Timer/Label").text, "4");
  EXPECT_EQ(level.count(&FacialLevel::armed), 0);

  level.wait(3.6f);
  EXPECT_TRUE(level.object("Tools/TowelStep").activeSelf());
  EXPECT_FALSE(level.object("Hud/Timer").activeSelf());
  EXPECT_FALSE(level.object("Cucumber1").activeSelf());
  EXPECT_FALSE(level.object("Cucumber2").activeSelf());
  EXPECT_EQ(level.count(&FacialLevel::armed), static_cast<int>(level.spots().size()));
  EXPECT_GT(level.object("Plate").transform().localPosition().x, 14.9f);
}

// A child rubs each tool slowly across the face for two seconds, dragged by the finger through
// the real physics: from the first spot it counts to the end of the rub its working sound is
// heard on every frame, as it is in the hair level (it used to sound at the first spot only).
TEST(FacialTools, EachToolIsHeardOnEveryFrameOfATwoSecondRub) {
  struct Case {
    const char* tool;  // the body the finger holds
    const char* tip;
    const char* group;  // shown first, as the level would
    bool layerOn;       // the layer is on the face when the tool comes (a wiping tool)
  };
  for (const Case& c : {Case{"Tools/Cleanser_Tool", kCleanser, nullptr, false},
                        Case{"Tools/SpongeStep/Sponge", kSponge, "Tools/SpongeStep", true},
                        Case{"Tools/BrushBerry/Brush", kBrush, "Tools/BrushBerry", false},
                        Case{"Tools/TowelStep/Towel", kTowel, "Tools/TowelStep", true}}) {
    SCOPED_TRACE(c.tip);
    FacialLevel level;
    if (c.group) level.object(c.group).setActive(true);
    level.everySpot(c.layerOn, true);
    level.rt.tick(kFrame);
    engine::AudioSource& sound =
        *level.on<WorkingSound>(std::string(c.tool) + "/Sound").source.get();

    // Across the left cheek to the nose (below the eye, above the mouth: no hole in the layer
    // there), from left of the spots. The finger steers so that the tip
    // follows that line however the tool tilts while it works.
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (GameObject* s : level.spots()) {
      const engine::Vec3 p = s->transform().position();
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    }
    const float y = bottom + (top - bottom) * 0.3f;
    GameObject& tip = level.object(c.tip);
    engine::Vec2 finger = level.object(c.tool).transform().position().xy();
    auto steer = [&](engine::Vec2 tipTo) {
      finger = finger + (tipTo - tip.transform().position().xy());
      fingerTo(level.rt, finger);
    };
    fingerDown(level.rt, finger);
    const engine::Vec2 start{left - 1.f, y}, end{(left + right) / 2, y};
    const engine::Vec2 from = tip.transform().position().xy();
    for (int i = 1; i <= 20; ++i) steer(from + (start - from) * (float(i) / 20));
    const int before = level.counted(c.tip);
    int heardFrom = -1, silent = 0;
    constexpr int kRubFrames = 120;
    for (int i = 1; i <= kRubFrames; ++i) {
      steer(start + (end - start) * (float(i) / kRubFrames));
      if (heardFrom < 0 && level.counted(c.tip) > before) heardFrom = i;
      if (heardFrom >= 0 && !sound.isPlaying()) ++silent;
    }
    ASSERT_GE(heardFrom, 0) << "the rub counted no spot";
    EXPECT_GT(level.counted(c.tip), before + 8) << "the rub should work across the face";
    EXPECT_LT(level.counted(c.tip), 40) << "the rub must not finish the step";
    EXPECT_EQ(silent, 0) << "frames of the rub without the working sound";
    fingerUp(level.rt, finger);
  }
}

// A slice let go away from its eye springs back to the plate in one move, across its eye: it
// must not lie down there, since it was not held there (the bottles of the colour level work
// the same way).
TEST(FacialCucumbers, ASliceLetGoElsewhereIsNotPlacedOnTheWayBack) {
  FacialLevel level;
  level.object("Plate").setActive(true);
  level.object("Cucumber1").setActive(true);
  level.object("Cucumber2").setActive(true);
  level.object("Tools/BrushMint").setActive(true);
  level.everySpot(true, false);
  level.rt.tick(kFrame);
  MainFaicial_Controller& main = *MainFaicial_Controller::instance.get().get();
  const std::string slice = "Cucumber1/Cucamber1";
  const engine::Vec2 from = level.object(slice).transform().position().xy();
  const engine::Vec2 eye = level.object("Cucumber1/Eye/Cucamber1").transform().position().xy();
  // Lifted high over the face, then carried to beyond the eye (seen from the plate) and let
  // go there: the way back crosses the eye.
  const engine::Vec2 beyond = eye + (eye - from) * 0.6f;
  const std::vector<engine::Vec2> path = {from, {from.x, 4.5f}, {beyond.x, 4.5f}, beyond};
  fingerDown(level.rt, from);
  for (std::size_t leg = 1; leg < path.size(); ++leg)
    for (int i = 1; i <= 15; ++i) {
      fingerTo(level.rt, path[leg - 1] + (path[leg] - path[leg - 1]) * (float(i) / 15));
    }
  ASSERT_EQ(main._cucamberCount, 0) << "the carry itself crossed the eye";
  release(level.rt, beyond);
  level.wait(1.f);
  EXPECT_EQ(main._cucamberCount, 0);
  EXPECT_TRUE(level.on<engine::SpriteRenderer>(slice).enabled());
  EXPECT_FALSE(level.on<engine::SpriteRenderer>("Cucumber1/Eye/Cucamber1").enabled());
  EXPECT_NE(level.object(slice).getComponent<Drag>(), nullptr) << "it can still be placed";
}

TEST(FacialMenu, AChoiceShowsItsPackAndBrushAndArmsTheFace) {
  FacialLevel level;
  level.everySpot(false, false);
  MainFaicial_Controller& main = *MainFaicial_Controller::instance.get().get();
  main.Mask_brush(3);
  EXPECT_EQ(level.on<engine::SpriteRenderer>("Character/Face/Pack").sprite.path,
            "art/facial_pack_honey.svg");
  EXPECT_TRUE(level.object("Tools/BrushHoney").activeSelf());
  EXPECT_FALSE(level.object("Tools/BrushMint").activeSelf());
  EXPECT_EQ(level.count(&FacialLevel::armed), static_cast<int>(level.spots().size()));
  level.wait(0.6f);
  EXPECT_NEAR(level.object("FacePacks").transform().localPosition().x, 15.f, 1e-3f);
  // A number past the packs is broken scene data: said out loud, nothing half done.
  EXPECT_THROW(main.Mask_brush(4), std::out_of_range);
  EXPECT_THROW(main.Mask_brush(0), std::out_of_range);
}

TEST(FacialMenu, TheMenuTakesOneChoiceEvenWhileItSlidesAway) {
  FacialLevel level;
  level.object("FacePacks").setActive(true);
  level.wait(0.5f);  // it has grown in
  auto tapJar = [&](const char* jar) { tap(level.rt, level.at(std::string("FacePacks/") + jar)); };
  tapJar("JarMint");
  tapJar("JarHoney");  // a quick second tap, the menu barely moved
  EXPECT_TRUE(level.object("Tools/BrushMint").activeSelf());
  EXPECT_FALSE(level.object("Tools/BrushHoney").activeSelf());
  EXPECT_EQ(level.on<engine::SpriteRenderer>("Character/Face/Pack").sprite.path,
            "art/facial_pack_mint.svg");
}

TEST(FacialNose, TappingTheNoseBringsTheArrowAndTheArrowBringsTheFacePacks) {
  FacialLevel level;
  level.object("Character/Face/NoseStep").setActive(true);
  level.rt.tick(kFrame);
  Vec3 nose = level.object("Character/Face/NoseStep/NoseTap").transform().position();
  tap(level.rt, {nose.x, nose.y});
  EXPECT_TRUE(level.on<engine::ParticleSystem>("Effects/subpar1").isPlaying());
  EXPECT_TRUE(level.on<engine::ParticleSystem>("Effects/subpar2").isPlaying());
  level.wait(1.1f);
  Vec3 arrow = level.object("next").transform().position();
  EXPECT_NEAR(arrow.x, 8.91f, 1e-3f);
  EXPECT_NEAR(arrow.y, -1.14f, 1e-3f);

  Vec3 button = level.object("next/Button").transform().position();
  tap(level.rt, {button.x, button.y});
  EXPECT_TRUE(level.object("FacePacks").activeSelf());
  EXPECT_FALSE(level.object("Character/Face/NoseStep").activeSelf());
  EXPECT_FALSE(level.object("next").activeSelf());
}

}  // namespace
