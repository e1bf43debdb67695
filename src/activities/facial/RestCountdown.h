// The timer shown while the cucumber slices rest: it counts the whole seconds left down to 1
// and empties its ring as the rest goes by, starting afresh each time it is shown.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RestCountdown : public engine::Behaviour {
 public:
  float seconds = 6;
  engine::Ref<engine::Text> label;
  // Filled in full at the start, empty at the end.
  engine::Ref<engine::Image> ring;

  void fields(engine::Fields& f) override;

  // Whole seconds left as shown (at least 1 while the rest lasts).
  int shownSeconds() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void show();
  float shownAt_ = 0;
};
