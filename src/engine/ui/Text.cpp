// Text fields.
#include "engine/ui/Text.h"

#include "engine/Registry.h"

namespace engine {

// Registers the text component and names each of its settings for loading and copying, inherited
// ones included.
SALON_COMPONENT(Text);

void Text::fields(Fields& f) {
  f("text", text);
  f("fontSize", fontSize);
  f("color", color);
  f("alignment", alignment);
  f("outlineColor", outlineColor);
  f("outlineWidth", outlineWidth);
  f("wrap", wrap);
  f("raycastTarget", raycastTarget);
}

}  // namespace engine
