// The cross-promotion panel against a real local server: the first start fills the cache, a
// start with a cache shows it before any network access and checks once, only a higher
// version replaces the cache, and what goes wrong (a failed or refused icon, a broken cache,
// an empty list) never leaves a broken panel or a button that opens two pages.
#include <gtest/gtest.h>

#include "PromoServer.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "engine/GameObject.h"
#include "engine/MemoryAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"

using engine::Button;
using engine::Image;
using promo_testing::readFile;
using promo_testing::writeFile;

namespace {

// Must equal the package_id that start() writes into the settings; the own-app test works only
// because the listed id and the game's id are the same string.
constexpr const char* kOwnId = "com.tinybrush.salon";
// Each panel starts with this path on its image, so a test can tell a panel that was never built:
// the path is still this one.
constexpr const char* kDefaultArt = "art/crosspromo_default.svg";

// Plain pointers to components that live in the runtime. start() destroys the previous runtime, so
// a Panel made before another start() must not be used after it.
struct Panel {
  Image* image = nullptr;
  Button* play = nullptr;
  Button* ok = nullptr;
  SelfCrossPromotionHandler* handler = nullptr;
};

// Call start() before addPanel(), since rt() dereferences the runtime that start() creates. Files
// for an existing cache must be in the data folder before start().
struct PanelTest : promo_testing::PromoGame {
  Panel addPanel(bool splash = false) {
    Panel p;
    engine::GameObject& window = rt().createObject("PromoWindow");
    p.image = &rt().createObject("PromoImage", &window.transform()).addComponent<Image>();
    p.image->sprite.path = kDefaultArt;
    p.play = &rt().createObject("PlayBtn", &window.transform()).addComponent<Button>();
    p.ok = &rt().createObject("OkBtn", &window.transform()).addComponent<Button>();
    p.handler = &window.addComponent<SelfCrossPromotionHandler>([&](SelfCrossPromotionHandler& h) {
      h.PromoImage = p.image;
      h.PlayBtn = p.play;
      h.OkBtn = p.ok;
      h.PromoWindow = &window;
      h.logOn = true;
      h.SplashLoadCrossPromotion = splash;
    });
    return p;
  }
  // Writes a cache as an earlier run would have left it.
  void keepCache(int version, const std::vector<std::string>& ids) {
    // Icon files are named by position in the list, not by package id: for {"com.a", "com.b"},
    // SelfCrossPromo_1.png belongs to com.b. The icons are 16x16 while serveDescriptor() serves
    // 32x32 ones, so a later match with served() proves that the file was downloaded.
    writeFile(dataFile("Lumen61_SelfCrossPromo.json"), descriptor(version, ids));
    for (std::size_t i = 0; i < ids.size(); ++i)
      writeFile(dataFile("SelfCrossPromo_" + std::to_string(i) + ".png"),
                promo_testing::png(16, 16, 0xff00ff00 + Uint32(i)));
  }
  // Both halves are needed: a hidden image may still hold a sprite, and an enabled one may still
  // show the default art, which is a plain asset path and not a picture held in memory.
  static bool showsIcon(const Panel& p) {
    return p.image->enabled() && engine::MemoryAssets::isMemoryAsset(p.image->sprite.path);
  }
  // Both buttons open the store page of the app picked, once each.
  void expectButtonsOpen(const Panel& p, const std::string& id) {
    // Cleared first so that pages opened earlier in the test don't count. The whole list is
    // compared, so a button with two listeners fails: if both buttons had two, there would be four
    // entries instead of two.
    opened.clear();
    p.play->click();
    p.ok->click();
    const std::string page = "https://store.test/details?id=" + id;
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
  }
};

}  // namespace

