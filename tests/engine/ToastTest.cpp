// Toasts: shown one after another for their durations in real time, drawn near the bottom
// over everything, and handed to another backend when one is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ToastQueue.h"
#include "engine/ui/ToastSystem.h"
#include "platform/Toast.h"

namespace {

// Sends toasts through platform::Toast and follows them into the runtime's ToastSystem, first by
// its queue, then by the pixels drawn, and last by which backend receives them. Time is advanced
// in fixed frames of 1/60 s. A runtime installs its own backend if none is set and removes it when
// it ends, so the last test sets its recorder before building a runtime.
constexpr float kFrame = 1 / 60.f;

engine::Runtime::Options options(bool render) {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_render";
  o.render = render;
  o.headless = true;
  o.width = 640;
  o.height = 360;
  return o;
}

void runSeconds(engine::Runtime& rt, float seconds) {
  // Adding a half rounds to the nearest frame: 3.4 s gives 204 frames even if the float quotient
  // falls just short of it.
  rt.runFrames(int(seconds / kFrame + 0.5f));
}

TEST(Toast, ToastsQueueAndEachStaysForItsDuration) {
  engine::Runtime rt(options(false));
  const engine::ToastQueue& toasts = rt.system<engine::ToastSystem>()->queue();
  std::string text = "Not Enough Coins!";
  platform::Toast::show(text, true);
  // The queue must hold its own copy of the text, or this change would show in the checks below.
  text = "changed by the caller";
  platform::Toast::show("Sorry,No Internet Connection", false);

  ASSERT_NE(toasts.current(), nullptr);
  EXPECT_EQ(toasts.current()->text, "Not Enough Coins!");
  ASSERT_EQ(toasts.pending().size(), 1u);

  // Game time may stand still (a pause menu); toasts run on real time.
  rt.timeScale = 0;
  // The long toast is still up after 3.4 s and gone by 3.6 s. The short one's time starts when it
  // appears, not when it was asked for, so it lasts past 5.4 s in total and is gone by 5.6 s.
  runSeconds(rt, 3.4f);
  ASSERT_NE(toasts.current(), nullptr);
  EXPECT_EQ(toasts.current()->text, "Not Enough Coins!");
  runSeconds(rt, 0.2f);
  ASSERT_NE(toasts.current(), nullptr);
  EXPECT_EQ(toasts.current()->text, "Sorry,No Internet Connection");
  EXPECT_TRUE(toasts.pending().empty());
  runSeconds(rt, 1.8f);
  EXPECT_NE(toasts.current(), nullptr) << "a short toast stays 2 s";
  runSeconds(rt, 0.2f);
  EXPECT_EQ(toasts.current(), nullptr);
}

TEST(Toast, AppearsOverTheGameAndIsGoneAfterItsTime) {
  engine::Runtime rt(options(true));
  auto* renderer = rt.system<engine::Renderer>();
  // Where the box stands: the middle of the view, just above its bottom margin.
  const engine::Vec2 spot = engine::Screen::canvasToScreen({960, 135});
  auto pixel = [&] {
    auto shot = renderer->capture();
    std::size_t i = (std::size_t(spot.y) * std::size_t(shot.width) + std::size_t(spot.x)) * 3;
    return std::vector<int>{shot.rgb.at(i), shot.rgb.at(i + 1), shot.rgb.at(i + 2)};
  };
  rt.tick(kFrame);
  // Black before the toast, so the colour read later comes from the toast and nothing else.
  EXPECT_EQ(pixel(), (std::vector<int>{0, 0, 0}));

  platform::Toast::show("Rewarded Ad Failed", false);
  runSeconds(rt, 1);
  std::vector<int> shown = pixel();
  // The outline brown, #5D4037, at 90 % over black.
  EXPECT_NEAR(shown[0], 0x5D * 0.9, 4);
  EXPECT_NEAR(shown[1], 0x40 * 0.9, 4);
  EXPECT_NEAR(shown[2], 0x37 * 0.9, 4);
  EXPECT_TRUE(renderer->lastFrame().toast);

  // 2.1 s in total, just past the 2 s of a short toast.
  runSeconds(rt, 1.1f);
  EXPECT_EQ(pixel(), (std::vector<int>{0, 0, 0}));
}

TEST(Toast, AnotherBackendTakesTheToastsWhenSet) {
  struct Recorder : platform::Toast::Backend {
    std::vector<std::string> shown;
    void show(std::string text, bool) override { shown.push_back(std::move(text)); }
  } recorder;
  platform::Toast::setBackend(&recorder);
  {
    // The inner block ends the runtime before the backend is looked at again.
    engine::Runtime rt(options(false));
    platform::Toast::show("No, Network Available", true);
    EXPECT_EQ(rt.system<engine::ToastSystem>()->queue().current(), nullptr);
  }
  EXPECT_EQ(recorder.shown, (std::vector<std::string>{"No, Network Available"}));
  EXPECT_EQ(platform::Toast::backend(), &recorder) << "the runtime leaves a backend it did not set";
  // The recorder is a local object, so it must be unset before it goes out of scope.
  platform::Toast::setBackend(nullptr);

  {
    engine::Runtime rt(options(false));
    EXPECT_NE(platform::Toast::backend(), nullptr);
  }
  EXPECT_EQ(platform::Toast::backend(), nullptr) << "and takes its own away when it ends";
}

}  // namespace
