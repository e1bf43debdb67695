// The character menu: a toggle that opens and closes a row of buttons, locked while each
// animation plays, showing the sound button that matches the stored state. Pressed with the
// pointer, as a player does.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "platform/PreferenceStore.h"
#include "shell/ChacterPopupController.h"
#include "support/Pointer.h"
#include "support/ShellFixture.h"

using engine::GameObject;

namespace {

// Builds a small menu scene by hand, drives it with taps and reads the outcome from the animator's
// flags, the buttons and the panel. The tests put counted frames between taps, because the toggle
// accepts presses again only once enough time has passed. The pointers here own nothing: the
// objects belong to the runtime, so a Menu must not be used after its runtime is gone.
struct Menu {
  GameObject* toggle;
  GameObject* panel;
  GameObject* soundOn;
  GameObject* soundOff;
  engine::Animator* icon;
  engine::Button* toggleButton;
  ChacterPopupController* controller;
};

Menu buildMenu(engine::Runtime& rt) {
  Menu m{};
  GameObject& canvas = test_support::addCanvas(rt);
  m.toggle = &test_support::addUiItem(rt, canvas, "Toggle", {800, 400}, {160, 160});
  m.icon = &m.toggle->addComponent<engine::Animator>();
  m.icon->parameters = {{"Open", false}, {"Close", false}};
  m.toggleButton = &m.toggle->addComponent<engine::Button>();
  m.panel = &test_support::addUiItem(rt, canvas, "Panel", {800, 150}, {180, 340});
  // Both sound buttons share one spot and size, so the controller must leave just one of them
  // active.
  m.soundOn = &test_support::addUiItem(rt, *m.panel, "SoundOn", {0, 0}, {140, 140});
  m.soundOff = &test_support::addUiItem(rt, *m.panel, "SoundOff", {0, 0}, {140, 140});
  auto& onButton = m.soundOn->addComponent<engine::Button>();
  auto& offButton = m.soundOff->addComponent<engine::Button>();
  // The row starts hidden, which makes the first tap an opening one.
  m.panel->setActive(false);

  m.controller = &rt.createObject("CharacterMenu").addComponent<ChacterPopupController>();
  m.controller->Icon = m.icon;
  m.controller->CharButtons = {&onButton, &offButton};
  m.controller->btnarray = {m.panel};
  m.controller->soundonbtn = m.soundOn;
  m.controller->soundoffbtn = m.soundOff;
  // The handler is bound by its name as text, so renaming the method means changing this string
  // too.
  m.toggleButton->onClick.push_back({&m.controller->gameObject(), "OpenSelectingOfCheracters", {}});
  m.icon->rebind();
  rt.tick(1 / 60.f);
  return m;
}

TEST(CharacterMenu, ToggleRefusesAPressWhileItsAnimationPlays) {
  engine::Runtime rt(test_support::flowOptions());
  Menu m = buildMenu(rt);

  test_support::tap(rt, *m.toggle);
  EXPECT_TRUE(m.panel->activeSelf()) << "the first press opens";
  EXPECT_TRUE(m.icon->getBool("Open"));
  EXPECT_TRUE(m.controller->CharButtons[0]->enabled());

  test_support::tap(rt, *m.toggle);  // about 0.07 s after the first press
  EXPECT_TRUE(m.panel->activeSelf()) << "a press within 0.3 s is refused";
  EXPECT_FALSE(m.icon->getBool("Close"));

  // At 60 frames a second 18 frames are 0.3 s, and the frames the refused tap used carry the total
  // past the limit.
  rt.runFrames(18);  // past 0.3 s: the animation has ended
  EXPECT_FALSE(m.icon->getBool("Open"));
  EXPECT_TRUE(m.toggleButton->interactable);

  test_support::tap(rt, *m.toggle);
  EXPECT_TRUE(m.icon->getBool("Close"));
  EXPECT_FALSE(m.controller->CharButtons[0]->enabled()) << "closing buttons stop responding";
  EXPECT_TRUE(m.panel->activeSelf()) << "the row stays while the closing animation plays";
  rt.runFrames(18);
  EXPECT_FALSE(m.panel->activeSelf());
  EXPECT_TRUE(m.toggleButton->interactable);

  test_support::tap(rt, *m.toggle);
  EXPECT_TRUE(m.panel->activeSelf()) << "and it opens again";
}

TEST(CharacterMenu, OpeningShowsTheSoundButtonOfTheStoredState) {
  struct Case {
    int stored;  // "Sound": 1 muted, 2 audible, 0 never switched
    bool muted;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("Sound=" + std::to_string(c.stored));
    engine::Runtime rt(test_support::flowOptions());
    // For 0 the key stays unwritten, so that case covers a store that has never held the setting.
    // The others are stored before the menu exists.
    if (c.stored) rt.prefs().setInt("Sound", c.stored);
    Menu m = buildMenu(rt);
    test_support::tap(rt, *m.toggle);
    // Both buttons are checked, since a controller that showed the two together would pass a check
    // on one.
    EXPECT_EQ(m.soundOff->activeSelf(), c.muted);
    EXPECT_EQ(m.soundOn->activeSelf(), !c.muted);
  }
}

}  // namespace
