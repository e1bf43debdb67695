// The more-apps page's built-in list and its builds from the remote list.
#include "crosspromo/MoreAppsHandler.h"

#include "crosspromo/MoreAppsPage/ItemLoader.h"
#include "crosspromo/MoreAppsPage/MoreAppsScrollController.h"
#include "crosspromo/MoreAppsPage/Utils.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/ui/Button.h"

// Fills the page from the scene's own list at start, then rebuilds it from the remote descriptor.
// PromoHandler::Start either runs updateUI on the cached descriptor or downloads one, which comes
// back through updateMoreAppsPage and applyDescriptor to updateUI. That override downloads icons
// and adds entries in one loop, so the list grows as icons become ready.
SALON_COMPONENT(MoreAppsHandler);

using Lumen61::MoreAppsPage::ItemLoader;
using Lumen61::MoreAppsPage::MoreAppsScrollController;

namespace {

MoreAppsScrollController& listOf(const engine::GameObject& object) {
  auto* list = object.getComponent<MoreAppsScrollController>();
  if (!list)
    throw std::runtime_error("MoreAppsHandler on " + object.name +
                             " needs a MoreAppsScrollController beside it");
  return *list;
}

}  // namespace

MoreAppsHandler::MoreAppsHandler()
    : PromoHandler(PromoFeed::MoreApps, "MoreAppsPage: ", Lumen61::MoreAppsPage::Utils::files()) {}

void MoreAppsHandler::fields(engine::Fields& f) {
  PromoHandler::fields(f);
  f("_moreAppsBtn", _moreAppsBtn);
}

void MoreAppsHandler::Start() {
  // Needed before loadStaticItems, which compares against it; the base Start sets it only
  // afterwards.
  packageId_ = PromoSettings::packageId();
  loadStaticItems();
  PromoHandler::Start();
}

void MoreAppsHandler::loadStaticItems() {
  ItemLoader* loader = gameObject().getComponent<ItemLoader>();
  if (!loader) return;
  MoreAppsScrollController& list = listOf(gameObject());
  for (const auto& app : loader->AndroidApps) {
    if (app.AppId == packageId_) continue;
    list.AddItem({app.AppIcon, app.AppName, getBtnAction(app.AppId)});
  }
  engine::destroy(loader, 0.1f);
}

engine::Routine MoreAppsHandler::updateMoreAppsPage(std::string responseJson) {
  return applyDescriptor(std::move(responseJson));
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    fault("desciptor is NULL");
    co_return;
  }
  // The build goes on from this copy even if a newer descriptor arrives meanwhile.
  const CrossPromoDescriptor desc = *_currentDesc;
  bool cleared = false;
  for (int i = 0; i < desc.AppsCount; ++i) {
    // A forced build treats kept icons as stale, since files are numbered by list position and
    // position 2 may now belong to another app.
    bool ready = files().IconExists(i) && !forceReplace;
    if (!ready) {
      CoroutineWithData download(*this, downloadImage(i));
      co_await download.wait();
      ready = download.resultAs<bool>(false);
      if (!ready) {
        fault("Failded to load image");
        continue;
      }
    }
    // In splash mode the loop goes on only to fill the cache, and leaves before listOf can demand
    // a scroll controller.
    if (SplashLoadCrossPromotion) continue;
    MoreAppsScrollController& list = listOf(gameObject());
    // The built-in items and those of an earlier build go as the first icon is ready.
    if (!cleared) {
      list.ClearList();
      cleared = true;
    }
    const AppItem& app = desc.Items.at(std::size_t(i));
    // Skipped without renumbering: i stays both the position in Items and the number of the icon
    // file.
    if (app.Id == packageId_) continue;
    auto sprite = files().GetSprite(i);
    if (!sprite) continue;  // kept, but not a picture the game shows (logged)
    list.AddItem({sprite->picture, app.AppTitle, getBtnAction(app.Id)});
  }
  // A forced build comes from a descriptor just downloaded, so it asks for no other. After a first
  // download the build is unforced, but checkForUpdates has already set the flag.
  if (!SplashLoadCrossPromotion && !forceReplace && !updatesChecked()) checkForUpdates();
}