TEST_F(PanelTest, FirstStartDownloadsEverythingAndChecksOnce) {
  const std::string text = serveDescriptor("panel.json", 1, {"com.a", "com.b", "com.c"});
  // The capture is made before start(), so lines logged during the start are in it too.
  platform::log::Capture log;
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());

  EXPECT_TRUE(log.contains("SelfCrossPromo: First time file load"));
  EXPECT_TRUE(log.contains("SelfCrossPromo: Descriptor downloaded"));
  EXPECT_EQ(readFile(dataFile("Lumen61_SelfCrossPromo.json")), text);  // as downloaded
  for (int i = 0; i < 3; ++i) {
    const std::string id = std::string("com.") + char('a' + i);
    EXPECT_EQ(readFile(dataFile("SelfCrossPromo_" + std::to_string(i) + ".png")),
              served(id + ".png"));
    EXPECT_EQ(requestsOf(id + ".png"), 1) << id;
  }
  // picked() is -1 when nothing was chosen, so this stops the test before pickedId() is used.
  ASSERT_GE(p.handler->picked(), 0);
  EXPECT_TRUE(showsIcon(p));
  expectButtonsOpen(p, p.handler->pickedId());
  // No second check in this run, even with more frames and a second panel.
  addPanel();
  // settle() runs one frame before it looks at the routine count. Without that frame the new panel
  // might not have begun anything yet, and the count of zero would prove nothing.
  ASSERT_TRUE(settle());
  // The request log covers the whole test, so 1 here includes the check made for the first panel.
  EXPECT_EQ(requestsOf("panel.json"), 1);
}

TEST_F(PanelTest, CachedPanelShowsBeforeTheNetworkThenChecksOnce) {
  keepCache(4, {"com.a", "com.b"});
  const std::string cached = readFile(dataFile("Lumen61_SelfCrossPromo.json"));
  // The list differs although the version is equal. If the version were ignored, com.x.png would
  // be requested and the kept descriptor would change, and both are checked below.
  serveDescriptor("panel.json", 4, {"com.x"});  // the same version: nothing changes
  platform::log::Capture log;
  start();
  Panel p = addPanel();
  // Exactly one frame, not settle(): the next three checks must run before the version check has
  // reached the server, or they could not tell a cached panel from a downloaded one.
  rt().tick(1.f / 60.f);
  EXPECT_TRUE(showsIcon(p)) << "the cached panel shows in the first frame";
  EXPECT_TRUE(requests().empty());
  expectButtonsOpen(p, p.handler->pickedId());
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsOf("panel.json"), 1);
  EXPECT_EQ(requestsOf("com.x.png"), 0);
  EXPECT_TRUE(log.contains("SelfCrossPromo: Downloaded version is not new."));
  EXPECT_EQ(readFile(dataFile("Lumen61_SelfCrossPromo.json")), cached);
}

TEST_F(PanelTest, NewerDescriptorWithFewerAppsDeletesTheIconsPastItsEnd) {
  // Five kept icons have the numbers 0 to 4. The new list has three apps, so 0 to 2 are
  // overwritten, while 3 and 4 belong to no app and must go.
  keepCache(1, {"com.a", "com.b", "com.c", "com.d", "com.e"});
  const std::string text = serveDescriptor("panel.json", 2, {"com.x", "com.y", "com.z"});
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());
  EXPECT_EQ(readFile(dataFile("Lumen61_SelfCrossPromo.json")), text);
  EXPECT_FALSE(kept("SelfCrossPromo_3.png"));
  EXPECT_FALSE(kept("SelfCrossPromo_4.png"));
  const char* ids[] = {"com.x", "com.y", "com.z"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(requestsOf(std::string(ids[i]) + ".png"), 1);
    EXPECT_EQ(readFile(dataFile("SelfCrossPromo_" + std::to_string(i) + ".png")),
              served(std::string(ids[i]) + ".png"));
  }
  // Built again from the new list: one tap opens one page of the new list.
  EXPECT_TRUE(p.handler->pickedId() == "com.x" || p.handler->pickedId() == "com.y" ||
              p.handler->pickedId() == "com.z");
  // This panel was first built from the cache and then again from the download. Listeners left
  // over from the first build would show up here as extra pages.
  expectButtonsOpen(p, p.handler->pickedId());
}

TEST_F(PanelTest, OwnAppPickedHidesThePictureAndStillLinks) {
  serveDescriptor("panel.json", 1, {kOwnId});
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());
  EXPECT_EQ(p.handler->pickedId(), kOwnId);
  // Only the picture is hidden; the app stays picked and the buttons keep their action.
  EXPECT_FALSE(p.image->enabled());
  expectButtonsOpen(p, kOwnId);
}

