// Menu items locked by coins or by videos, and the watch-video overlays that free an item after
// enough videos: what a child sees (the padlock, the pop-up's texts, the counters and bars),
// where the item's button leads, and what is stored so that it holds at the next visit.
#include <gtest/gtest.h>

#include <string>

#include "economy/DestroyableVideoAdCaller.h"
#include "economy/LockedItem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/sprite/SpriteButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PreferenceStore.h"
#include "support/Fixtures.h"

namespace {

using engine::GameObject;
using test_support::loadFixture;
using test_support::object;
using test_support::play;

// Each test builds its own Menu. The runtime outlives every enter(), so a second visit reloads the
// scene but keeps the stored preferences, and that is how the tests tell what was saved from what
// was only on screen.
struct Menu {
  engine::Runtime rt{test_support::gameOptions()};
  // A negative wallet writes nothing, while 0 is written as an empty wallet. The coins are stored
  // before enter(), so the scene already finds them when it starts.
  explicit Menu(int wallet = -1) {
    if (wallet >= 0) rt.prefs().setInt("TotalCoin", wallet);
    enter();
  }
  // Loads the fixture again on the same runtime. The helpers below look objects up by name on
  // every call, so they can still be used after a reload; a reference taken earlier should be
  // fetched again.
  void enter() {
    loadFixture(rt, "locked_items");
    play(rt, 0.1f);
  }
  LockedItem& item(const std::string& name) { return *object(rt, name).getComponent<LockedItem>(); }
  std::string text(const std::string& item, int n) {
    return object(rt, item + "/PopUp/Texts/Text" + std::to_string(n))
        .getComponent<engine::Text>()
        ->text;
  }
  bool padlock(const std::string& item) { return object(rt, item + "/Lock").activeSelf(); }
  engine::SpriteButton& button(const std::string& item) {
    return *object(rt, item + "/Button").getComponent<engine::SpriteButton>();
  }
  int stored(const std::string& key) { return rt.prefs().getInt(key); }
};

TEST(LockedItem, ACoinLockOpensWhenTheWalletHoldsThePriceAndNotACoinLess) {
  struct Case {
    int wallet;
    bool opens;
    int after;
  };
  // The price is 30: a wallet of exactly 30 ends at 0, 29 is refused and stays 29, and 500 leaves
  // 500 - 30 = 470.
  for (const Case& c : {Case{30, true, 0}, Case{29, false, 29}, Case{500, true, 470}}) {
    SCOPED_TRACE("wallet " + std::to_string(c.wallet));
    Menu m(c.wallet);
    // Checked for the rich wallets too: holding enough coins opens nothing until the unlock is
    // clicked.
    EXPECT_TRUE(m.padlock("CoinItem"));
    EXPECT_EQ(m.text("CoinItem", 1), "Unlock   With   30");
    EXPECT_EQ(m.text("CoinItem", 2), "Coins");
    m.item("CoinItem").OnClickUnlockSceneByCoin();
    EXPECT_EQ(m.stored("TotalCoin"), c.after);
    EXPECT_EQ(m.stored("CoinItem"), c.opens ? 1 : 0);
    EXPECT_EQ(m.padlock("CoinItem"), !c.opens);
    EXPECT_EQ(object(m.rt, "CoinItem/PopUp/Panel/Video").getComponent<engine::Button>()->enabled(),
              !c.opens);
    // Unlocked, the item's button loads its scene; locked, it opens the pop-up.
    EXPECT_EQ(m.button("CoinItem").messageName, c.opens ? "LoadMomDress" : "OpenWatchVideoPopUp");
    // Message and receiver have to change together: LoadMomDress goes to the Button object itself,
    // OpenWatchVideoPopUp to the item that carries the LockedItem.
    EXPECT_EQ(m.button("CoinItem").targetObject.get(),
              c.opens ? &object(m.rt, "CoinItem/Button") : &object(m.rt, "CoinItem"));
    // The next visit shows what was stored.
    m.enter();
    EXPECT_EQ(m.padlock("CoinItem"), !c.opens);
  }
}

TEST(LockedItem, ACoinLockWithNoWalletToPayIntoStaysLocked) {
  Menu m(100);
  // 100 coins would cover the price of 30, so the refusal can't come from a lack of coins.
  engine::destroy(&object(m.rt, "CoinBar"));
  play(m.rt, 0.1f);
  // The two checks that follow show that the throw leaves neither the unlock flag nor the wallet
  // changed.
  EXPECT_THROW(m.item("CoinItem").OnClickUnlockSceneByCoin(), std::exception);
  EXPECT_EQ(m.stored("CoinItem"), 0);
  EXPECT_EQ(m.stored("TotalCoin"), 100);
}

TEST(LockedItem, AVideoLockCountsItsVideosDownAndTheLastOneUnlocksForGood) {
  Menu m;
  // The videos left are kept under the item's name plus "totalVideo", apart from the unlock flag,
  // which is stored under the bare name.
  EXPECT_EQ(m.stored("VideoItemtotalVideo"), 3);
  EXPECT_EQ(m.text("VideoItem", 1), "Watch   3");
  EXPECT_EQ(m.text("VideoItem", 2), " Video  To  Unlock");

  m.item("VideoItem").VideoWatched();
  EXPECT_EQ(m.text("VideoItem", 1), "Watch  2  ");
  EXPECT_EQ(m.text("VideoItem", 2), "Video  To  Unlock");
  EXPECT_TRUE(m.padlock("VideoItem"));

  // Opened by hand so that the last video has a pop-up to close; the second video, with one still
  // to go, must leave it open.
  m.item("VideoItem").OpenWatchVideoPopUp();
  m.item("VideoItem").VideoWatched();
  EXPECT_TRUE(object(m.rt, "VideoItem/PopUp").activeSelf());
  m.item("VideoItem").VideoWatched();  // the last one
  EXPECT_FALSE(m.padlock("VideoItem"));
  EXPECT_FALSE(object(m.rt, "VideoItem/PopUp").activeSelf());
  EXPECT_EQ(m.stored("VideoItem"), 1);
  EXPECT_EQ(m.button("VideoItem").messageName, "LoadMomDress");
  m.enter();
  EXPECT_FALSE(m.padlock("VideoItem"));
}

TEST(LockedItem, TheUnlockPopUpBouncesInOverTheItemLocker) {
  Menu m;
  m.item("CoinItem").OpenWatchVideoPopUp();
  EXPECT_TRUE(object(m.rt, "CoinItem/PopUp").activeSelf());
  EXPECT_TRUE(object(m.rt, "ItemLocker").getComponent<engine::BoxCollider>()->enabled());
  // Read before any frame has run, so the opening call itself must set the panel to zero scale;
  // the bounce then brings it to 1 within 1.05 s.
  EXPECT_FLOAT_EQ(object(m.rt, "CoinItem/PopUp/Panel").transform().localScale().x, 0);
  play(m.rt, 1.05f);
  EXPECT_FLOAT_EQ(object(m.rt, "CoinItem/PopUp/Panel").transform().localScale().x, 1);
}

TEST(DestroyableVideoAdCaller, TheFirstStartZeroesTheCharacterCountersAndLaterStartsKeepThem) {
  Menu m;
  EXPECT_EQ(m.stored("Onetime"), 1);
  EXPECT_EQ(m.stored("Zelvispa"), 0);
  EXPECT_EQ(m.stored("PomraLock"), 0);
  // One video makes the counter non-zero, so a second zeroing on re-entry would show up as 0
  // instead of 1.
  object(m.rt, "Dress1/Watch_video").getComponent<DestroyableVideoAdCaller>()->VideoWatches();
  m.enter();
  EXPECT_EQ(m.stored("Zelvispa"), 1);
  EXPECT_EQ(object(m.rt, "Counters/Count1").getComponent<engine::Text>()->text, "1");
  // One of the five videos this item needs: 1 / 5 = 0.2.
  EXPECT_FLOAT_EQ(object(m.rt, "Counters/Bar1").getComponent<engine::Image>()->fillAmount(), 0.2f);
}

TEST(DestroyableVideoAdCaller, EnoughVideosFillTheBarAndFreeTheItemAndAReturnCountsNothingMore) {
  struct Case {
    const char* item;
    const char* overlay;
    int videos;
    const char* counter;
    const char* bar;
    const char* stored;
  };
  const Case cases[] = {
      {"Dress1", "Watch_video", 5, "Counters/Count1", "Counters/Bar1", "Zelvispa"},
      {"Dress2", "Watch_video (1)", 8, "Counters/Count2", "Counters/Bar2", "PomraLock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overlay);
    Menu m;
    const std::string overlay = std::string(c.item) + "/" + c.overlay;
    // Looks the item up on each call, so it also reads the reloaded scene after m.enter().
    auto collider = [&] {
      return object(m.rt, c.item).getComponent<engine::BoxCollider2D>()->enabled();
    };
    EXPECT_FALSE(collider());  // untouchable under its overlay
    for (int i = 0; i < c.videos; ++i) {
      // An assert, because the next line uses the overlay: it has to survive until its last video.
      ASSERT_NE(m.rt.findByPath(overlay), nullptr) << "gone after " << i;
      object(m.rt, overlay).getComponent<DestroyableVideoAdCaller>()->VideoWatches();
      // With five videos this checks after the first four; the state after the last is read below,
      // once some frames have run.
      if (i + 1 < c.videos) {
        EXPECT_FALSE(collider());
      }
    }
    play(m.rt, 0.05f);
    EXPECT_TRUE(collider());
    EXPECT_EQ(m.rt.findByPath(overlay), nullptr);
    EXPECT_FLOAT_EQ(object(m.rt, c.bar).getComponent<engine::Image>()->fillAmount(), 1.f);
    EXPECT_EQ(object(m.rt, c.counter).getComponent<engine::Text>()->text, std::to_string(c.videos));
    // The overlay's count is stored under its own object name without the item's path, beside the
    // separate character counter checked at the end.
    EXPECT_EQ(m.stored(c.overlay), c.videos);

    // Coming back frees the item at once and counts nothing again.
    m.enter();
    play(m.rt, 0.05f);
    EXPECT_TRUE(collider());
    EXPECT_EQ(m.rt.findByPath(overlay), nullptr);
    // If freeing the item on return went through the counting again, this would read 6 instead of
    // 5, or 9 instead of 8.
    EXPECT_EQ(m.stored(c.overlay), c.videos);
    EXPECT_EQ(m.stored(c.stored), c.videos);
  }
}

}  // namespace
