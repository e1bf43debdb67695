// The native card: like the panel, one app of the maker's picked at random from its own remote
// list, with one button to its store page.
#pragma once

#include <string>

#include "crosspromo/PromoHandler.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class NativeAdsHandler : public PromoHandler {
 public:
  engine::Ref<engine::Image> PromoImage;
  engine::Ref<engine::Button> PlayBtn;

  static inline engine::Shared<bool> _updatesChecked{false};

  NativeAdsHandler();
  void fields(engine::Fields& f) override;
  engine::Routine updateNativeAds(std::string responseJson);

  int picked() const { return randomNumberofApps; }
  const std::string& pickedId() const { return id; }

 protected:
  engine::Routine applyDownload(std::string responseJson) override {
    return updateNativeAds(std::move(responseJson));
  }
  engine::Shared<bool>& updatesChecked() override { return _updatesChecked; }
  void show() override;

 private:
  int randomNumberofApps = -1;
  std::string id;
};
