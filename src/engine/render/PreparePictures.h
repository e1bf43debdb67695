// Readies the pictures of scenes and templates that come later, on the texture cache's
// background threads, while this scene plays: the loading screen's five seconds rasterise the
// art of the main page, the selection screen and the templates every level uses into the
// raster cache of the data folder, so that none of them rasterises its art when it first
// shows (their first frames read it back) and no texture is held for them meanwhile. Sprites
// are prepared at the size their scene draws them (DrawnSizes), other pictures at their own
// size on this screen; the work starts once this scene's first frame has its own art.
// Without a data folder the pictures are made into textures instead.
//   {"type": "PreparePictures", "scenes": ["Main_Menu", "Selection"], "templates": ["CoinBar"]}
// Names are plain names, not "prefab:" references: this scene's own first frame readies what
// it references, and these are for later. A scene or template that cannot be read is logged
// and skipped; without a renderer this does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class PreparePictures : public Behaviour {
 public:
  std::vector<std::string> scenes;
  std::vector<std::string> templates;

  void fields(Fields& f) override;

 protected:
  void Start() override;
};

}  // namespace engine
