// The cross-promotion panel: one of the maker's other apps, picked at random from the remote
// list, shown with its icon; both buttons open its store page. On the loading screen a copy in
// splash mode only fills the cache, so the main page's panel can show at once.
#pragma once

#include <functional>
#include <string>

#include "crosspromo/PromoHandler.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class SelfCrossPromotionHandler : public PromoHandler {
 public:
  // A display record of the pick; filled by a build and not used further.
  struct ItemContainer {
    PromoSprite sprite;
    std::function<void()> btnAction;
  };

  engine::Ref<engine::Image> PromoImage;
  engine::Ref<engine::Button> PlayBtn;
  engine::Ref<engine::Button> OkBtn;
  // The panel's window; nothing here changes it.
  engine::Ref<engine::GameObject> PromoWindow;

  static inline engine::Shared<bool> _updatesChecked{false};

  SelfCrossPromotionHandler();
  void fields(engine::Fields& f) override;
  engine::Routine updateMoreAppsPage(std::string responseJson);

  int picked() const { return randomNumberofApps; }
  const std::string& pickedId() const { return id; }

 protected:
  engine::Routine applyDownload(std::string responseJson) override {
    return updateMoreAppsPage(std::move(responseJson));
  }
  engine::Shared<bool>& updatesChecked() override { return _updatesChecked; }
  void show() override;

 private:
  int randomNumberofApps = -1;
  std::string id;
  ItemContainer container_;
};
