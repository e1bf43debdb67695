// The hidden native-ad loading screen.
#include "shell/LoadScreenWithNativeAd.h"

#include "engine/Registry.h"

SALON_COMPONENT(LoadScreenWithNativeAd);

void LoadScreenWithNativeAd::Start() {
  gameObject().setActive(false);
}
