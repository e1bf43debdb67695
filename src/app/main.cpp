// The game program: the desktop window, the headless runner, scripted play and the scene check.
#include "app/App.h"

int main(int argc, char** argv) {
  return app::run(argc, argv);
}
