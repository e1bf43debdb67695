// The one table of the order in which the runtime's systems are created and called at each
// phase of the frame (Runtime.h gives the phases). A new system takes its place here.
#include "engine/Registry.h"

namespace engine {

const std::vector<std::string_view>& Registry::systemOrder() {
  static const std::vector<std::string_view> order = {
      "NetworkSystem",          // finished downloads and mails, before anything reads them
      "Input",                  // pointer and keys, before Update
      "PhysicsSystem",          // bodies and trigger callbacks
      "TweenSystem",            // tweens, after physics
      "AnimatorSystem",         // late update: animators...
      "ParticleSystemUpdater",  // ...then particles
      "AudioSystem",            // sources follow what the frame changed
      "UiSystem",               // layout and hit areas of the frame's UI
      "StandInAds",             // desktop ad networks: loads, events, the test ad's taps
      "ToastSystem",            // notices over the UI
      "Renderer",               // draws the frame
      "AppLifecycle",           // the app's lifecycle watch, over audio and the renderer
  };
  return order;
}

}  // namespace engine
