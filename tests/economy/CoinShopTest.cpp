// The coin shop of an activity scene: it swings and jumps into view over a blocker while its
// three piles fill coin by coin, the close button waiting for pile 1; closing swings it back
// out, clears every pile (even one still filling) and puts it away once it is out of view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/CoinHandler.h"
#include "economy/PopUpHandler.h"
#include "engine/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/Fixtures.h"

namespace {

using engine::GameObject;
using test_support::loadFixture;
using test_support::object;
using test_support::play;

constexpr const char* kShop = "CoinBar/ShopLayer/CoinShop";

struct Shop {
  engine::Runtime rt{test_support::gameOptions()};
  Shop() {
    loadFixture(rt, "coins_level");
    play(rt, 0.1f);
  }
  PopUpHandler& popups() { return *PopUpHandler::Instance.get().get(); }
  GameObject& shop() { return object(rt, kShop); }
  bool usable(const std::string& path) {
    return object(rt, path).getComponent<engine::Button>()->isInteractable();
  }
  bool openUsable() { return usable("CoinBar/Hud/CoinPanel/MoreCoins"); }
  bool closeUsable() { return usable(std::string(kShop) + "/CloseButton"); }
  // Coins of pile `k` on show.
  int shown(int k) {
    int n = 0;
    for (const auto& c :
         object(rt, std::string(kShop) + "/Pile" + std::to_string(k)).transform().children())
      if (c->gameObject().name.rfind("Coin", 0) == 0 && c->gameObject().activeSelf()) ++n;
    return n;
  }
  int sortingOrder() {
    return object(rt, "CoinBar/ShopLayer").getComponent<engine::Canvas>()->sortingOrder;
  }
};

TEST(CoinShop, OpeningSwingsTheShopInAndFillsThePilesTheCloseButtonWaitingForPile1) {
  Shop s;
  s.popups().OpenCoinShopPopUp();
  s.rt.tick(1 / 60.f);
  EXPECT_TRUE(s.shop().activeSelf());
  EXPECT_TRUE(object(s.rt, "CoinBar/LevelComplete/Blocker").activeSelf());
  EXPECT_EQ(s.sortingOrder(), 1800);
  // Both buttons of the shop are off at once.
  EXPECT_FALSE(s.openUsable());
  EXPECT_FALSE(s.closeUsable());

  play(s.rt, 0.5f);  // the jump and the swing are over: the shop stands in the middle, upright
  const engine::Vec3 at = s.shop().transform().position();
  EXPECT_NEAR(at.x, 0, 1e-3);
  EXPECT_NEAR(at.y, 0, 1e-3);
  EXPECT_NEAR(s.shop().transform().localEulerAngles().z, 0, 1e-3);

  // Pile 3 starts at 0.5 s, pile 2 at 0.9 s, pile 1 at 1.2 s; a coin every 0.1 s.
  play(s.rt, 0.2f);
  EXPECT_GT(s.shown(3), 0);
  EXPECT_EQ(s.shown(1), 0);
  play(s.rt, 1.f);  // 1.7 s: pile 1 has some of its 7 coins, the close button still waits
  EXPECT_GT(s.shown(1), 0);
  EXPECT_LT(s.shown(1), 7);
  EXPECT_FALSE(s.closeUsable());
  play(s.rt, 0.4f);  // 2.1 s: the last coin of pile 1 is out
  EXPECT_EQ(s.shown(1), 7);
  EXPECT_EQ(s.shown(2), 5);
  EXPECT_EQ(s.shown(3), 6);
  EXPECT_TRUE(s.closeUsable());
  EXPECT_FALSE(s.openUsable());
}

TEST(CoinShop, OnlyCoins2To5OfAPileShineEachWithItsOwnShine) {
  Shop s;
  CoinHandler& coins = *CoinHandler::Instance.get().get();
  // A pile's shines, started by the coin that lights them.
  const int lights[] = {-1, -1, 0, -1, 1, 2, -1};
  for (int index = 0; index < 7; ++index) {
    SCOPED_TRACE("coin " + std::to_string(index));
    for (const auto& shine : coins._CoinShine1)
      shine->getComponent<engine::Animator>()->setEnabled(false);
    coins.MycoinShine(index, coins._CoinShine1);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(coins._CoinShine1[k]->getComponent<engine::Animator>()->enabled(),
                k == lights[index]);
  }
  // A pile of two coins never shines: it has no shine to light, and asks for none.
  EXPECT_NO_THROW(coins.MycoinShine(1, {}));
}

TEST(CoinShop, ClosingClearsEveryPileEvenOneStillFillingAndPutsTheShopAway) {
  Shop s;
  s.popups().OpenCoinShopPopUp();
  play(s.rt, 1.5f);  // piles 3 and 2 well on, pile 1 filling
  ASSERT_GT(s.shown(1), 0);
  s.popups().CloseCoinShopPopUp();
  s.rt.tick(1 / 60.f);
  EXPECT_FALSE(object(s.rt, "CoinBar/LevelComplete/Blocker").activeSelf());
  EXPECT_EQ(s.sortingOrder(), 1700);

  play(s.rt, 0.05f);  // the clearing is done after 0.01 s and the open button is back
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.shown(k), 0) << "pile " << k;
  EXPECT_TRUE(s.openUsable());
  // The filling was stopped with the clearing: no pile shows a coin after it.
  play(s.rt, 1.f);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.shown(k), 0) << "pile " << k;
  // Out at its closed place, tilted, and put away.
  EXPECT_FALSE(s.shop().activeSelf());
  EXPECT_NEAR(s.shop().transform().localPosition().x, PopUpHandler::kShopClosedPlace.x, 1e-2);
  EXPECT_NEAR(s.shop().transform().localPosition().y, PopUpHandler::kShopClosedPlace.y, 1e-2);
  EXPECT_NEAR(s.shop().transform().localEulerAngles().z, 30, 1e-3);

  // It opens again as the first time.
  s.popups().OpenCoinShopPopUp();
  play(s.rt, 2.2f);
  EXPECT_TRUE(s.shop().activeSelf());
  EXPECT_EQ(s.shown(1), 7);
  EXPECT_TRUE(s.closeUsable());
}