TEST_F(PanelTest, SplashModeFillsMissingIconsAndBuildsNothing) {
  keepCache(3, {"com.a", "com.b"});
  // Only the icon at position 1 is missing, which is com.b's, so exactly one icon request is
  // expected and none for com.a.
  std::filesystem::remove(dataFile("SelfCrossPromo_1.png"));
  // Version 9 is higher than the kept 3, so any check would have found something new. That makes
  // the zero requests for panel.json below meaningful.
  serveDescriptor("panel.json", 9, {"com.a", "com.b"});
  start();
  Panel p = addPanel(true);
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsOf("com.b.png"), 1);
  EXPECT_EQ(requestsOf("com.a.png"), 0);
  EXPECT_EQ(requestsOf("panel.json"), 0) << "splash mode with a cache checks nothing";
  EXPECT_EQ(readFile(dataFile("SelfCrossPromo_1.png")), served("com.b.png"));
  EXPECT_EQ(p.image->sprite.path, kDefaultArt);
  // Splash mode gives the button no action, so the click must leave the list of opened pages
  // empty.
  p.play->click();
  EXPECT_TRUE(opened.empty());
}

TEST_F(PanelTest, FailedIconHidesThePictureAndTheButtonsStillWork) {
  // Written with serve() because serveDescriptor() would also create the icon file.
  serve("panel.json", descriptor(1, {"com.gone"}));  // its icon is not served
  platform::log::Capture log;
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(log.containsError("SelfCrossPromo: Failded to load image"));
  EXPECT_FALSE(kept("SelfCrossPromo_0.png"));
  EXPECT_FALSE(p.image->enabled());
  expectButtonsOpen(p, "com.gone");
}

TEST_F(PanelTest, BrokenCacheCountsAsNoneAndIsDownloadedAgain) {
  // The kept version 7 is higher than the served version 1. The download can replace it only if an
  // unreadable descriptor counts as no cache at all, instead of as version 7. The new list has one
  // app, so icons 1 and 2 must be deleted.
  keepCache(7, {"com.a", "com.b", "com.c"});
  // What a cut-off write of another program would leave (this game writes whole files).
  writeFile(dataFile("Lumen61_SelfCrossPromo.json"), R"({"Version": 7, "AppsList-Andr)");
  const std::string text = serveDescriptor("panel.json", 1, {"com.x"});
  platform::log::Capture log;
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(log.containsError("SelfCrossPromo: Json parse error"));
  EXPECT_EQ(readFile(dataFile("Lumen61_SelfCrossPromo.json")), text);
  EXPECT_EQ(readFile(dataFile("SelfCrossPromo_0.png")), served("com.x.png"));
  EXPECT_FALSE(kept("SelfCrossPromo_1.png"));
  EXPECT_FALSE(kept("SelfCrossPromo_2.png"));
  EXPECT_EQ(p.handler->pickedId(), "com.x");
  EXPECT_TRUE(showsIcon(p));
}

TEST_F(PanelTest, WriteCutShortByAKillLeavesTheCacheTheNextStartReads) {
  keepCache(2, {"com.a"});
  // A kill mid-write leaves the temporary file, never a half-written cache.
  writeFile(dataFile("Lumen61_SelfCrossPromo.json.tmp"), R"({"Version": 3, "Apps)");
  // Six bytes, the beginning of the eight-byte PNG signature, so this could not pass for a
  // finished icon if it were read.
  writeFile(dataFile("SelfCrossPromo_0.png.tmp"), "\x89PNG\r\n");
  serveDescriptor("panel.json", 2, {"com.a"});
  start();
  Panel p = addPanel();
  // One frame is enough to show the icon from the complete files; the leftover .tmp files beside
  // them must not get in the way.
  rt().tick(1.f / 60.f);
  EXPECT_TRUE(showsIcon(p));
  ASSERT_TRUE(settle());
  EXPECT_EQ(p.handler->pickedId(), "com.a");
}

TEST_F(PanelTest, EmptyListLeavesThePanelAsItWas) {
  // A valid descriptor with no apps is still kept as the cache, but there is nothing to pick, so
  // the panel keeps its default art and its buttons do nothing.
  serve("panel.json", R"({"Version": 1, "AppsList-Android": []})");
  platform::log::Capture log;
  start();
  Panel p = addPanel();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(kept("Lumen61_SelfCrossPromo.json"));
  EXPECT_EQ(p.handler->picked(), -1);
  EXPECT_EQ(p.image->sprite.path, kDefaultArt);
  EXPECT_TRUE(p.image->enabled());
  p.play->click();
  EXPECT_TRUE(opened.empty());
  // An empty list is a normal answer, so no line at error level may be logged for it.
  for (const auto& line : log.lines())
    EXPECT_NE(line.level, platform::log::Level::Error) << line.text;
}

