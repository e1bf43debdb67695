// The game program: the desktop window, the headless runner, scripted play and the scene check.
// SDL_main.h turns main() into SDL_main() where the platform starts the program itself (on
// Android, SDL's Java activity loads the game library and calls it).
#include <SDL_main.h>

#include "app/App.h"

int main(int argc, char* argv[]) {
  return app::run(argc, argv);
}
