// The playground scene played through its recorded script: every prop reacts as a child's
// finger would make it, and the scene logs no failure on the way.
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "engine/SceneLoader.h"
#include "levelkit/RotationManager.h"
#include "levelkit/rotation.h"
#include "platform/Log.h"
#include "support/Pointer.h"

using engine::Vec3;
using namespace test_support;

namespace {

TEST(Playground, RecordedPlayTouchesEveryProp) {
  engine::Runtime rt(gameOptions());
  platform::log::Capture log;
  // A scene of the props only, for trying them out: the game never loads it, so it lives here.
  rt.loadSceneDocument(engine::SceneLoader::readFile(fixture("playground_scene.json")),
                       "Playground");
  app::ScriptPlayer script = app::ScriptPlayer::load(std::filesystem::path(SALON_SOURCE_DIR) /
                                                     "tests" / "scripts" / "playground.jsonl");
  while (rt.time() < script.lastEventTime() + 2) {
    script.update(rt.time() + kFrame, input(rt));
    rt.tick(kFrame);
  }

  for (const auto& line : log.lines())
    EXPECT_NE(line.level, platform::log::Level::Error) << line.text;

  engine::GameObject* scissors = rt.find("ToolTray/Scissors");
  ASSERT_NE(scissors, nullptr);
  Vec3 home = scissors->transform().position();
  EXPECT_NEAR(home.x, -7.0f, 1e-3f) << "the scissors sprang back to the tray";
  EXPECT_NEAR(home.y, -3.85f, 1e-3f);

  int bites = 0, leftovers = 0;
  rt.visit([&](engine::GameObject& o) {
    bites += o.name == "DepthMask(Clone)";
    leftovers += o.name == "FaceSticker(Clone)" || o.name == "RattleToy(Clone)";
  });
  EXPECT_EQ(bites, 2);
  EXPECT_EQ(leftovers, 0) << "the sticker went into the bin, the toy fell away";
  EXPECT_EQ(log.count("SoundObj name: trash 3Snd"), 1);

  engine::Transform& neck = rt.find("Character/Neck")->transform();
  ASSERT_EQ(neck.childCount(), 1) << "the second star replaced the first";
  EXPECT_EQ(neck.child(0)->gameObject().name, "StarPendant(Clone)");

  EXPECT_NE(rt.find("PointingHand"), nullptr) << "the gift star glided in and showed the hand";
  auto* spin = rt.find("SpinControl")->getComponent<RotationManager>();
  EXPECT_FALSE(spin->glPlBoolCanRotate) << "three laps lock the wheel";
  EXPECT_NEAR(rt.find("WheelMount/Wheel")->transform().localScale().x, 1.1f, 1e-4f);
  EXPECT_FALSE(rt.find("Sun")->getComponent<rotation>()->isInvoking("Rotate"));
}

}  // namespace
