// The more-apps page: every app of the maker's remote list in a scrolling list, this game's
// own entry left out. The built-in list of the page's ItemLoader shows until the remote list's
// first icon is ready; then the list is cleared and filled in list order. An app whose icon
// cannot be downloaded is left out of that build.
#pragma once

#include <string>

#include "crosspromo/PromoHandler.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

class MoreAppsHandler : public PromoHandler {
 public:
  // The page's more-apps button; nothing here uses it.
  engine::Ref<engine::Button> _moreAppsBtn;

  static inline engine::Shared<bool> _updatesChecked{false};

  MoreAppsHandler();
  void fields(engine::Fields& f) override;
  engine::Routine updateMoreAppsPage(std::string responseJson);
  engine::Routine updateUI(bool forceReplace) override;
  void loadStaticItems();

 protected:
  void Start() override;
  engine::Routine applyDownload(std::string responseJson) override {
    return updateMoreAppsPage(std::move(responseJson));
  }
  engine::Shared<bool>& updatesChecked() override { return _updatesChecked; }
};
