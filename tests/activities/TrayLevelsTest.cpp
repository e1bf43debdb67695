// The two tray levels, makeup and dress-up, on their real scenes. What they do alike is one
// table over both: a choice puts its pictures on every layer of its category, a category pays
// once but sparkles and sounds at every choice, the tray shows exactly one panel, the short
// cheer hides a second after the first of quick choices, and the next button opens the
// level-complete pop-up. Then what each does of its own: makeup's next button waits for all six
// categories, its eye looks blink with the eyes and its hint hand walks the tray; dress-up
// dresses the girl and her reflection, a shirt and a frock take each other's place, and the
// outfit cheers when complete and again only for a new band.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "activities/dressup/DressUp_Controller.h"
#include "activities/makeup/Makeup_Controller.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "levelkit/TrayHint.h"
#include "support/LevelScene.h"

using engine::GameObject;
using test_support::kFrame;

namespace {

// A category of the tray: the controller's method, its panel ("Tray/<panel>Choices"), the
// layers a choice changes (the first is the one the sparkles and coins start from) and, for
// each layer, the picture of choice a: <picture>a.svg.
struct Category {
  const char* method;
  const char* panel;
  std::vector<std::string> layers;
  std::vector<std::string> pictures;
};

struct Tray {
  const char* scene;  // also the name of the controller's object
  engine::Component& (*controller)(GameObject&);
  std::vector<Category> categories;
  const char* nextMethod;
  std::vector<std::size_t> completing;  // categories whose choices show the next button
  std::vector<int> tabs;                // tab presses, in an order with repeats
  std::vector<std::size_t> quickPicks;  // three categories chosen in quick turn
};

const Tray kMakeup = {
    "Makeup",
    [](GameObject& o) -> engine::Component& { return *o.getComponent<Makeup_Controller>(); },
    {
        {"OnclickBlusher", "Blush", {"Character/Blush"}, {"art/makeup_blush_"}},
        {"OnClickLipStick", "Lipstick", {"Character/Lipstick"}, {"art/makeup_lips_"}},
        {"OnclickLens", "Lens", {"Character/Lens"}, {"art/makeup_lens_"}},
        {"OnclickEyebrow", "Brows", {"Character/Brows"}, {"art/makeup_brows_"}},
        {"OnclickEyeline",
         "Eyeliner",
         {"Character/LinerTop", "Character/LinerBottom"},
         {"art/makeup_liner_top_", "art/makeup_liner_bottom_"}},
        {"onckickeyeshadow",
         "Eyeshadow",
         {"Character/ShadowOpen", "Character/ShadowClosed"},
         {"art/makeup_shadow_open_", "art/makeup_shadow_closed_"}},
    },
    "OnClickNextbtn",
    {0, 1, 2, 3, 4, 5},
    {4, 2, 2, 6, 1, 5, 3},
    {0, 1, 2},
};

// Dress-up's categories, by their place in its table.
constexpr std::size_t kPajama = 0, kShoes = 1, kShirt = 2, kFrock = 3, kBand = 4;

const Tray kDressUp = {
    "DressUp",
    [](GameObject& o) -> engine::Component& { return *o.getComponent<DressUp_Controller>(); },
    {
        {"OnclickPajama",
         "Pajama",
         {"Girl/Pajama", "Reflection/Pajama"},
         {"art/dressup_pants_", "art/dressup_pants_"}},
        {"OnClickShoes",
         "Shoes",
         {"Girl/Shoes", "Reflection/Shoes"},
         {"art/dressup_shoes_", "art/dressup_shoes_"}},
        {"OnclickShirt",
         "Shirt",
         {"Girl/Shirt", "Reflection/Shirt"},
         {"art/dressup_shirt_", "art/dressup_shirt_"}},
        {"OnclickFrok",
         "Frock",
         {"Girl/Frock", "Reflection/Frock"},
         {"art/dressup_frock_", "art/dressup_frock_"}},
        {"OnClickBand",
         "Band",
         {"Girl/Band", "Reflection/Band"},
         {"art/dressup_band_", "art/dressup_band_"}},
    },
    "onclickNext",
    {kPajama, kShirt, kShoes, kBand},
    {3, 5, 5, 1, 4, 2},
    {kShoes, kBand, kPajama},
};

struct TrayLevel : test_support::LevelScene {
  const Tray& tray;
  engine::Component& controller;

