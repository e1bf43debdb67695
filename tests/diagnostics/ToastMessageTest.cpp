// Toasts: the game's toast texts reach the player exactly, the toast behaviour posts short
// toasts that keep their own text, and only the first one lives on across scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "diagnostics/ToastMessage.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/ToastSystem.h"
#include "platform/Log.h"
#include "platform/Toast.h"

namespace {

// The assets are found from the source directory, so the tests do not depend on the folder they
// are started in. The other options keep their defaults.
engine::Runtime::Options options() {
  engine::Runtime::Options o;
  o.assetsDir = std::string(SALON_SOURCE_DIR) + "/assets";
  return o;
}

// Every toast the desktop queue has shown or holds, in order, with its duration.
std::vector<std::pair<std::string, bool>> toasts(engine::Runtime& rt) {
  // The toast on screen comes first, if there is one, then the waiting ones. The flag is true for
  // a long toast and false for a short one.
  std::vector<std::pair<std::string, bool>> out;
  const engine::ToastQueue& q = rt.system<engine::ToastSystem>()->queue();
  if (const auto* shown = q.current()) out.emplace_back(shown->text, shown->longDuration);
  for (const auto& waiting : q.pending()) out.emplace_back(waiting.text, waiting.longDuration);
  return out;
}

}  // namespace

TEST(ToastMessages, TheGamesTextsReachThePlayerExactly) {
  struct Case {
    std::string_view catalogued;
    const char* shown;
  };
  // The wording is spelled out again, odd punctuation included, so that editing a constant by
  // accident fails here.
  const std::vector<Case> cases = {
      {ToastMessage::kNotEnoughCoins, "Not Enough Coins!"},
      {ToastMessage::kNoNetworkAvailable, "No, Network Available"},
      {ToastMessage::kNoInternetConnection, "Sorry,No Internet Connection"},
      {ToastMessage::kNoVideoAvailable, "Sorry,No Video Available"},
      {ToastMessage::kRewardedAdFailed, "Rewarded Ad Failed"},
      {ToastMessage::kRewardedVideoAdFailed, "Rewarded Video Ad Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // A new runtime for each text starts with an empty queue, which is why exactly one toast is
    // expected.
    engine::Runtime rt(options());
    // A direct request is in the queue at once, with no frame in between, unlike one made through
    // the toast behaviour.
    platform::Toast::show(std::string(c.catalogued), true);
    auto shown = toasts(rt);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, c.shown);
    EXPECT_TRUE(shown[0].second);
  }
}

TEST(ToastMessages, QuickRequestsShowEveryTextAsShortToasts) {
  engine::Runtime rt(options());
  platform::log::Capture log;
  auto& toast = rt.createObject("Toasts").addComponent<ToastMessage>();
  rt.tick(1 / 60.f);
  // Both requests fall in the same frame. Neither may replace the other: the first is on show
  // after the next frame and the second waits behind it.
  toast.MyShowToastMethod("Not Enough Coins!");
  toast.MyShowToastMethod("Sorry,No Video Available");
  EXPECT_TRUE(toasts(rt).empty());  // posted: shown on the next user-interface step
  rt.tick(1 / 60.f);
  EXPECT_EQ(toasts(rt), (std::vector<std::pair<std::string, bool>>{
                            {"Not Enough Coins!", false}, {"Sorry,No Video Available", false}}));
  EXPECT_EQ(log.count("Running on UI thread"), 2);
}

TEST(ToastMessages, WithoutAToastFacilityNothingIsShownAndNothingFails) {
  engine::Runtime rt(options());
  auto& toast = rt.createObject("Toasts").addComponent<ToastMessage>();
  rt.tick(1 / 60.f);
  // The runtime's own facility is remembered and put back afterwards, so the state the runtime set
  // up is whole again before it is destroyed.
  platform::Toast::Backend* facility = platform::Toast::backend();
  platform::Toast::setBackend(nullptr);
  platform::log::Capture log;
  toast.MyShowToastMethod("Not Enough Coins!");
  // Enough frames for a posted toast to appear, had one been posted. The missing log line shows
  // that the request stopped before that step.
  rt.runFrames(3);
  platform::Toast::setBackend(facility);
  EXPECT_TRUE(toasts(rt).empty());
  EXPECT_EQ(log.count("Running on UI thread"), 0);
  EXPECT_TRUE(std::none_of(log.lines().begin(), log.lines().end(),
                           [](const auto& l) { return l.level == platform::log::Level::Error; }));
}

TEST(ToastMessages, OnlyTheFirstToastBehaviourLivesOnAcrossScenes) {
  engine::Runtime rt(options());
  auto& first = rt.createObject("FirstToasts").addComponent<ToastMessage>();
  rt.tick(1 / 60.f);
  auto& second = rt.createObject("SecondToasts").addComponent<ToastMessage>();
  rt.tick(1 / 60.f);
  // The second behaviour has had its frame too, and still has not taken over the shared instance.
  EXPECT_EQ(ToastMessage::Instance.get().get(), &first);
  EXPECT_FALSE(ToastMessage::_Isok);
  // Turns false once its object is destroyed. It must be taken before the scene change, because
  // the plain reference to the second behaviour cannot be used afterwards.
  engine::Ref<ToastMessage> later(&second);
  rt.loadSceneDocument(nlohmann::json{{"objects", nlohmann::json::array()}}, "Next");
  rt.tick(1 / 60.f);
  EXPECT_EQ(ToastMessage::Instance.get().get(), &first);
  EXPECT_NE(rt.find("FirstToasts"), nullptr);
  EXPECT_FALSE(later);
}
