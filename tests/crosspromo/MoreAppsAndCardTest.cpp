// The more-apps page and the native card beside the panel: the page's built-in list until the
// remote list's first icon, this game's own entry never listed, the item template kept by a
// clearing, and all three handlers fetching their own descriptor once each while frames go on.
#include <gtest/gtest.h>

#include "PromoServer.h"
#include "crosspromo/MoreAppsHandler.h"
#include "crosspromo/MoreAppsPage/ItemLoader.h"
#include "crosspromo/MoreAppsPage/ItemView.h"
#include "crosspromo/MoreAppsPage/MoreAppsScrollController.h"
#include "crosspromo/MoreGamesCrossPromo.h"
#include "crosspromo/NativeAdsHandler.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using namespace Lumen61::MoreAppsPage;

namespace {

struct Page {
  GameObject* list = nullptr;
  GameObject* itemTemplate = nullptr;
  MoreAppsScrollController* scroll = nullptr;
  MoreAppsHandler* handler = nullptr;

  // The names the list shows, in order (the template and items going this frame left out).
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (engine::Transform* t : list->transform().children()) {
      GameObject& item = t->gameObject();
      if (&item == itemTemplate || !item.activeSelf()) continue;
      out.push_back(item.getComponent<ItemView>()->appName->text);
    }
    return out;
  }
};

struct MoreAppsTest : promo_testing::PromoGame {
  Page addPage() {
    Page p;
    GameObject& page = rt().createObject("MoreApps");
    p.list = &rt().createObject("Content", &page.transform());
    auto& grid = p.list->addComponent<engine::GridLayout>();
    // The template sits inside the list, switched off, as the page's scene has it.
    p.itemTemplate = &rt().createObject("Item", &p.list->transform());
    auto& icon = p.itemTemplate->addComponent<Image>();
    auto& name = rt().createObject("Name", &p.itemTemplate->transform()).addComponent<Text>();
    auto& btn = p.itemTemplate->addComponent<Button>();
    p.itemTemplate->addComponent<ItemView>([&](ItemView& v) {
      v.icon = &icon;
      v.appName = &name;
      v.btn = &btn;
    });
    p.itemTemplate->setActive(false);
    p.scroll = &page.addComponent<MoreAppsScrollController>([&](MoreAppsScrollController& s) {
      s._itemPrefab = p.itemTemplate;
      s._fitter = &grid;
    });
    page.addComponent<ItemLoader>([](ItemLoader& l) {
      l.AndroidApps = {{{"art/coin.svg"}, "Built-in A", "com.builtin.a"},
                       {{"art/coin.svg"}, "This game", "com.tinybrush.salon"},
                       {{"art/coin.svg"}, "Built-in B", "com.builtin.b"}};
    });
    p.handler = &page.addComponent<MoreAppsHandler>([](MoreAppsHandler& h) { h.logOn = true; });
    return p;
  }
};

}  // namespace

TEST_F(MoreAppsTest, BuiltInListUntilTheRemoteOneThenEveryAppButThisGame) {
  serve("apps.json", descriptor(1, {"com.a", "com.tinybrush.salon", "com.b"}));
  serve("com.a.png", promo_testing::png(16, 16, 0xff0000ff));
  serve("com.tinybrush.salon.png", promo_testing::png(16, 16, 0xff00ff00));
  serve("com.b.png", promo_testing::png(16, 16, 0xffff0000));
  start();
  Page p = addPage();
  rt().tick(1.f / 60.f);
  EXPECT_EQ(p.names(), (std::vector<std::string>{"Built-in A", "Built-in B"}));
  ASSERT_TRUE(settle());
  EXPECT_EQ(p.names(), (std::vector<std::string>{"Game com.a", "Game com.b"}));
  EXPECT_EQ(p.scroll->ItemCount(), 2);
  EXPECT_TRUE(kept("Lumen61_MoreApps.json"));
  EXPECT_TRUE(kept("MoreAppIcon_2.png"));
  // The clearing passed the template over; the built-in list's loader went.
  EXPECT_NE(rt().findByPath("MoreApps/Content/Item"), nullptr);
  EXPECT_EQ(rt().find("MoreApps")->getComponent<ItemLoader>(), nullptr);

  // A tap on an item opens its store page, once.
  for (engine::Transform* t : p.list->transform().children()) {
    if (&t->gameObject() == p.itemTemplate || !t->gameObject().activeSelf()) continue;
    t->gameObject().getComponent<ItemView>()->btn->click();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/details?id=com.a",
                                              "https://store.test/details?id=com.b"}));

  // A newer list next start: cleared and rebuilt, every icon downloaded again.
  serve("apps.json", descriptor(2, {"com.b"}));
  start();
  p = addPage();
  ASSERT_TRUE(settle());
  EXPECT_EQ(p.names(), (std::vector<std::string>{"Game com.b"}));
  EXPECT_EQ(requestsOf("com.b.png"), 2);
  EXPECT_FALSE(kept("MoreAppIcon_1.png"));
}