  explicit TrayLevel(const Tray& t)
      : LevelScene(t.scene), tray(t), controller(t.controller(object(t.scene))) {
    // Past the two welcome flights (0.3 s apart): from here only the tray pays.
    wait(0.5f);
  }
  const Category& category(std::size_t i) const { return tray.categories.at(i); }
  // The choice `a` (1-based) of category `i`, as its tile sends it, then a frame.
  void choose(std::size_t i, int a) {
    ASSERT_TRUE(controller.call(category(i).method, a)) << category(i).method;
    rt.tick(kFrame);
  }
  bool nextShown() { return object("Tray/Next").activeSelf(); }
  GameObject& popUp() { return object("CoinBar/LevelComplete/Panel"); }
};

// ---- what both tray levels do alike ----

void PrintTo(const Tray* tray, std::ostream* os) {
  *os << tray->scene;
}

class TrayLevels : public testing::TestWithParam<const Tray*> {};

TEST_P(TrayLevels, EachChoiceShowsItsPictureOnEveryLayerOfItsCategory) {
  TrayLevel level(*GetParam());
  for (std::size_t i = 0; i < level.tray.categories.size(); ++i) {
    const Category& c = level.category(i);
    SCOPED_TRACE(c.method);
    ASSERT_EQ(c.layers.size(), c.pictures.size());
    for (int a : {3, 1}) {
      level.choose(i, a);
      for (std::size_t k = 0; k < c.layers.size(); ++k)
        EXPECT_EQ(level.picture(c.layers[k]), c.pictures[k] + std::to_string(a) + ".svg")
            << c.layers[k];
    }
  }
}

TEST_P(TrayLevels, ACategoryPaysOnceButSparklesAndSoundsEveryTime) {
  TrayLevel level(*GetParam());
  auto& sparkles = level.on<engine::ParticleSystem>("Effects/Sparkles");
  auto& stars = level.on<engine::ParticleSystem>("Effects/Stars");
  auto& sound = level.on<engine::AudioSource>("Sound_Manager");
  for (std::size_t i = 0; i < level.tray.categories.size(); ++i) {
    const Category& c = level.category(i);
    SCOPED_TRACE(c.method);
    const int before = level.earned();
    for (int a : {1, 3, 1}) {
      sparkles.stop(true);
      stars.stop(true);
      sound.stop();
      // Where the layer that changes is when the choice is made (dress-up's girl sways).
      const engine::Vec3 at = level.object(c.layers[0]).transform().position();
      level.choose(i, a);
      EXPECT_TRUE(sparkles.isPlaying() && stars.isPlaying());
      EXPECT_TRUE(sound.isPlaying());
      // The sparkles start from the layer that changed.
      EXPECT_NEAR(sparkles.transform().position().x, at.x, 1e-4f);
      EXPECT_NEAR(stars.transform().position().y, at.y, 1e-4f);
    }
    EXPECT_EQ(level.earned(), before + 1);
  }
}

TEST_P(TrayLevels, SwitchingCategoryLeavesExactlyOnePanelOpen) {
  TrayLevel level(*GetParam());
  const auto& categories = level.tray.categories;
  for (int a : level.tray.tabs) {
    ASSERT_TRUE(level.controller.call("OnClickSubGrid", a));
    for (std::size_t i = 0; i < categories.size(); ++i)
      EXPECT_EQ(level.object(std::string("Tray/") + categories[i].panel + "Choices").activeSelf(),
                static_cast<int>(i) == a - 1)
          << "after tab " << a << ", panel " << categories[i].panel;
  }
}

TEST_P(TrayLevels, TheCheerHidesOneSecondAfterTheFirstOfQuickChoices) {
  TrayLevel level(*GetParam());
  const auto& picks = level.tray.quickPicks;
  ASSERT_EQ(picks.size(), 3u);
  GameObject& cheer = level.object("Tray/Cheer");
  EXPECT_FALSE(cheer.activeSelf());
  level.choose(picks[0], 1);
  EXPECT_TRUE(cheer.activeSelf());
  level.wait(0.5f);
  level.choose(picks[1], 1);
  // The first choice's hide still comes a second after it, not after the second choice.
  level.wait(0.55f);
  EXPECT_FALSE(cheer.activeSelf());
  level.choose(picks[2], 1);
  EXPECT_TRUE(cheer.activeSelf());
  level.wait(1.1f);
  EXPECT_FALSE(cheer.activeSelf());
}

TEST_P(TrayLevels, TheNextButtonOpensTheLevelCompletePopUp) {
  TrayLevel level(*GetParam());
  for (std::size_t i : level.tray.completing) level.choose(i, 4);
  ASSERT_TRUE(level.nextShown());
  EXPECT_FALSE(level.popUp().activeSelf());
  ASSERT_TRUE(level.controller.call(level.tray.nextMethod));
  level.wait(0.5f);
  EXPECT_TRUE(level.popUp().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BothTrays, TrayLevels, testing::Values(&kMakeup, &kDressUp),
                         [](const testing::TestParamInfo<const Tray*>& info) {
                           return std::string(info.param->scene);
                         });

// ---- makeup's own ----

TEST(Makeup, FiveCategoriesNeverShowTheNextButtonAndTheSixthDoes) {
  const std::size_t n = kMakeup.categories.size();
  for (std::size_t last = 0; last < n; ++last) {
    SCOPED_TRACE(kMakeup.categories[last].method);
    TrayLevel level(kMakeup);
    for (int round = 0; round < 3; ++round)
      for (std::size_t i = 0; i < n; ++i)
        if (i != last) level.choose(i, round % 4 + 1);
    EXPECT_FALSE(level.nextShown());
    level.choose(last, 2);
    EXPECT_TRUE(level.nextShown());
    // Later choices leave it there.
    level.choose(0, 3);
    EXPECT_TRUE(level.nextShown());
  }
}

TEST(Makeup, TheEyeLooksBlinkWithTheEyes) {
  TrayLevel level(kMakeup);
  level.choose(4, 2);  // eyeliner
  level.choose(5, 2);  // eyeshadow
  auto alpha = [&](const char* path) { return level.on<engine::SpriteRenderer>(path).color.a; };
  int closedFrames = 0, openFrames = 0;
  for (int frame = 0; frame < 600; ++frame) {
    level.rt.tick(kFrame);
    const float open = alpha("Character/Eyes");
    const float closed = alpha("Character/EyesClosed");
    ASSERT_NE(open, closed) << "frame " << frame;
    // The lower eyeliner goes with the open eyes, the closed-eye shadow with the closed ones.
    ASSERT_EQ(alpha("Character/LinerBottom"), open) << "frame " << frame;
    ASSERT_EQ(alpha("Character/ShadowClosed"), closed) << "frame " << frame;
    (closed > 0 ? closedFrames : openFrames) += 1;
  }
  EXPECT_GT(closedFrames, 0);
  EXPECT_GT(openFrames, 0);
}

TEST(Makeup, TheHandPointsAtAChoiceUntilTheCategoryIsUsedThenAtTheNextTab) {
  TrayLevel level(kMakeup);
  TrayHint& hint = level.on<TrayHint>("Tray/Hint");
  GameObject& hand = level.object("Tray/Hint/Hand");
  // Presses as the tray's buttons make them: the choice, then the hint's own call.
  auto choose = [&](int category) {
    level.choose(static_cast<std::size_t>(category - 1), 1);
    ASSERT_TRUE(hint.call("Done", category));
  };
  auto openTab = [&](int category) {
    ASSERT_TRUE(level.controller.call("OnClickSubGrid", category));
    level.wait(1.1f);  // past the cheer, while which the hand rests
  };
  EXPECT_EQ(hint.pointingAt(), &level.object("Tray/BlushChoices/Choice1"));
  choose(1);
  EXPECT_FALSE(hand.activeSelf()) << "resting under the cheer";
  level.wait(1.1f);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(hint.pointingAt(), &level.object("Tray/LipstickTab"));
  // It sits still on its target, one move however many frames, and its picture only bobs
  // about it.
  const engine::Vec2 at = hand.getComponent<engine::UiRect>()->anchoredPosition();
  for (int i = 0; i < 6; ++i) {
    level.wait(0.2f);
    EXPECT_EQ(hand.getComponent<engine::UiRect>()->anchoredPosition(), at);
    level.rt.system<engine::UiSystem>()->layout();
    const engine::Vec2 bob = level.on<engine::UiRect>("Tray/Hint/Hand/Picture").canvasCenter() -
                             hand.getComponent<engine::UiRect>()->canvasCenter();
    EXPECT_LE(std::abs(bob.x) + std::abs(bob.y), 40.f);
  }
  // Opening a later category first: the hand shows that category's choices.
  openTab(5);
  EXPECT_EQ(hint.pointingAt(), &level.object("Tray/EyelinerChoices/Choice1"));
  choose(5);
  EXPECT_EQ(hint.pointingAt(), &level.object("Tray/LipstickTab"));
  for (int c : {2, 3, 4, 6}) {
    openTab(c);
    choose(c);
  }
  level.wait(1.1f);
  EXPECT_EQ(hint.pointingAt(), nullptr);
  EXPECT_FALSE(hand.activeSelf());
}

// ---- dress-up's own ----

struct DressUpLevel : TrayLevel {
  DressUpLevel() : TrayLevel(kDressUp) {}
  bool shown(const std::string& garment) {
    return object("Girl/" + garment).activeSelf() && object("Reflection/" + garment).activeSelf();
  }
  bool hidden(const std::string& garment) {
    return !object("Girl/" + garment).activeSelf() && !object("Reflection/" + garment).activeSelf();
  }
  engine::AudioSource& cheer() { return on<engine::AudioSource>("DressUp"); }
  // True when the outfit's cheer started since the last look, which then stops it.
  bool cheered() {
    const bool playing = cheer().isPlaying();
    cheer().stop();
    return playing;
  }
};

TEST(DressUp, BothOutfitsCompleteAtTheLastMissingPieceWhicheverItIs) {
  struct Case {
    const char* name;
    std::vector<std::size_t> picks;  // the last one completes the outfit
  };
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
    for (std::size_t i = 0; i + 1 < c.picks.size(); ++i) {
      level.choose(c.picks[i], 2);
      EXPECT_FALSE(level.nextShown()) << "after pick " << i;
      EXPECT_FALSE(level.cheered()) << "after pick " << i;
    }
    level.choose(c.picks.back(), 2);
    EXPECT_TRUE(level.nextShown());
    EXPECT_TRUE(level.cheered());
  }
}

TEST(DressUp, AfterCompletionOnlyANewBandBringsTheCheerBack) {
  DressUpLevel level;
  for (std::size_t i : {kPajama, kFrock, kShoes, kBand}) level.choose(i, 1);
  ASSERT_TRUE(level.cheered());
  auto& sparkles = level.on<engine::ParticleSystem>("Effects/Sparkles");
  auto& effects = level.on<engine::AudioSource>("Sound_Manager");
  for (std::size_t i : {kShoes, kPajama, kShirt, kFrock}) {
    SCOPED_TRACE(level.category(i).method);
    sparkles.stop(true);
    effects.stop();
    level.choose(i, 3);
    EXPECT_TRUE(sparkles.isPlaying());
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_FALSE(level.cheered());
  }
  level.object("Tray/Next").setActive(false);
  level.choose(kBand, 4);
  EXPECT_TRUE(level.cheered());
  EXPECT_TRUE(level.nextShown());
  level.choose(kShoes, 2);
  EXPECT_FALSE(level.cheered());
}

TEST(DressUp, AShirtAndAFrockTakeEachOthersPlaceAndEachPaysOnce) {
  DressUpLevel level;
  EXPECT_TRUE(level.hidden("Shirt") && level.hidden("Frock"));
  const int start = level.earned();
  level.choose(kFrock, 2);
  EXPECT_TRUE(level.shown("Frock") && level.hidden("Shirt"));
  EXPECT_EQ(level.earned(), start + 1);
  level.choose(kShirt, 1);
  EXPECT_TRUE(level.shown("Shirt") && level.hidden("Frock"));
  EXPECT_EQ(level.earned(), start + 2);  // the shirt had never been picked
  level.choose(kFrock, 3);
  EXPECT_TRUE(level.shown("Frock") && level.hidden("Shirt"));
  EXPECT_EQ(level.earned(), start + 2);  // the frock paid already
  // Every other category pays once too.
  for (std::size_t i : {kPajama, kShoes, kBand}) {
    const int before = level.earned();
    level.choose(i, 1);
    level.choose(i, 2);
    EXPECT_EQ(level.earned(), before + 1) << level.category(i).method;
  }
}

}  // namespace
