// The app lifecycle watch: store commits and the mixer's pause, at once.
#include "engine/lifecycle/AppLifecycle.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "platform/PreferenceStore.h"

namespace engine {

// Last in engine/SystemOrder.cpp: made after the audio system and the renderer it tells, and
// gone before them.
SALON_SYSTEM(AppLifecycle);

AppLifecycle::AppLifecycle(Runtime& rt) : System(rt) {
  audio_ = rt.system<AudioSystem>();
  renderer_ = rt.system<Renderer>();
  SDL_AddEventWatch(&AppLifecycle::watch, this);
}

AppLifecycle::~AppLifecycle() {
  // SDL holds its watcher lock while it calls a watch, so once this returns none runs.
  SDL_DelEventWatch(&AppLifecycle::watch, this);
}

int AppLifecycle::watch(void* self, SDL_Event* event) {
  static_cast<AppLifecycle*>(self)->handle(event->type);
  return 0;
}

void AppLifecycle::handle(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Both come, in this order; whichever is first does the work.
      if (background_.exchange(true)) return;
      runtime().prefs().commit();
      if (audio_) audio_->setBackgrounded(true);
      return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      if (!background_.exchange(false)) return;
      if (audio_) audio_->setBackgrounded(false);
      return;
    case SDL_APP_LOWMEMORY:
      runtime().prefs().commit();
      if (renderer_) renderer_->requestRebuild();
      return;
    default:
      return;
  }
}

}  // namespace engine
