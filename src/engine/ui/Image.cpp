// Image fields.
#include "engine/ui/Image.h"

#include "engine/Registry.h"

namespace engine {

// Binds the image's fields to their names for reading and writing.
SALON_COMPONENT(Image);

void Image::fields(Fields& f) {
  f("sprite", sprite);
  f("color", color);
  f("raycastTarget", raycastTarget);
  f("fillMethod", fillMethod);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("fillAmount", fillAmount_);
  // Reading fills fillAmount_ directly, past the clamp in setFillAmount(), so the range is
  // restored here.
  if (f.mode() == Fields::Mode::Read) fillAmount_ = clamp01(fillAmount_);
  f("preserveAspect", preserveAspect);
}

}  // namespace engine
