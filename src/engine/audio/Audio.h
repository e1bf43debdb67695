// Game-wide sound controls: the listener volume over every channel and the music, and a
// pause of all game audio. The volume lives for the whole run (across scene loads) and goes
// back to full when a runtime is torn down, so every test starts at full volume.
#pragma once

namespace engine {

class Audio {
 public:
  // 0 (silent) to 1 (full); values outside are clamped.
  static void setGlobalVolume(float volume);
  static float globalVolume();
  // Pauses (true) or resumes (false) every sound of the current runtime; sources keep their
  // place and clip time stands still while paused.
  static void pauseAll(bool paused);
  static bool allPaused();
};

}  // namespace engine
