// A watch-video overlay over a menu item: each rewarded video watched through it counts under
// the overlay's object name, and once the count reaches `_Prefvalue` the item under it can be
// touched and the overlay goes. Until then the item is untouchable. Two overlays also fill a
// character's counter and progress bar ("Watch_video": +0.2 a video, "Watch_video (1)": +0.125).
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DestroyableVideoAdCaller : public engine::Behaviour {
 public:
  bool showPopup = false;
  int _Prefvalue = 0;
  engine::Ref<engine::Text> _CountText;   // "Watch_video (1)"'s character counter
  engine::Ref<engine::Text> _CountText1;  // "Watch_video"'s character counter
  engine::Ref<engine::Image> health1;     // "Watch_video"'s bar
  engine::Ref<engine::Image> health2;     // "Watch_video (1)"'s bar
  engine::Ref<engine::GameObject> confirmationPopup;

  void VideoWatches();
  void RewardedVideoFailed();

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  std::string key() const;
  // Makes the item under the overlay touchable (or not): its 2D box collider, else its 3D box
  // collider, else its UI button.
  void setItemTouchable(bool on);
  void freeItem();
};