TEST_F(MoreAppsTest, AllThreeFetchTheirOwnDescriptorOnceWithoutHoldingUpFrames) {
  // Each descriptor answers a second late.
  serveDescriptor("panel.json", 1, {"com.p"});
  serveDescriptor("apps.json", 1, {"com.m"});
  serveDescriptor("native.json", 1, {"com.n"});
  start({{"remote",
          {{"crosspromo_url", url("panel.json", "slow")},
           {"more_apps_url", url("apps.json", "slow")},
           {"native_ads_url", url("native.json", "slow")}}}});
  GameObject& panel = rt().createObject("Panel");
  auto& panelImage = panel.addComponent<Image>();
  auto& play = panel.addComponent<Button>();
  auto& self = panel.addComponent<SelfCrossPromotionHandler>([&](SelfCrossPromotionHandler& h) {
    h.PromoImage = &panelImage;
    h.PlayBtn = &play;
    h.OkBtn = &play;
  });
  GameObject& card = rt().createObject("Card");
  auto& cardImage = card.addComponent<Image>();
  auto& cardBtn = card.addComponent<Button>();
  auto& native = card.addComponent<NativeAdsHandler>([&](NativeAdsHandler& h) {
    h.PromoImage = &cardImage;
    h.PlayBtn = &cardBtn;
  });
  Page page = addPage();

  const auto frameAtStart = rt().frameCount();
  ASSERT_TRUE(settle());
  // Frames ran all along while the three waited on their server.
  EXPECT_GT(rt().frameCount() - frameAtStart, 20u);
  EXPECT_EQ(requestsOf("panel.json"), 1);
  EXPECT_EQ(requestsOf("apps.json"), 1);
  EXPECT_EQ(requestsOf("native.json"), 1);
  EXPECT_EQ(self.pickedId(), "com.p");
  EXPECT_EQ(native.pickedId(), "com.n");
  EXPECT_EQ(page.names(), (std::vector<std::string>{"Game com.m"}));
  EXPECT_TRUE(kept("Lumen61_SelfCrossPromo.json") && kept("SelfCrossPromo_0.png"));
  EXPECT_TRUE(kept("Lumen61_NativeAds.json") && kept("NativeAds_0.png"));
  EXPECT_TRUE(kept("Lumen61_MoreApps.json") && kept("MoreAppIcon_0.png"));
  cardBtn.click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/details?id=com.n"}));
}

TEST_F(MoreAppsTest, WithoutTheRemoteListTheBuiltInOneStaysAndTheNextStartTriesAgain) {
  // apps.json is not served: every download of it fails.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    platform::log::Capture log;
    start();
    Page p = addPage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(p.names(), (std::vector<std::string>{"Built-in A", "Built-in B"}));
    EXPECT_EQ(requestsOf("apps.json"), run);
    EXPECT_FALSE(kept("Lumen61_MoreApps.json"));
    bool failed = false;
    for (const auto& line : log.lines())
      failed |= line.level == platform::log::Level::Error &&
                line.text.starts_with("MoreAppsPage: WWW error: ");
    EXPECT_TRUE(failed);
  }
}

TEST_F(MoreAppsTest, MoreGamesObjectHidesItselfAtStart) {
  start();
  GameObject& more = rt().createObject("MoreGames");
  more.addComponent<MoreGamesCrossPromo>();
  rt().tick(1.f / 60.f);
  EXPECT_FALSE(more.activeSelf());
}
