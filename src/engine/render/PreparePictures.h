// Readies the pictures of scenes and templates that come later, on the texture cache's
// background threads, while this scene plays: the loading screen's five seconds rasterise the
// art of the main page, the selection screen and the templates every level uses into the
// raster cache of the data folder, so that none of them rasterises its art when it first
// shows (their first frames read it back) and no texture is held for them meanwhile. Sprites
// are prepared at the size their scene draws them (DrawnSizes), other pictures at their own
// size on this screen. Nothing is read on this scene's first frame (it has its own art to
// make); from the second on, one scene or template a frame is handed over, in the order they
// are listed (the next one shown first).
// Without a data folder the pictures are made into textures instead.
//   {"type": "PreparePictures", "scenes": ["Main_Menu", "Selection"], "templates": ["CoinBar"]}
// Names are plain names, not "prefab:" references: this scene's own first frame readies what
// it references, and these are for later. A scene or template that cannot be read is logged
// and skipped; without a renderer this does nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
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
  void Update() override;

 private:
  void prepareScene(const std::string& scene);
  void prepareTemplate(const std::string& name);
  void prepare(const std::vector<std::string>& pictures, const nlohmann::json& doc);

  std::size_t next_ = 0;         // the scene or template to prepare next
  bool waited_ = false;          // the first frame went by
  std::set<std::string> named_;  // pictures prepared at their own size already
};

}  // namespace engine