TEST(CoinShop, ReopeningWhileItLeavesKeepsItOpen) {
  Shop s;
  s.popups().OpenCoinShopPopUp();
  play(s.rt, 2.2f);
  s.popups().CloseCoinShopPopUp();
  play(s.rt, 0.2f);
  s.popups().OpenCoinShopPopUp();
  play(s.rt, 1.f);
  EXPECT_TRUE(s.shop().activeSelf());
}

TEST(CoinShop, PilesWithoutTheirShadowsOrShinesAreABrokenScene) {
  struct Case {
    const char* what;
    int shadows;
    int coins;
    int shines;
    const char* error;  // empty: it loads
  };
  const Case cases[] = {
      {"three shadows, six coins, three shines", 3, 6, 3, ""},
      {"two shadows", 2, 6, 3, "CoinHandler._CoinShado: the shop's piles need a shadow each"},
      {"six coins, two shines", 3, 6, 2,
       "CoinHandler._CoinShine1: pile 1 has 6 coins, so it needs 3 shines"},
      {"two coins, no shine", 3, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt{test_support::gameOptions()};
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json refs = nlohmann::json::array(), shadows = refs, shines = refs;
    for (int i = 0; i < std::max({c.coins, c.shadows, c.shines}); ++i) {
      objects.push_back({{"name", "O" + std::to_string(i)}});
      if (i < c.coins) refs.push_back("@O" + std::to_string(i));
      if (i < c.shadows) shadows.push_back("@O" + std::to_string(i));
      if (i < c.shines) shines.push_back("@O" + std::to_string(i));
    }
    objects.push_back({{"name", "Coins"},
                       {"components",
                        {{{"type", "CoinHandler"},
                          {"_CoinPack1", refs},
                          {"_CoinShado", shadows},
                          {"_CoinShine1", shines}}}}});
    nlohmann::json doc = {{"objects", objects}};
    try {
      rt.loadSceneDocument(doc, "Shop", "scenes/Shop.json");
      EXPECT_STREQ(c.error, "");
    } catch (const engine::SceneError& e) {
      ASSERT_EQ(e.errors.size(), 1u);
      EXPECT_NE(std::string(c.error), "") << e.errors[0];
      EXPECT_NE(e.errors[0].find(c.error), std::string::npos) << e.errors[0];
      EXPECT_NE(e.errors[0].find("scenes/Shop.json: Coins"), std::string::npos) << e.errors[0];
    }
  }
}

}  // namespace
