// The tray levels (makeup and dress-up) played with real taps on their real scenes: the cheer
// that shows over the board after each choice lets the next tap through, so a child's quick
// second choice is taken rather than swallowed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "activities/dressup/DressUp_Controller.h"
#include "activities/makeup/Makeup_Controller.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/Fixtures.h"
#include "support/Pointer.h"

using engine::GameObject;
using namespace test_support;

namespace {

TEST(TrayTaps, ASecondChoiceAThirdOfASecondAfterTheFirstIsTaken) {
  struct Case {
    const char* scene;
    const char* panel;  // the first category's choices, open at the start
    // The picture the first category's layer shows, and the one its n-th choice puts there.
    std::function<std::string(engine::Runtime&)> shown;
    std::function<std::string(engine::Runtime&, int)> choice;
  };
  const Case cases[] = {
      {"Makeup", "Tray/BlushChoices",
       [](engine::Runtime& rt) {
         return engine::findObjectOfType<Makeup_Controller>()->blusher.get()->sprite.path;
       },
       [](engine::Runtime&, int n) {
         return engine::findObjectOfType<Makeup_Controller>()->blusher_Sprite.at(n - 1).path;
       }},
      {"DressUp", "Tray/PajamaChoices",
       [](engine::Runtime&) {
         return engine::findObjectOfType<DressUp_Controller>()->pajama.at(0).get()->sprite.path;
       },
       [](engine::Runtime&, int n) {
         return engine::findObjectOfType<DressUp_Controller>()->pajama_Sprite.at(n - 1).path;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine::Runtime rt(gameOptions());
    rt.loadSceneNow(c.scene);
    rt.runFrames(30);  // past the welcome flights
    tap(rt, object(rt, std::string(c.panel) + "/Choice1"));
    EXPECT_EQ(c.shown(rt), c.choice(rt, 1));
    ASSERT_TRUE(rt.findByPath("Tray/Cheer")->activeSelf()) << "the cheer shows after a choice";
    rt.runFrames(16);  // 0.3 s after the first tap, with its two frames
    tap(rt, object(rt, std::string(c.panel) + "/Choice2"));
    EXPECT_EQ(c.shown(rt), c.choice(rt, 2)) << "the second choice was swallowed";
  }
}

}  // namespace