TEST_F(PanelTest, IconsThatAreNotSafePicturesAreRefused) {
  // A PNG header claiming a picture of 100000 x 100000 pixels, with nothing behind it.
  std::string bomb = promo_testing::png(8, 8, 0xffffffff);
  // In a PNG the width is in bytes 16 to 19 and the height in bytes 20 to 23, high byte first. 00
  // 01 86 a0 is 65536 + 134 * 256 + 160 = 100000.
  bomb[16] = bomb[20] = 0, bomb[17] = bomb[21] = 0x01, bomb[18] = bomb[22] = char(0x86),
  bomb[19] = bomb[23] = char(0xa0);
  // The sizes sit just past the limits that start() sets: 65 pixels against 64 a side, and 70000
  // bytes against 65536. An empty address means the local server's icon, and an empty error means
  // that only the general failure line is checked.
  struct Case {
    const char* what;
    std::string bytes;
    std::string address;
    std::string error;
  } cases[] = {
      {"larger than the limit", promo_testing::png(65, 65, 0xff0000ff), "",
       "SelfCrossPromo: icon 0 refused: a picture of 65x65 pixels is refused (at most 64 a "
       "side)"},
      {"a huge picture claimed", bomb, "",
       "SelfCrossPromo: icon 0 refused: a picture of 100000x100000 pixels is refused (at most "
       "64 a side)"},
      {"not a picture", "<html>hello</html>", "",
       "SelfCrossPromo: icon 0 refused: not a PNG picture (18 bytes)"},
      {"too many bytes", std::string(70000, 'x'), "", ""},
      {"plain http to another host", promo_testing::png(8, 8, 0xff00ff00),
       "http://icons.example.com/a.png",
       "SelfCrossPromo: WWW error: the icon address is not https: "
       "http://icons.example.com/a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has to be a first start. A descriptor kept from the case before has the same
    // version 1 and would count as a cache.
    std::filesystem::remove_all(dataFile(""));
    std::filesystem::create_directories(dataFile(""));
    serve("icon.png", c.bytes);
    const std::string address = c.address.empty() ? url("icon.png") : c.address;
    // Built here because descriptor() always points icons at the local server, while one case
    // needs another address.
    serve("panel.json",
          nlohmann::json{{"Version", 1},
                         {"AppsList-Android", {{{"Id", "com.a"}, {"IconUrl", address}}}}}
              .dump());
    // A new capture for each case, so an error logged by an earlier one can't satisfy the checks.
    platform::log::Capture log;
    start();
    Panel p = addPanel();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(kept("SelfCrossPromo_0.png"));
    if (!c.error.empty()) {
      EXPECT_TRUE(log.containsError(c.error));
    }
    EXPECT_TRUE(log.containsError("SelfCrossPromo: Failded to load image"));
    EXPECT_FALSE(p.image->enabled());
  }
}

TEST_F(PanelTest, OnlyPlainPackageIdsOpenTheStore) {
  struct Case {
    std::string id;
    bool opens;
  } cases[] = {{"com.maker.game_2", true}, {"", false},        {"com.a&evil=1", false},
               {"com.a/../x", false},      {"com.a b", false}, {"javascript:alert(1)", false}};
  start();
  Panel p = addPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    opened.clear();
    platform::log::Capture log;
    // The action is called directly, without a descriptor or a click, so only the handling of the
    // id is tested. Making the action for a bad id is allowed; calling it logs an error and opens
    // nothing.
    p.handler->getBtnAction(c.id)();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      // at() throws on an empty list, so a page that never opened fails the test instead of
      // reading past the end.
      EXPECT_EQ(opened.at(0), "https://store.test/details?id=" + c.id);
    } else {
      EXPECT_TRUE(log.containsError("SelfCrossPromo: not opening the store for \"" + c.id +
                                    "\": not a package identifier"));
    }
  }
}
