// The parental gate in front of every link out and the share sheet: a wrong answer lets
// nothing through and asks a new sum, the right one opens the link once, closing the gate (or
// the back key) drops the request, and the setting switches the gate off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "platform/LinkOpener.h"
#include "platform/ParentalGate.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "shell/ClosesOnBack.h"
#include "shell/DrawnParentalGate.h"
#include "shell/ParentalGatePopup.h"
#include "support/Fixtures.h"

using test_support::kFrame;

namespace {

// Records the links that get past the gate instead of opening them. The fixture installs the drawn
// gate and this recorder as the platform's backends, and each test then makes a request, ticks so
// that the popup can appear, and answers or closes it. What reached the recorder, or the share
// sheet's counter, shows whether the request was let through.
struct OpenedLinks : platform::LinkOpener::Backend {
  std::vector<std::string> urls;
  bool open(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
};

struct Gate : ::testing::Test {
  engine::Runtime rt{test_support::gameOptions()};
  DrawnParentalGate gate;
  OpenedLinks links;

  void SetUp() override {
    platform::ParentalGate::setBackend(&gate);
    platform::LinkOpener::setBackend(&links);
    rt.loadSceneDocument({{"objects", nlohmann::json::array()}}, "Menu");
    rt.tick(kFrame);
  }
  // The backends are raw pointers to members of this fixture, so they are withdrawn before those
  // members are destroyed.
  void TearDown() override {
    platform::ParentalGate::setBackend(nullptr);
    platform::LinkOpener::setBackend(nullptr);
  }
  // Looked up afresh on each call, because the popup comes and goes; null means no gate is up.
  ParentalGatePopup* popup() { return rt.findObjectOfType<ParentalGatePopup>(); }
  // Enters the number one digit at a time, so 42 becomes 4 and then 2. There is no confirming
  // step: the popup judges the answer from the digits alone. The number must not be negative, and
  // a gate must be up.
  void type(int number) {
    for (char d : std::to_string(number)) popup()->call("Digit", engine::Arg(int(d - '0')));
    rt.tick(kFrame);
  }
};

}  // namespace

TEST_F(Gate, AWrongAnswerOpensNothingAndTheRightOneOpensTheLinkOnce) {
  // True here means only that the request was accepted; the link itself waits for the answer.
  ASSERT_TRUE(platform::LinkOpener::open("https://store.test/dev"));
  rt.tick(kFrame);
  ASSERT_NE(popup(), nullptr);
  const int first = popup()->expected();
  EXPECT_GE(first, ParentalGatePopup::kLowest * ParentalGatePopup::kLowest);
  EXPECT_LE(first, ParentalGatePopup::kHighest * ParentalGatePopup::kHighest);

  // For 9 this types 8, as 10 would need a second digit; for 12 it types 13.
  type(first < 10 ? first - 1 : first + 1);  // the same number of digits, one off
  EXPECT_TRUE(links.urls.empty()) << "a wrong answer lets nothing through";
  ASSERT_NE(popup(), nullptr) << "the gate stays, with a new sum";
  EXPECT_TRUE(popup()->typed().empty());

  // The expected answer is read again because the wrong one replaced the sum.
  type(popup()->expected());
  EXPECT_EQ(links.urls, std::vector<std::string>{"https://store.test/dev"});
  EXPECT_EQ(popup(), nullptr) << "the gate goes once answered";
}

TEST_F(Gate, ClosingTheGateOrTheBackKeyDropsTheRequest) {
  platform::LinkOpener::open("https://salon.test/privacy");
  rt.tick(kFrame);
  platform::LinkOpener::open("https://salon.test/privacy");  // a second tap stacks no gate
  rt.tick(kFrame);
  EXPECT_EQ(rt.findObjectsOfType<ParentalGatePopup>().size(), 1u);
  popup()->Close();
  rt.tick(kFrame);
  EXPECT_EQ(popup(), nullptr);

  platform::LinkOpener::open("https://salon.test/privacy");
  rt.tick(kFrame);
  ASSERT_NE(popup(), nullptr);
  // The back key's route must report that it closed something, and drop the request just as Close
  // does.
  EXPECT_TRUE(ClosesOnBack::closeTopmost());
  rt.tick(kFrame);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(links.urls.empty());
}

TEST_F(Gate, StandsInFrontOfTheShareSheetToo) {
  struct Sheet : platform::ShareSheet::Backend {
    int shown = 0;
    void show(const platform::ShareSheet::Request&) override { ++shown; }
  } sheet;
  platform::ShareSheet::setBackend(&sheet);
  platform::ShareSheet::show({"text", {"/tmp/picture.png"}});
  rt.tick(kFrame);
  EXPECT_EQ(sheet.shown, 0);
  type(popup()->expected());
  EXPECT_EQ(sheet.shown, 1);
  // The sheet is local to this test and TearDown does not withdraw it, so it has to be done here.
  platform::ShareSheet::setBackend(nullptr);
}

TEST_F(Gate, TheSettingSwitchesItOffAndAnEmptyLinkIsRefused) {
  rt.setSettings(std::make_unique<platform::Settings>(
      platform::Settings::fromJson({{"parental_gate", {{"enabled", false}}}})));
  // The recorder accepts any link, so this refusal must come before it is reached.
  EXPECT_FALSE(platform::LinkOpener::open("")) << "an empty link setting opens nothing";
  EXPECT_TRUE(platform::LinkOpener::open("https://store.test/dev"));
  // Checked before any tick: with the gate off the link opens within the call.
  EXPECT_EQ(links.urls, std::vector<std::string>{"https://store.test/dev"});
  rt.tick(kFrame);
  EXPECT_EQ(popup(), nullptr);
}
