// The makeup level on its real scene: tray choices put their pictures on the face layers,
// pay once per category, show the next button only once all six categories are used, switch
// the tray to exactly one panel, hide the short cheer a second after each choice, and the eye
// looks blink with the eyes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../interaction/PointerPlay.h"
#include "activities/makeup/Makeup_Controller.h"
#include "levelkit/TrayHint.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "core/GameManager.h"

using engine::GameObject;
using namespace pointer_play;

namespace {

// The six categories: the tray method, the layers a choice changes and where the pictures come
// from (the first layer is the one the sparkles and coins start from).
struct Category {
  const char* method;
  std::vector<const char*> layers;
};
const std::vector<Category> kCategories = {
    {"OnclickBlusher", {"Character/Blush"}},
    {"OnClickLipStick", {"Character/Lipstick"}},
    {"OnclickLens", {"Character/Lens"}},
    {"OnclickEyebrow", {"Character/Brows"}},
    {"OnclickEyeline", {"Character/LinerTop", "Character/LinerBottom"}},
    {"onckickeyeshadow", {"Character/ShadowOpen", "Character/ShadowClosed"}},
};

struct MakeupLevel {
  engine::Runtime rt{gameOptions()};
  Makeup_Controller* makeup = nullptr;

  MakeupLevel() {
    rt.loadSceneNow("Makeup");
    rt.tick(kFrame);
    makeup = object("Makeup").getComponent<Makeup_Controller>();
    // Past the two welcome flights (0.3 s apart): from here only the tray pays.
    wait(0.5f);
  }
  GameObject& object(const std::string& path) {
    GameObject* o = rt.findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  engine::SpriteRenderer& sprite(const std::string& path) {
    return *object(path).getComponent<engine::SpriteRenderer>();
  }
  void choose(const Category& c, int a) {
    ASSERT_TRUE(makeup->call(c.method, a)) << c.method;
    rt.tick(kFrame);
  }
  int coins() const { return GameManager::Instance()._TotalEarnCoin; }
  bool nextShown() { return object("Tray/Next").activeSelf(); }
  void wait(float seconds) { rt.runFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST(Makeup, FiveCategoriesNeverShowTheNextButtonAndTheSixthDoes) {
  for (std::size_t last = 0; last < kCategories.size(); ++last) {
    SCOPED_TRACE(kCategories[last].method);
    MakeupLevel level;
    for (int round = 0; round < 3; ++round)
      for (std::size_t i = 0; i < kCategories.size(); ++i)
        if (i != last) level.choose(kCategories[i], round % 4 + 1);
    EXPECT_FALSE(level.nextShown());
    level.choose(kCategories[last], 2);
    EXPECT_TRUE(level.nextShown());
    // Later choices leave it there.
    level.choose(kCategories[0], 3);
    EXPECT_TRUE(level.nextShown());
  }
}

TEST(Makeup, ACategoryPaysOnceButSparklesAndSoundsEveryTime) {
  MakeupLevel level;
  auto& sparkles = *level.object("Effects/Sparkles").getComponent<engine::ParticleSystem>();
  auto& stars = *level.object("Effects/Stars").getComponent<engine::ParticleSystem>();
  auto& sound = *level.object("Sound_Manager").getComponent<engine::AudioSource>();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.method);
    const int before = level.coins();
    for (int a : {1, 3, 1}) {
      sparkles.stop(true);
      stars.stop(true);
      sound.stop();
      level.choose(c, a);
      EXPECT_TRUE(sparkles.isPlaying() && stars.isPlaying());
      EXPECT_TRUE(sound.isPlaying());
      // The sparkles start from the layer that changed.
      engine::Vec3 at = level.object(c.layers[0]).transform().position();
      EXPECT_NEAR(sparkles.transform().position().x, at.x, 1e-4f);
      EXPECT_NEAR(stars.transform().position().y, at.y, 1e-4f);
    }
    EXPECT_EQ(level.coins(), before + 1);
  }
}

TEST(Makeup, EachChoiceShowsItsPictureAndTheEyeLooksChangeBothLayers) {
  MakeupLevel level;
  const std::vector<std::pair<const char*, std::vector<std::string>>> pictures = {
      {"OnclickBlusher", {"art/makeup_blush_3.svg"}},
      {"OnClickLipStick", {"art/makeup_lips_3.svg"}},
      {"OnclickLens", {"art/makeup_lens_3.svg"}},
      {"OnclickEyebrow", {"art/makeup_brows_3.svg"}},
      {"OnclickEyeline", {"art/makeup_liner_top_3.svg", "art/makeup_liner_bottom_3.svg"}},
      {"onckickeyeshadow", {"art/makeup_shadow_open_3.svg", "art/makeup_shadow_closed_3.svg"}},
  };
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    SCOPED_TRACE(kCategories[i].method);
    level.choose(kCategories[i], 3);
    ASSERT_EQ(kCategories[i].layers.size(), pictures[i].second.size());
    for (std::size_t k = 0; k < pictures[i].second.size(); ++k)
      EXPECT_EQ(level.sprite(kCategories[i].layers[k]).sprite.path, pictures[i].second[k]);
  }
}

TEST(Makeup, SwitchingCategoryLeavesExactlyOnePanelOpen) {
  MakeupLevel level;
  const std::vector<std::string> panels = {"Blush", "Lipstick", "Lens",
                                           "Brows", "Eyeliner", "Eyeshadow"};
  for (int a : {4, 2, 2, 6, 1, 5, 3}) {
    ASSERT_TRUE(level.makeup->call("OnClickSubGrid", a));
    for (std::size_t i = 0; i < panels.size(); ++i)
      EXPECT_EQ(level.object("Tray/" + panels[i] + "Choices").activeSelf(),
                static_cast<int>(i) == a - 1)
          << "after tab " << a << ", panel " << panels[i];
  }
}

TEST(Makeup, TheCheerHidesOneSecondAfterTheFirstOfQuickChoices) {
  MakeupLevel level;
  GameObject& cheer = level.object("Tray/Cheer");
  EXPECT_FALSE(cheer.activeSelf());
  level.choose(kCategories[0], 1);
  EXPECT_TRUE(cheer.activeSelf());
  level.wait(0.5f);
  level.choose(kCategories[1], 1);
  // The first choice's hide still comes a second after it, not after the second choice.
  level.wait(0.55f);
  EXPECT_FALSE(cheer.activeSelf());
  level.choose(kCategories[2], 1);
  EXPECT_TRUE(cheer.activeSelf());
  level.wait(1.1f);
  EXPECT_FALSE(cheer.activeSelf());
}

TEST(Makeup, TheEyeLooksBlinkWithTheEyes) {
  MakeupLevel level;
  level.choose(kCategories[4], 2);
  level.choose(kCategories[5], 2);
  int closedFrames = 0, openFrames = 0;
  for (int frame = 0; frame < 600; ++frame) {
    level.rt.tick(kFrame);
    const float open = level.sprite("Character/Eyes").color.a;
    const float closed = level.sprite("Character/EyesClosed").color.a;
    ASSERT_NE(open, closed) << "frame " << frame;
    // The lower eyeliner goes with the open eyes, the closed-eye shadow with the closed ones.
    ASSERT_EQ(level.sprite("Character/LinerBottom").color.a, open) << "frame " << frame;
    ASSERT_EQ(level.sprite("Character/ShadowClosed").color.a, closed) << "frame " << frame;
    (closed > 0 ? closedFrames : openFrames) += 1;
  }
  EXPECT_GT(closedFrames, 0);
  EXPECT_GT(openFrames, 0);
}

TEST(Makeup, TheHandPointsAtAChoiceUntilTheCategoryIsUsedThenAtTheNextTab) {
  MakeupLevel level;
  TrayHint& hint = *level.object("Tray/Hint").getComponent<TrayHint>();
  GameObject& hand = level.object("Tray/Hint/Hand");
  // Presses as the tray's buttons make them: the choice, then the hint's own call.
  auto choose = [&](int category) {
    level.choose(kCategories[static_cast<std::size_t>(category - 1)], 1);
    ASSERT_TRUE(hint.call("Done", category));
  };
  auto openTab = [&](int category) {
    ASSERT_TRUE(level.makeup->call("OnClickSubGrid", category));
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
    const engine::Vec2 bob =
        level.object("Tray/Hint/Hand/Picture").getComponent<engine::UiRect>()->canvasCenter() -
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

TEST(Makeup, TheNextButtonOpensTheLevelCompletePopUp) {
  MakeupLevel level;
  for (const Category& c : kCategories) level.choose(c, 4);
  ASSERT_TRUE(level.nextShown());
  GameObject& popup = level.object("CoinBar/LevelComplete/Panel");
  EXPECT_FALSE(popup.activeSelf());
  ASSERT_TRUE(level.makeup->call("OnClickNextbtn"));
  level.wait(0.5f);
  EXPECT_TRUE(popup.activeSelf());
}

}  // namespace
