// The skill bar: star steps fill it and a full bar pays a star; steps of flights that arrive
// close together all count; each step flashes pink.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "economy/CoinHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PreferenceStore.h"
#include "support/Pointer.h"

using test_support::loadFixture;
using test_support::object;
using test_support::play;

namespace {

CoinHandler& handler() {
  return *CoinHandler::Instance.get().get();
}

// A rig whose welcome flights are over and whose bar is empty again.
void emptyBar(engine::Runtime& rt, float skillSet) {
  loadFixture(rt, "coins_rig");
  play(rt, 3.5f);
  rt.prefs().setFloat("SkillBarValue", 0.f);
  rt.prefs().setInt("SkillStarCount", 0);
  handler()._SkillBarSkillSet = skillSet;
  handler().ReSet_SkillBar();
}

}  // namespace

// Completion is judged on the stored 32-bit sum: ten tenths reach 1.0, twelve twelfths fall
// just short of it.
TEST(SkillBar, AFullBarPaysAStarAndEmpties) {
  struct Case {
    float skillSet;
    int steps;
    int stars;
    bool emptied;
  };
  const std::vector<Case> cases = {
      {10, 9, 0, false}, {10, 10, 1, true}, {12, 12, 0, false}, {12, 13, 1, true}, {4, 8, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.steps << " steps of 1/" << c.skillSet);
    engine::Runtime rt(test_support::gameOptions());
    emptyBar(rt, c.skillSet);
    handler().startRoutine(handler().FillSkillBar(c.steps));
    play(rt, 6.f);
    EXPECT_EQ(rt.prefs().getInt("SkillStarCount"), c.stars);
    auto& counter = object(rt, "StarBar/StarCount");
    EXPECT_EQ(counter.activeSelf(), c.stars > 0);
    float stored = rt.prefs().getFloat("SkillBarValue");
    if (c.emptied) {
      EXPECT_EQ(counter.getComponent<engine::Text>()->text, std::to_string(c.stars));
      EXPECT_LT(stored, 1.f / c.skillSet);
    } else {
      EXPECT_GT(stored, (c.steps - 0.5f) / c.skillSet);
      EXPECT_LT(stored, 1.f);
    }
    EXPECT_NEAR(object(rt, "StarBar").getComponent<engine::Image>()->fillAmount(), stored, 1e-5f);
    EXPECT_FALSE(handler()._StopCorutine);
  }
}

TEST(SkillBar, StarsArrivingCloseTogetherLoseNoStep) {
  struct Case {
    const char* name;
    float startFill;
    int flights;
    float fill;
    int stars;
  };
  const std::vector<Case> cases = {
      {"four at once", 0.f, 4, 0.4f, 0},
      {"three across a full bar", 0.8f, 3, 0.1f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt(test_support::gameOptions());
    emptyBar(rt, 10);
    rt.prefs().setFloat("SkillBarValue", c.startFill);
    engine::Transform& spot = object(rt, "Spot").transform();
    for (int i = 0; i < c.flights; ++i) handler().GenerateStar(spot);
    play(rt, 4.f);
    EXPECT_NEAR(rt.prefs().getFloat("SkillBarValue"), c.fill, 1e-5f);
    EXPECT_EQ(rt.prefs().getInt("SkillStarCount"), c.stars);
  }
}

TEST(SkillBar, AStepFillsWithAPinkFlashAndTheStarCounterPulses) {
  engine::Runtime rt(test_support::gameOptions());
  emptyBar(rt, 2);  // steps of half a bar, lasting half a second
  auto* bar = object(rt, "StarBar").getComponent<engine::Image>();
  handler().startRoutine(handler().FillSkillBar(2));
  play(rt, 0.1f);
  EXPECT_EQ(bar->color, engine::Color::white());
  EXPECT_GT(bar->fillAmount(), 0.f);
  play(rt, 0.2f);
  EXPECT_EQ(bar->color, (engine::Color{1.f, 137 / 255.f, 137 / 255.f, 1.f}));
  play(rt, 0.25f);
  EXPECT_EQ(bar->color, engine::Color::white());
  EXPECT_FLOAT_EQ(rt.prefs().getFloat("SkillBarValue"), 0.5f);
  // The second step fills the bar: the counter appears, grows, sounds and settles.
  play(rt, 0.5f);
  auto& counter = object(rt, "StarBar/StarCount");
  EXPECT_TRUE(counter.activeSelf());
  EXPECT_TRUE(counter.getComponent<engine::AudioSource>()->isPlaying());
  play(rt, 0.45f);
  EXPECT_NEAR(counter.transform().localScale().x, 1.2f, 0.02f);
  play(rt, 0.6f);
  EXPECT_NEAR(counter.transform().localScale().x, 1.f, 0.01f);
  EXPECT_EQ(counter.getComponent<engine::Text>()->text, "1");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
}

// The star count grows from a stored value: at the largest int it stays there.
TEST(SkillBar, AStarAtTheLargestCountDoesNotOverflow) {
  engine::Runtime rt(test_support::gameOptions());
  emptyBar(rt, 1);
  rt.prefs().setInt("SkillStarCount", std::numeric_limits<int>::max());
  handler().startRoutine(handler().FillSkillBar(1));
  play(rt, 6.f);
  EXPECT_EQ(rt.prefs().getInt("SkillStarCount"), std::numeric_limits<int>::max());
}
